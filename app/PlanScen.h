#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <vector>

#include "app/PlanRoutes.h"
#include "plan/PlanView.h"

namespace qx {

class TGraphicQX;

// The plan view "Scen": a zoomable, scrollable view over the 3500 x 2500 canvas that composes,
// back to front, the base colour, the active floor's background picture, the document's overlay
// and plan layers (in their current order) and the background frame. It paints only the exposed
// part of the viewport, straight from the layers, so a change costs a repaint of what is visible
// (of only the changed part, when the document names it) and never a recomposition of the whole
// canvas; repaints are queued, never synchronous. Over the layers it draws its own lines, which
// never touch the layers' pixels: the routes of the active floor, the background frame and the
// rubber band.
class TPlanScen : public QAbstractScrollArea, public IPlanView {
  Q_OBJECT

 public:
  explicit TPlanScen(QWidget* parent = nullptr);

  // ---- IPlanView ----
  void AttachLayers(const QImage* layerMain, const QImage* layerNewObj) override;
  double Zoom() const override { return zoom_; }
  void SetZoom(double zoom) override;
  QPoint ControlToCanvas(QPoint controlPos) const override;
  QPoint VisibleCentre() const override;
  void CentreOn(QPoint canvasPoint) override;
  void SetOverlayVisible(bool visible) override;
  void BringOverlayToFront() override;
  void LayersChanged() override;
  void LayersChangedIn(const QRegion& canvasArea) override;

  // The document whose background picture and frame the view shows (nullptr: none). The view
  // takes them over whenever the document reports changed layers.
  void SetBackgroundSource(const TGraphicQX* document);

  // Base colour of the canvas (the settings' BkgColor) and smooth or nearest resampling.
  void SetBaseColor(const QColor& color);
  void SetSmoothResampling(bool smooth);
  bool SmoothResampling() const { return smooth_; }
  // The active floor's picture at its canvas placement; a null image removes it.
  void SetBackgroundPicture(const QImage& picture, const QRectF& placement);
  const QImage& BackgroundPicture() const { return background_; }

  // Canvas pixels to view-control pixels (zoom and scroll applied).
  QRectF CanvasToControl(const QRectF& canvasRect) const;
  // The rubber-band selection frame in control pixels; an empty rectangle hides it.
  void SetSelectionFrame(const QRect& frame);
  QRect SelectionFrame() const { return selection_; }

  // The routes drawn over the plan (each on its floor, shown while that floor is active); an
  // empty list removes them.
  void SetRoutes(std::vector<TPlanRoute> routes);
  const std::vector<TPlanRoute>& Routes() const { return routes_; }

  QSize CanvasSize() const { return canvasSize_; }
  bool OverlayVisible() const { return overlayVisible_; }
  bool OverlayOnTop() const { return overlayOnTop_; }
  // What the view would show: the composition of the visible canvas part at the current zoom.
  QImage RenderVisible() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();
  void SyncBackground();
  // Paints the canvas part behind the viewport rectangle `target` (viewport pixels).
  void PaintCanvas(QPainter& painter, const QRect& target) const;

  const QImage* layerMain_ = nullptr;
  const QImage* layerNewObj_ = nullptr;
  const TGraphicQX* backgroundSource_ = nullptr;
  qint64 backgroundKey_ = 0;  // cacheKey of the document's picture last taken over
  QRectF frame_;
  QImage background_;
  QRectF backgroundPlacement_;
  QSize canvasSize_{3500, 2500};
  QColor baseColor_ = Qt::white;
  double zoom_ = 1;
  bool smooth_ = true;
  bool overlayVisible_ = true;
  bool overlayOnTop_ = false;
  bool frameVisible_ = false;
  QRect selection_;
  std::vector<TPlanRoute> routes_;
};

}  // namespace qx

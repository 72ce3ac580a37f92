#pragma once

#include <QPoint>

class QImage;
class QRegion;

namespace qx {

// The plan view as the document sees it: a zoomable, scrollable stack of raster layers.
// The program implements it with its view widget; tests give a fake.
class IPlanView {
 public:
  virtual ~IPlanView() = default;

  // The document's two layers, overlay below the plan layer at first; both cover the canvas.
  virtual void AttachLayers(const QImage* layerMain, const QImage* layerNewObj) = 0;

  virtual double Zoom() const = 0;
  virtual void SetZoom(double zoom) = 0;
  // A position in the view control, in canvas pixels (zoom and scroll applied).
  virtual QPoint ControlToCanvas(QPoint controlPos) const = 0;
  // The canvas point under the centre of the visible area.
  virtual QPoint VisibleCentre() const = 0;
  // Scrolls so that the canvas point lies in the centre of the visible area.
  virtual void CentreOn(QPoint canvasPoint) = 0;

  virtual void SetOverlayVisible(bool visible) = 0;
  virtual void BringOverlayToFront() = 0;
  // The layers' content changed; show it.
  virtual void LayersChanged() = 0;
  // Only `canvasArea` of the layers changed (canvas pixels): a view may show just that part.
  virtual void LayersChangedIn(const QRegion& canvasArea) {
    (void)canvasArea;
    LayersChanged();
  }
};

}  // namespace qx

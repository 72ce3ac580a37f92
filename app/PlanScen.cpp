/*
 * Shows the plan by composing borrowed layer images, a converted copy of the background picture
 * and the view's own lines on each paint. Setters store state and queue an update; paintEvent and
 * RenderVisible both end in PaintCanvas, so screen and rendered image come from the same code.
 * Viewport position is canvas position times zoom_ minus the scroll value, so changes of zoom,
 * canvas size or viewport size must pass through UpdateScrollBars. Background and frame are pulled
 * from the source document by SyncBackground when layers are reported changed.
 */
#include "app/PlanScen.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <vector>

#include "plan/GraphicQX.h"
#include "plan/PlanRenderer.h"

namespace qx {

TPlanScen::TPlanScen(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("Scen"));
  setFocusPolicy(Qt::StrongFocus);
  // Qt then does not erase the viewport before painting, so PaintCanvas has to fill every pixel of
  // its target.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  UpdateScrollBars();
}

// Keeps the pointers without copying, so the images must stay alive until others are attached. A
// missing or null main layer leaves the canvas size as it was.
void TPlanScen::AttachLayers(const QImage* layerMain, const QImage* layerNewObj) {
  layerMain_ = layerMain;
  layerNewObj_ = layerNewObj;
  // A new document stacks its plan layer above the overlay and shows both.
  overlayOnTop_ = false;
  overlayVisible_ = true;
  if (layerMain_ && !layerMain_->isNull()) canvasSize_ = layerMain_->size();
  UpdateScrollBars();
  viewport()->update();
}

void TPlanScen::SetZoom(double zoom) {
  if (!(zoom > 0) || zoom == zoom_) return;
  // The canvas point at the view's centre, which is to stay there. With a viewport 800 wide and
  // scroll 100, going from zoom 1 to 2 gives centre 500 and new scroll 500 * 2 - 400 = 600.
  const QPointF centre = QPointF(horizontalScrollBar()->value() + viewport()->width() / 2.0,
                                 verticalScrollBar()->value() + viewport()->height() / 2.0) /
                         zoom_;
  zoom_ = zoom;
  // The new ranges must come first, because setValue clamps to the current range.
  UpdateScrollBars();
  horizontalScrollBar()->setValue(int(std::lround(centre.x() * zoom_ - viewport()->width() / 2.0)));
  verticalScrollBar()->setValue(int(std::lround(centre.y() * zoom_ - viewport()->height() / 2.0)));
  viewport()->update();
}

QPoint TPlanScen::ControlToCanvas(QPoint controlPos) const {
  // Floor, not truncation, so positions left of or above the canvas stay outside: -1 at zoom 2 and
  // scroll 0 gives -1, not 0.
  return QPoint(int(std::floor((controlPos.x() + horizontalScrollBar()->value()) / zoom_)),
                int(std::floor((controlPos.y() + verticalScrollBar()->value()) / zoom_)));
}

QRectF TPlanScen::CanvasToControl(const QRectF& canvasRect) const {
  return QRectF(
      canvasRect.topLeft() * zoom_ - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()),
      canvasRect.size() * zoom_);
}

void TPlanScen::SetSelectionFrame(const QRect& frame) {
  // Only the old and the new frame's strips need painting again.
  const QRect before = selection_.adjusted(-1, -1, 1, 1);
  selection_ = frame;
  viewport()->update(QRegion(before) + QRegion(selection_.adjusted(-1, -1, 1, 1)));
}

QPoint TPlanScen::VisibleCentre() const {
  return ControlToCanvas(QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

void TPlanScen::CentreOn(QPoint canvasPoint) {
  // The scroll bars clamp the value, so a point near the canvas edge may end up off centre.
  horizontalScrollBar()->setValue(int(std::lround(canvasPoint.x() * zoom_ - viewport()->width() / 2.0)));
  verticalScrollBar()->setValue(int(std::lround(canvasPoint.y() * zoom_ - viewport()->height() / 2.0)));
}

void TPlanScen::SetOverlayVisible(bool visible) {
  if (overlayVisible_ == visible) return;
  overlayVisible_ = visible;
  viewport()->update();
}

void TPlanScen::BringOverlayToFront() {
  if (overlayOnTop_) return;
  overlayOnTop_ = true;
  viewport()->update();
}

void TPlanScen::LayersChanged() {
  SyncBackground();
  viewport()->update();
}

void TPlanScen::LayersChangedIn(const QRegion& canvasArea) {
  SyncBackground();
  const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  if (zoom_ == 1) {
    viewport()->update(canvasArea.translated(-scroll));
    return;
  }
  // Scaled, a canvas pixel reaches into the viewport pixels around its own (smooth resampling
  // blends neighbours): a margin of a canvas pixel and one more.
  const int margin = int(std::ceil(zoom_)) + 1;
  // The margin is ceil(1.5) + 1 = 3 viewport pixels at zoom 1.5, and 2 at zoom 0.5.
  std::vector<QRect> shown;
  shown.reserve(std::size_t(canvasArea.rectCount()));
  for (const QRect& rect : canvasArea)
    shown.push_back(CanvasToControl(QRectF(rect)).toAlignedRect().adjusted(-margin, -margin, margin, margin));
  viewport()->update(UniteRects(shown));
}

void TPlanScen::SetBackgroundSource(const TGraphicQX* document) {
  backgroundSource_ = document;
  // Reset before the sync, which returns at once for a null source and would otherwise leave the
  // old document's picture and frame showing.
  backgroundKey_ = 0;
  SetBackgroundPicture(QImage(), QRectF());
  frameVisible_ = false;
  SyncBackground();
}

namespace {
QRectF ToRectF(const TFloatRect& r) { return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)); }
}  // namespace

void TPlanScen::SyncBackground() {
  if (!backgroundSource_) return;
  const TPlanBackground& background = backgroundSource_->Background();
  const auto& picture = background.Picture;
  if (!picture) {
    if (!background_.isNull()) SetBackgroundPicture(QImage(), QRectF());
    backgroundKey_ = 0;
  } else if (picture->Image.cacheKey() != backgroundKey_ ||
             ToRectF(picture->Location) != backgroundPlacement_) {
    // Converting a large picture is costly: only when the document really has a new one.
    if (picture->Image.cacheKey() != backgroundKey_)
      SetBackgroundPicture(picture->Image, ToRectF(picture->Location));
    backgroundPlacement_ = ToRectF(picture->Location);
    backgroundKey_ = picture->Image.cacheKey();
  }
  // A negative floor becomes a huge index here and fails the size check, so no frame is shown.
  const auto floor = std::size_t(backgroundSource_->ActiveFloor());
  const bool frame = floor < background.Frames.size() && background.Frames[floor].Visible;
  frameVisible_ = frame;
  if (frame) frame_ = ToRectF(background.Frames[floor].Location);
}

void TPlanScen::SetBaseColor(const QColor& color) {
  baseColor_ = color;
  // Forced opaque, or the dark surround painted beneath would show through the canvas.
  baseColor_.setAlpha(255);
  viewport()->update();
}

void TPlanScen::SetSmoothResampling(bool smooth) {
  smooth_ = smooth;
  viewport()->update();
}

void TPlanScen::SetBackgroundPicture(const QImage& picture, const QRectF& placement) {
  // Premultiplied ARGB is what the raster painter blends fastest.
  background_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  backgroundPlacement_ = placement;
  viewport()->update();
}

void TPlanScen::SetRoutes(std::vector<TPlanRoute> routes) {
  if (routes.empty() && routes_.empty()) return;
  routes_ = std::move(routes);
  viewport()->update();
}

QImage TPlanScen::RenderVisible() const {
  QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  PaintCanvas(painter, image.rect());
  return image;
}

void TPlanScen::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // Painting rectangle by rectangle spares the area between changed parts that lie far apart.
  for (const QRect& rect : event->region()) PaintCanvas(painter, rect);
}

void TPlanScen::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void TPlanScen::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

void TPlanScen::UpdateScrollBars() {
  const int width = int(std::ceil(canvasSize_.width() * zoom_));
  const int height = int(std::ceil(canvasSize_.height() * zoom_));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setPageStep(viewport()->height());
  // A canvas smaller than the viewport gets the range 0 to 0; at zoom 0.5, 3500 pixels become
  // 1750, and a viewport 800 wide scrolls up to 950.
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
}

namespace {

// Draws the part of `image`, which covers `canvasRect` of the canvas, that falls into `target`
// (viewport pixels); `toViewport` maps canvas to viewport coordinates.
void DrawClipped(QPainter& painter, const QImage& image, const QRectF& canvasRect,
                 const QTransform& toViewport, const QRect& target) {
  if (image.isNull() || canvasRect.isEmpty()) return;
  const QRectF mapped = toViewport.mapRect(canvasRect);
  const QRectF dst = mapped.intersected(QRectF(target));
  if (dst.isEmpty()) return;
  // Image pixels per viewport pixel, taken from the image's own size, so a picture of any
  // resolution fills its placement. A 3500 pixel layer at zoom 2 maps to 7000, so sx is 0.5 and
  // 100 viewport pixels read 50.
  const double sx = image.width() / mapped.width();
  const double sy = image.height() / mapped.height();
  const QRectF src((dst.left() - mapped.left()) * sx, (dst.top() - mapped.top()) * sy, dst.width() * sx,
                   dst.height() * sy);
  painter.drawImage(dst, image, src);
}

}  // namespace

void TPlanScen::PaintCanvas(QPainter& painter, const QRect& target) const {
  QTransform toViewport;
  // QTransform applies the later call first: points are scaled, then shifted by the scroll. Canvas
  // 100 at zoom 2 and scroll 50 lands at 150.
  toViewport.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  toViewport.scale(zoom_, zoom_);
  const QRectF canvas = toViewport.mapRect(QRectF(QPointF(0, 0), QSizeF(canvasSize_)));

  painter.save();
  // Routes and frames below are drawn whole for each target, and the clip keeps them inside it.
  painter.setClipRect(target);
  painter.fillRect(target, palette().color(QPalette::Dark));
  painter.fillRect(canvas.intersected(QRectF(target)), baseColor_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth_);
  DrawClipped(painter, background_, backgroundPlacement_, toViewport, target);
  const QRectF whole(QPointF(0, 0), QSizeF(canvasSize_));
  const QImage* lower = overlayOnTop_ ? layerMain_ : layerNewObj_;
  const QImage* upper = overlayOnTop_ ? layerNewObj_ : layerMain_;
  for (const QImage* layer : {lower, upper}) {
    if (!layer || (layer == layerNewObj_ && !overlayVisible_)) continue;
    DrawClipped(painter, *layer, whole, toViewport, target);
  }
  if (!routes_.empty() && backgroundSource_)
    PaintPlanRoutes(painter, routes_, backgroundSource_->ActiveFloor(), toViewport);
  if (frameVisible_ && !frame_.isEmpty()) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 255), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline reaches a pixel past the rectangle's right and bottom, so the size is
    // cut by one to stay within the frame.
    const QRectF frame = toViewport.mapRect(frame_).adjusted(0, 0, -1, -1);
    painter.drawRect(frame);
    // Handles at the corners, which resize the frame.
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    painter.setBrush(Qt::white);
    for (const QPointF& corner : {frame.topLeft(), frame.topRight(), frame.bottomRight(), frame.bottomLeft()})
      painter.drawRect(QRectF(corner - QPointF(3, 3), QSizeF(6, 6)));
  }
  if (!selection_.isEmpty()) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Already in viewport pixels, so it is not mapped.
    painter.drawRect(selection_);
  }
  painter.restore();
}

}  // namespace qx

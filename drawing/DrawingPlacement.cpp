/*
 * Sizes and centres a drawing's picture on the canvas: PlaceDrawing takes the scale from
 * ChooseDrawingScale, and both measure with PictureSize, so the chosen scale is sure to fit.
 */
#include "drawing/DrawingPlacement.h"

#include <cmath>

namespace qx {

namespace {

// The picture's size at a scale: the drawing, one pixel for its far edge, the margins.
QSize PictureSize(QSizeF sizeMetres, double metresPerPixel) {
  const auto side = [&](double metres) {
    // The 1e-9 keeps a quotient a hair above a whole number from costing an extra pixel; 10 m at
    // 0.01 gives 1000 + 1 + 100 = 1101.
    return int(std::ceil(metres / metresPerPixel - 1e-9)) + 1 + 2 * kDrawingMargin;
  };
  return {side(sizeMetres.width()), side(sizeMetres.height())};
}

}  // namespace

std::optional<double> ChooseDrawingScale(QSizeF sizeMetres, QSize canvas) {
  // Negated so that NaN sizes are refused too; a zero side passes and takes 101 pixels.
  if (!(sizeMetres.width() >= 0 && sizeMetres.height() >= 0)) return std::nullopt;
  for (const double scale : kDrawingScales) {
    const QSize picture = PictureSize(sizeMetres, scale);
    if (picture.width() <= canvas.width() && picture.height() <= canvas.height()) return scale;
  }
  return std::nullopt;
}

QPointF TDrawingPlacement::ToCanvas(QPointF p) const {
  const double pixelsPerUnit = MetresPerUnit / MetresPerPixel;
  // Subtracting from Extent.bottom(), the largest y, turns the axis over.
  return {Picture.left() + kDrawingMargin + (p.x() - Extent.left()) * pixelsPerUnit,
          Picture.top() + kDrawingMargin + (Extent.bottom() - p.y()) * pixelsPerUnit};
}

std::optional<TDrawingPlacement> PlaceDrawing(const QRectF& extent, double metresPerUnit, QSize canvas) {
  const QSizeF metres = extent.size() * metresPerUnit;
  const std::optional<double> scale = ChooseDrawingScale(metres, canvas);
  if (!scale) return std::nullopt;
  const QSize size = PictureSize(metres, *scale);
  const QPoint topLeft((canvas.width() - size.width()) / 2, (canvas.height() - size.height()) / 2);
  return TDrawingPlacement{extent, metresPerUnit, *scale, QRect(topLeft, size)};
}

}  // namespace qx

#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <array>
#include <optional>

namespace qx {

// The scales a drawing is put on the plan at, metres per pixel, finest first.
inline constexpr std::array<double, 6> kDrawingScales{0.01, 0.02, 0.025, 0.05, 0.1, 0.2};
// White canvas pixels round a drawing's picture on every side.
inline constexpr int kDrawingMargin = 50;

// The finest of kDrawingScales at which a drawing of `sizeMetres` fits `canvas` with the margin;
// nothing when it is too large even at the coarsest.
std::optional<double> ChooseDrawingScale(QSizeF sizeMetres, QSize canvas);

// Where a drawing lands on the plan: its picture, centred on the canvas one picture pixel to a
// canvas pixel, and the mapping of drawing coordinates (y upwards) to canvas pixels (y down).
struct TDrawingPlacement {
  QRectF Extent;              // what is drawn, drawing units
  double MetresPerUnit = 1;   // of the drawing
  double MetresPerPixel = 0;  // one of kDrawingScales
  QRect Picture;              // canvas pixels the picture covers

  QPointF ToCanvas(QPointF drawingPoint) const;
  QSizeF SizeMetres() const { return Extent.size() * MetresPerUnit; }
};

// The placement of a drawing's extent at the scale chosen for it; nothing when it does not fit.
std::optional<TDrawingPlacement> PlaceDrawing(const QRectF& extent, double metresPerUnit, QSize canvas);

}  // namespace qx

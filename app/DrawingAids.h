#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace qx {

class TPlanData;

// The status bar's cursor position: canvas point `p` in metres at `metresPerPixel` (the
// active floor's scale), two decimals with the locale's separator; without a scale, says so.
QString CursorPositionText(QPoint p, double metresPerPixel);

// The canvas rectangle of the active floor's rooms; empty when the floor has none.
QRect ActiveFloorRoomsRect(const TPlanData& plan);

// The zoom at which `content` (canvas pixels) fits into `viewport` (view pixels) with a margin
// of kFitMargin view pixels on every side, within the view's zoom limits.
inline constexpr int kFitMargin = 20;
double ZoomToFit(QSize content, QSize viewport);

}  // namespace qx

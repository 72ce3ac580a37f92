#pragma once

#include <QPoint>

namespace qx {

class TPlanData;

// "Привязка к помещениям": how far, in view pixels, a new vertex reaches for a room's outline.
inline constexpr int kSnapPixels = 8;

// Where a new vertex at canvas point `p` lands: on the nearest vertex of a room of the active
// floor within `radius` canvas pixels, else on the nearest point of such a room's edge within
// it (rounded to the canvas pixel grid), else at `p` itself.
QPoint SnapToRooms(const TPlanData& plan, QPoint p, double radius);

}  // namespace qx

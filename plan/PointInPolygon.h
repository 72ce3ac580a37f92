#pragma once

#include <QPoint>
#include <QPolygon>

namespace qx {

// The plan's one point-in-polygon rule (even-odd crossings). A point on the left or upper edge
// of an axis-aligned rectangle is inside, one on its right or lower edge is outside; an empty
// outline contains nothing. Hit-testing, the rooms an opening joins and the placement of
// calculation points all rely on exactly this rule.
bool PointInPolygon(QPoint point, const QPolygon& vertices);

// Shoelace area in square pixels; orientation does not matter, fewer than three distinct
// vertices give 0.
double PolygonArea(const QPolygon& vertices);

// Length of the closed outline in pixels; one vertex gives 0, two count their segment twice.
double PolygonPerimeter(const QPolygon& vertices);

}  // namespace qx

#pragma once

#include <QColor>
#include <QPolygonF>
#include <vector>

class QPainter;
class QTransform;

namespace qx {

// A line drawn over the plan by the view, not into the plan's layers: one storey's stretch of
// an evacuation route, in canvas pixels of its floor.
struct TPlanRoute {
  int Floor = 0;  // 0-based
  QPolygonF Points;
  QColor Colour;
  double Width = 2;    // viewport pixels, whatever the zoom
  bool Start = false;  // a dot at the first point: where the room's people set out
  bool Arrow = false;  // an arrowhead at the last point: the route's exit
  // Smooth edges cost some 25 times as much: a few routes, not the hundreds of a storey.
  bool Antialiased = true;
};

// Paints the routes of `floor` in their order (a later one over an earlier one); `toViewport`
// maps canvas to viewport pixels.
void PaintPlanRoutes(QPainter& painter, const std::vector<TPlanRoute>& routes, int floor,
                     const QTransform& toViewport);

}  // namespace qx

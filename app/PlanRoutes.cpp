/*
 * Draws evacuation routes as polylines with an optional start dot and arrowhead. Points are mapped
 * to viewport pixels before drawing and the painter itself stays unscaled, so line widths, dots
 * and arrowheads keep their size at any zoom.
 */
#include "app/PlanRoutes.h"

#include <QLineF>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace qx {

namespace {

// The arrowhead's length and half width, in multiples of the line's width (at least a few
// pixels, so a thin line still shows its direction).
constexpr double kArrowLength = 5;
constexpr double kArrowHalfWidth = 2.5;
constexpr double kMinArrowLength = 10;

void PaintArrow(QPainter& painter, const QPointF& from, const QPointF& tip, double width) {
  const QLineF back(tip, from);
  // Two coinciding points give no direction and would divide by zero below, so no head is drawn.
  if (back.length() <= 0) return;
  const double length = std::max(kMinArrowLength, kArrowLength * width);
  const QPointF along = (from - tip) / back.length();
  const QPointF across(-along.y(), along.x());
  const QPointF base = tip + along * length;
  // Keeps the head's proportions when the minimum length applies: width 1 gives length 10 and half
  // width 5, width 4 gives 20 and 10.
  const double half = length * kArrowHalfWidth / kArrowLength;
  painter.drawPolygon(QPolygonF({tip, base + across * half, base - across * half}));
}

}  // namespace

void PaintPlanRoutes(QPainter& painter, const std::vector<TPlanRoute>& routes, int floor,
                     const QTransform& toViewport) {
  painter.save();
  for (const TPlanRoute& route : routes) {
    if (route.Floor != floor || route.Points.isEmpty()) continue;
    painter.setRenderHint(QPainter::Antialiasing, route.Antialiased);
    const QPolygonF line = toViewport.map(route.Points);
    painter.setPen(QPen(route.Colour, route.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    painter.setBrush(route.Colour);
    if (route.Start) {
      const double dot = std::max(3.0, route.Width * 1.5);
      painter.drawEllipse(line.first(), dot, dot);
    }
    if (route.Arrow && line.size() >= 2) {
      // A thin pen keeps the outline from fattening the head.
      painter.setPen(QPen(route.Colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      PaintArrow(painter, line[line.size() - 2], line.last(), route.Width);
    }
  }
  painter.restore();
}

}  // namespace qx

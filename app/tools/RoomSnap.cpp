/*
 * Pulls a point onto nearby room outlines in two passes over the active floor's rooms, corners and
 * then edges, each keeping the nearest hit so far.
 */
#include "app/tools/RoomSnap.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "plan/PlanData.h"

namespace qx {

namespace {

// The point of segment ab nearest to p.
QPointF NearestOnSegment(QPointF a, QPointF b, QPointF p) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  // Two equal ends would mean dividing by zero below.
  if (length2 == 0) return a;
  const double t = std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
  return a + t * ab;
}

}  // namespace

QPoint SnapToRooms(const TPlanData& plan, QPoint p, double radius) {
  const int floor = plan.ActiveFloor();
  // Vertices first: a corner shared by two rooms must be the very same point.
  double best = radius;
  std::optional<QPoint> vertex;
  for (const auto& room : plan.Rooms) {
    if (!room->InFloor(floor)) continue;
    for (const QPoint& v : room->Bounds) {
      const double distance = QLineF(v, p).length();
      // A distance equal to the radius still counts, and of equal distances the later vertex wins.
      if (distance <= best) {
        best = distance;
        vertex = v;
      }
    }
  }
  // Any vertex in reach beats a nearer edge: with radius 8, a corner 7 away wins over an edge 1
  // away.
  if (vertex) return *vertex;
  best = radius;
  std::optional<QPointF> onEdge;
  for (const auto& room : plan.Rooms) {
    if (!room->InFloor(floor)) continue;
    const QPolygon& outline = room->Bounds;
    // The modulo below closes the outline from last vertex to first.
    for (qsizetype i = 0; i < outline.size() && outline.size() > 1; ++i) {
      const QPointF nearest = NearestOnSegment(outline[i], outline[(i + 1) % outline.size()], p);
      const double distance = QLineF(nearest, p).length();
      if (distance <= best) {
        best = distance;
        onEdge = nearest;
      }
    }
  }
  return onEdge ? QPoint(int(std::lround(onEdge->x())), int(std::lround(onEdge->y()))) : p;
}

}  // namespace qx

#include "plan/QxGraphicObject.h"

#include <algorithm>

#include "plan/PointInPolygon.h"

namespace qx {

void TQxPolygonObject::AddPoint(QPoint point) {
  ++FAddPointNum;
  Bounds.resize(FAddPointNum);
  Bounds[FAddPointNum - 1] = point;
}

double TQxPolygonObject::CalcSquareWithPoints() const { return PolygonArea(Bounds); }

QRect TQxPolygonObject::BoundsRect() const {
  if (Bounds.isEmpty()) return QRect();
  int left = Bounds[0].x(), right = left, top = Bounds[0].y(), bottom = top;
  for (const QPoint& p : Bounds) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool TQxPolygonObject::IsRectangle() const {
  if (Bounds.size() != 4) return false;
  const QPoint p0 = Bounds[0], p1 = Bounds[1], p2 = Bounds[2], p3 = Bounds[3];
  return p0.x() == p3.x() && p1.x() == p2.x() && p0.y() == p1.y() && p3.y() == p2.y();
}

}  // namespace qx

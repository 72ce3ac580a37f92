#include "plan/PointInPolygon.h"

#include <cmath>
#include <cstdint>

namespace qx {

// Products are formed in 64 bits: the same numbers as 32-bit arithmetic for every coordinate
// on the canvas, without wrap-around when an outline comes from a damaged file.

bool PointInPolygon(QPoint point, const QPolygon& vertices) {
  const qsizetype n = vertices.size();
  bool inside = false;
  const std::int64_t x = point.x();
  const std::int64_t y = point.y();
  qsizetype j = n - 1;
  for (qsizetype i = 0; i < n; ++i) {
    const QPoint a = vertices[i];
    const QPoint b = vertices[j];
    if ((y >= a.y()) != (y >= b.y())) {
      const std::int64_t numerator = (std::int64_t(b.x()) - a.x()) * (y - a.y());
      const double q = double(numerator) / double(std::int64_t(b.y()) - a.y());
      if (double(x - a.x()) < q) inside = !inside;
    }
    j = i;
  }
  return inside;
}

double PolygonArea(const QPolygon& vertices) {
  const qsizetype n = vertices.size();
  double sum = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QPoint p = vertices[i];
    const QPoint next = vertices[(i + 1) % n];
    sum += double((std::int64_t(p.x()) + next.x()) * (std::int64_t(p.y()) - next.y()));
  }
  return std::fabs(sum) / 2;
}

double PolygonPerimeter(const QPolygon& vertices) {
  const qsizetype n = vertices.size();
  double sum = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QPoint p = vertices[i];
    const QPoint next = vertices[(i + 1) % n];
    const std::int64_t dx = std::int64_t(p.x()) - next.x();
    const std::int64_t dy = std::int64_t(p.y()) - next.y();
    sum += std::sqrt(double(dx * dx + dy * dy));
  }
  return sum;
}

}  // namespace qx

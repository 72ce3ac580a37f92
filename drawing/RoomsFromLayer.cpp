#include "drawing/RoomsFromLayer.h"

#include <QHash>
#include <cmath>

#include "common/Rounding.h"
#include "plan/PointInPolygon.h"

namespace qx {

namespace {

// The first vertex placed near a point stands for every later one within kRoomVertexJoin: a
// grid of cells as wide as that distance finds the candidates among the neighbouring cells.
class TVertexJoiner {
 public:
  QPoint Join(QPoint p) {
    const int cell = int(kRoomVertexJoin) + 1;
    const int cx = FloorDiv(p.x(), cell), cy = FloorDiv(p.y(), cell);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (const QPoint& q : FCells.value(Key(cx + dx, cy + dy))) {
          const double distance = std::hypot(double(q.x() - p.x()), double(q.y() - p.y()));
          if (distance <= kRoomVertexJoin) return q;
        }
    FCells[Key(cx, cy)].push_back(p);
    return p;
  }

 private:
  static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
  static qint64 Key(int x, int y) { return (qint64(x) << 32) ^ quint32(y); }
  QHash<qint64, std::vector<QPoint>> FCells;
};

qint64 Cross(QPoint a, QPoint b, QPoint c) {
  return qint64(b.x() - a.x()) * (c.y() - b.y()) - qint64(b.y() - a.y()) * (c.x() - b.x());
}

// Repeated vertices and vertices on the line through their neighbours go, until none is left.
QPolygon WithoutRedundantVertices(QPolygon outline) {
  bool changed = true;
  while (changed && outline.size() >= 3) {
    changed = false;
    for (qsizetype i = 0; i < outline.size() && outline.size() >= 3; ++i) {
      const QPoint previous = outline[(i + outline.size() - 1) % outline.size()];
      const QPoint next = outline[(i + 1) % outline.size()];
      if (outline[i] == next || Cross(previous, outline[i], next) == 0) {
        outline.remove(i);
        changed = true;
        --i;
      }
    }
  }
  // Two or fewer vertices left: a line or a point, no room.
  if (outline.size() == 2 && outline[0] == outline[1]) outline.remove(1);
  return outline;
}

}  // namespace

TRoomsFromLayer RoomsFromLayer(const TVectorDrawing& drawing, int roomsLayer, int textLayer,
                               const TDrawingPlacement& placement, double minArea) {
  TRoomsFromLayer result;
  std::vector<QPoint> texts;
  std::vector<const TDrawingText*> textOf;
  for (const TDrawingText& text : drawing.Texts) {
    if (text.Layer != textLayer) continue;
    const QPointF at = placement.ToCanvas(text.At);
    texts.emplace_back(RoundHalfEven(at.x()), RoundHalfEven(at.y()));
    textOf.push_back(&text);
  }
  TVertexJoiner joiner;
  for (const TDrawingPath& path : drawing.Paths) {
    if (path.Layer != roomsLayer) continue;
    if (!path.Closed()) {
      ++result.NotClosed;
      continue;
    }
    QPolygon outline;
    for (std::size_t i = 0; i + 1 < path.Points.size(); ++i) {  // the last repeats the first
      const QPointF p = placement.ToCanvas(path.Points[i]);
      outline << joiner.Join(QPoint(RoundHalfEven(p.x()), RoundHalfEven(p.y())));
    }
    outline = WithoutRedundantVertices(std::move(outline));
    if (outline.size() < 3 || PolygonArea(outline) < minArea) {
      ++result.TooSmall;
      continue;
    }
    TImportedRoom room{outline, {}};
    for (std::size_t t = 0; t < texts.size(); ++t)
      if (PointInPolygon(texts[t], outline)) {
        room.Name = textOf[t]->Text;
        break;
      }
    result.Rooms.push_back(std::move(room));
  }
  return result;
}

}  // namespace qx

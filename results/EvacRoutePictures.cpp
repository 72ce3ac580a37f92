/*
 * Draws evacuation routes over the picture of a storey. The document can export only its active
 * floor, so the wanted floor is shown briefly, its picture and origin are taken, and the earlier
 * floor is put back before any line is painted.
 */
#include "results/EvacRoutePictures.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include "plan/FloorExport.h"
#include "plan/GraphicQX.h"

namespace qx {

namespace {

constexpr double kLineWidth = 4;
constexpr double kArrowLength = 16;
constexpr double kArrowHalfAngle = 25;  // degrees
constexpr double kStartRadius = 4;

// The document shows `floor` while it lives, then the floor it showed before.
class TShownFloor {
 public:
  // The earlier floor is remembered before the switch. A bad floor number throws before anything
  // has changed, so nothing needs restoring although the destructor will not run.
  TShownFloor(TGraphicQX& document, int floor) : FDocument(document), FFloor(document.ActiveFloor()) {
    if (floor < 0 || floor >= document.FloorCount())
      throw EFloorExportError(QStringLiteral("В проекте нет этажа %1.").arg(floor + 1));
    document.SetActiveFloor(floor);
  }
  ~TShownFloor() { FDocument.SetActiveFloor(FFloor); }
  TShownFloor(const TShownFloor&) = delete;
  TShownFloor& operator=(const TShownFloor&) = delete;

 private:
  TGraphicQX& FDocument;
  int FFloor;
};

void drawArrowHead(QPainter& p, const QPointF& from, const QPointF& tip, const QColor& colour) {
  // The line points back from the tip, so turning it 25 degrees each way gives the two rear
  // corners of the head.
  const QLineF back(tip, from);
  // Two equal points give no direction to aim the arrow in.
  if (back.length() <= 0) return;
  QLineF side1 = back, side2 = back;
  side1.setLength(kArrowLength);
  side2.setLength(kArrowLength);
  side1.setAngle(back.angle() + kArrowHalfAngle);
  side2.setAngle(back.angle() - kArrowHalfAngle);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({tip, side1.p2(), side2.p2()}));
}

}  // namespace

QString TPlanRoutePictures::FloorName(int floor) const { return FDocument.FloorList().GetFloorName(floor); }

QImage TPlanRoutePictures::FloorWithLines(int floor, const std::vector<TPlanPolyline>& lines) {
  QImage picture;
  QPointF origin;
  {
    // The origin and the picture must both be taken while this object lives, or they could belong
    // to different floors.
    const TShownFloor shown(FDocument, floor);
    origin = FDocument.GetFloorContentRect().topLeft();
    picture = FDocument.ExportCurrentFloor();
  }
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const TPlanPolyline& line : lines) {
    if (line.Points.empty()) continue;
    QPolygonF points;
    // Plan coordinates become picture coordinates: with the origin at (100, 50), point (130, 90)
    // is drawn at (30, 40).
    for (const QPointF& point : line.Points) points << point - origin;
    p.setPen(QPen(line.Colour, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
    p.setBrush(line.Colour);
    p.drawEllipse(points.front(), kStartRadius, kStartRadius);
    if (line.ArrowAtEnd && points.size() > 1)
      drawArrowHead(p, points[points.size() - 2], points.back(), line.Colour);
  }
  return picture;
}

}  // namespace qx

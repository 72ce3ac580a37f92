// Pictures of the editing modes, drawn like the other toolbar pictures: 32 x 32, antialiased,
// dark outlines over light fills.

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/AppIcons.h"

namespace qx {

namespace {

const QColor kOutline(60, 60, 60);
const QColor kRoomFill(235, 225, 190);
const QColor kDoorColour(150, 90, 40);
const QColor kWindowColour(60, 130, 200);

void DrawArrow(QPainter& p) {
  p.setPen(QPen(kOutline, 1.5));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({QPointF(8, 3), QPointF(8, 25), QPointF(13, 20), QPointF(17, 29), QPointF(21, 27),
                           QPointF(17, 19), QPointF(24, 19)}));
}

void DrawMove(QPainter& p) {
  p.setPen(QPen(QColor(40, 70, 140), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 4), QPointF(16, 28));
  p.drawLine(QPointF(4, 16), QPointF(28, 16));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 70, 140));
  p.drawPolygon(QPolygonF({QPointF(16, 1), QPointF(11, 7), QPointF(21, 7)}));
  p.drawPolygon(QPolygonF({QPointF(16, 31), QPointF(11, 25), QPointF(21, 25)}));
  p.drawPolygon(QPolygonF({QPointF(1, 16), QPointF(7, 11), QPointF(7, 21)}));
  p.drawPolygon(QPolygonF({QPointF(31, 16), QPointF(25, 11), QPointF(25, 21)}));
}

void DrawRoom(QPainter& p, bool polygon) {
  p.setPen(QPen(kOutline, 2));
  p.setBrush(kRoomFill);
  if (polygon)
    p.drawPolygon(
        QPolygonF({QPointF(4, 6), QPointF(20, 4), QPointF(28, 14), QPointF(24, 28), QPointF(6, 26)}));
  else
    p.drawRect(QRectF(4, 6, 24, 20));
}

// A short wall with the opening's leaves across it.
void DrawOpening(QPainter& p, const QColor& colour, bool polygon) {
  p.setPen(QPen(kOutline, 3));
  p.drawLine(QPointF(2, 16), QPointF(9, 16));
  p.drawLine(QPointF(23, 16), QPointF(30, 16));
  p.setPen(QPen(colour.darker(140), 1.5));
  p.setBrush(colour.lighter(150));
  if (polygon)
    p.drawPolygon(QPolygonF({QPointF(9, 11), QPointF(23, 13), QPointF(23, 19), QPointF(9, 22)}));
  else
    p.drawRect(QRectF(9, 12, 14, 8));
}

void DrawCalcPoint(QPainter& p) {
  DrawRoom(p, false);
  p.setPen(QPen(QColor(150, 20, 20), 1.5));
  p.setBrush(QColor(230, 50, 40));
  p.drawRect(QRectF(12, 12, 8, 8));
}

void DrawScale(QPainter& p) {
  p.setPen(QPen(kOutline, 1.5));
  p.setBrush(QColor(250, 240, 200));
  p.drawRect(QRectF(2, 11, 28, 10));
  for (int x = 6; x <= 26; x += 4) p.drawLine(QPointF(x, 11), QPointF(x, x % 8 == 6 ? 17 : 15));
}

}  // namespace

QIcon ModeIcon(TModeIcon kind) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case TModeIcon::None:
      DrawArrow(p);
      break;
    case TModeIcon::Move:
      DrawMove(p);
      break;
    case TModeIcon::Room:
      DrawRoom(p, false);
      break;
    case TModeIcon::RoomPolygon:
      DrawRoom(p, true);
      break;
    case TModeIcon::Door:
      DrawOpening(p, kDoorColour, false);
      break;
    case TModeIcon::DoorPolygon:
      DrawOpening(p, kDoorColour, true);
      break;
    case TModeIcon::Window:
      DrawOpening(p, kWindowColour, false);
      break;
    case TModeIcon::WindowPolygon:
      DrawOpening(p, kWindowColour, true);
      break;
    case TModeIcon::CalcPoint:
      DrawCalcPoint(p);
      break;
    case TModeIcon::Scale:
      DrawScale(p);
      break;
  }
  return QIcon(pixmap);
}

}  // namespace qx

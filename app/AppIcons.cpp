#include "app/AppIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qx {

namespace {

constexpr int kSize = 32;

QPixmap Canvas() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QPixmap pixmap = Canvas();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 20, 10), 1.5));
  p.setBrush(QColor(220, 60, 30));
  QPainterPath flame;
  flame.moveTo(16, 2);
  flame.cubicTo(26, 12, 28, 20, 24, 26);
  flame.cubicTo(20, 31, 12, 31, 8, 26);
  flame.cubicTo(4, 20, 8, 12, 16, 2);
  p.drawPath(flame);
  p.setBrush(QColor(255, 200, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(11, 16, 10, 12));
  return QIcon(pixmap);
}

QIcon ZoomIcon(bool zoomIn) {
  QPixmap pixmap = Canvas();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(20, 20), QPointF(29, 29));
  p.setPen(QPen(QColor(40, 70, 140), 2.5));
  p.setBrush(QColor(220, 235, 255));
  p.drawEllipse(QPointF(13, 13), 10, 10);
  p.setPen(QPen(QColor(40, 70, 140), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8, 13), QPointF(18, 13));
  if (zoomIn) p.drawLine(QPointF(13, 8), QPointF(13, 18));
  return QIcon(pixmap);
}

QIcon GlyphIcon(const QString& glyph, const QColor& color) {
  QPixmap pixmap = Canvas();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color.darker(140), 1.5));
  p.setBrush(color.lighter(185));
  p.drawRoundedRect(QRectF(2, 2, kSize - 4, kSize - 4), 5, 5);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(glyph.size() > 1 ? 13 : 20);
  p.setFont(font);
  p.setPen(color.darker(160));
  p.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

QIcon PictureIcon() {
  QPixmap pixmap = Canvas();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(70, 70, 70), 1.5));
  p.setBrush(QColor(235, 240, 250));
  p.drawRect(QRectF(3, 5, 26, 22));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 150, 80));
  p.drawPolygon(
      QPolygonF({QPointF(5, 25), QPointF(13, 14), QPointF(19, 21), QPointF(22, 17), QPointF(27, 25)}));
  p.setBrush(QColor(240, 190, 40));
  p.drawEllipse(QPointF(22, 11), 3, 3);
  return QIcon(pixmap);
}

}  // namespace qx

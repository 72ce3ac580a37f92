// The blocking map of a storey as a picture file: the plan drawn by the document with the
// rooms' paints, then the legend; or the same as SVG shapes.

#include "results/BlockingMapPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QXmlStreamWriter>
#include <algorithm>

#include "common/AtomicFile.h"
#include "plan/FloorExport.h"
#include "plan/GraphicDoor.h"
#include "plan/GraphicQX.h"
#include "plan/GraphicRoom.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

constexpr int kMargin = 8;
constexpr int kSwatchWidth = 28;
constexpr int kSwatchHeight = 14;
constexpr int kLineGap = 4;

// The document shows the floor with the paints while it lives, then what it showed before.
class TPaintedFloor {
 public:
  TPaintedFloor(TGraphicQX& document, int floor, std::vector<TRoomPaint> paints)
      : FDocument(document), FPaints(document.Layers().RoomPaints()), FFloor(document.ActiveFloor()) {
    if (floor < 0 || floor >= document.FloorCount())
      throw EFloorExportError(QStringLiteral("В проекте нет этажа %1.").arg(floor + 1));
    document.SetRoomPaints(std::move(paints));
    document.SetActiveFloor(floor);
  }
  ~TPaintedFloor() {
    FDocument.SetRoomPaints(std::move(FPaints));
    FDocument.SetActiveFloor(FFloor);
  }
  TPaintedFloor(const TPaintedFloor&) = delete;
  TPaintedFloor& operator=(const TPaintedFloor&) = delete;

 private:
  TGraphicQX& FDocument;
  std::vector<TRoomPaint> FPaints;
  int FFloor;
};

QFont legendFont() {
  QFont font;
  font.setPixelSize(13);
  return font;
}

// The lines above the legend: the title and the fire room's line.
QStringList headLines(const TGraphicQX& document, const TBlockingMapView& view) {
  QStringList lines{view.Title};
  if (const QString fire = FireRoomLine(document, view.FireRoom); !fire.isEmpty()) lines << fire;
  return lines;
}

QSize legendSize(const TGraphicQX& document, const TBlockingMapView& view) {
  const QFontMetrics metrics(legendFont());
  const QStringList head = headLines(document, view);
  int width = 0;
  for (const QString& line : head) width = std::max(width, metrics.horizontalAdvance(line));
  for (const TMapLegendItem& item : view.Legend)
    width = std::max(width, kSwatchWidth + kMargin + metrics.horizontalAdvance(item.Text));
  const int lines = int(head.size() + view.Legend.size());
  return {width + 2 * kMargin, lines * (metrics.height() + kLineGap) + 2 * kMargin};
}

// The swatch colour and where each line of the legend goes, below the plan of `planHeight`.
template <class TDraw>
void layOutLegend(const TGraphicQX& document, const TBlockingMapView& view, int planHeight, TDraw draw) {
  const QFontMetrics metrics(legendFont());
  const QColor usual = UsualRoomFill(document);
  const int line = metrics.height() + kLineGap;
  int y = planHeight + kMargin - line;
  for (const QString& text : headLines(document, view))
    draw(QRect(), QColor(), QPoint(kMargin, y += line), text);
  for (const TMapLegendItem& item : view.Legend) {
    y += line;
    const QRect swatch(kMargin, y + (metrics.height() - kSwatchHeight) / 2, kSwatchWidth, kSwatchHeight);
    draw(swatch, item.Colour.isValid() ? item.Colour : usual, QPoint(kMargin + kSwatchWidth + kMargin, y),
         item.Text);
  }
}

QString svgColour(const QColor& colour) { return colour.name(QColor::HexRgb); }

void svgPolygon(QXmlStreamWriter& xml, const QPolygon& outline, QPoint origin, const QColor& fill,
                const QColor& border) {
  QStringList points;
  for (const QPoint& p : outline)
    points << QStringLiteral("%1,%2").arg(p.x() - origin.x()).arg(p.y() - origin.y());
  xml.writeEmptyElement(QStringLiteral("polygon"));
  xml.writeAttribute(QStringLiteral("points"), points.join(' '));
  xml.writeAttribute(QStringLiteral("fill"), svgColour(fill));
  xml.writeAttribute(QStringLiteral("fill-opacity"), QString::number(fill.alphaF(), 'g', 3));
  xml.writeAttribute(QStringLiteral("stroke"), svgColour(border));
  xml.writeAttribute(QStringLiteral("stroke-opacity"), QString::number(border.alphaF(), 'g', 3));
  xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));
}

void svgText(QXmlStreamWriter& xml, QPointF at, const QString& text, const QString& anchor, int pixelSize) {
  xml.writeStartElement(QStringLiteral("text"));
  xml.writeAttribute(QStringLiteral("x"), QString::number(at.x()));
  xml.writeAttribute(QStringLiteral("y"), QString::number(at.y()));
  xml.writeAttribute(QStringLiteral("font-size"), QString::number(pixelSize));
  xml.writeAttribute(QStringLiteral("text-anchor"), anchor);
  xml.writeCharacters(text);
  xml.writeEndElement();
}

}  // namespace

QString FireRoomLine(const TGraphicQX& document, int fireRoom) {
  if (fireRoom < 0 || fireRoom >= int(document.Rooms.size())) return {};
  return QStringLiteral("Очаг: помещение %1 \"%2\"")
      .arg(fireRoom + 1)
      .arg(document.Rooms[std::size_t(fireRoom)]->GetName());
}

QColor UsualRoomFill(const TGraphicQX& document) {
  const TRoomParams params = document.GState() ? document.GState()->RoomParams() : TRoomParams{};
  QColor colour = ColorToQColor(params.RoomColor);
  colour.setAlpha(params.RoomColorTransp);
  return colour;
}

TBlockingMapView StateView(const TBlockingMap& map, double t) {
  return {map.PaintsAt(t), TBlockingMap::StateLegend(),
          QStringLiteral("Состояние помещений в момент %1").arg(TBlockingMap::TimeText(t)),
          map.Timeline().FireRoom};
}

TBlockingMapView BlockingTimeView(const TBlockingMap& map) {
  return {map.BlockingTimePaints(), map.BlockingTimeLegend(), QStringLiteral("Время блокирования помещений"),
          map.Timeline().FireRoom};
}

QImage BlockingMapPicture(TGraphicQX& document, int floor, const TBlockingMapView& view) {
  QImage plan;
  {
    const TPaintedFloor painted(document, floor, view.Paints);
    plan = document.ExportCurrentFloor();
  }
  const QSize legend = legendSize(document, view);
  QImage picture(std::max(plan.width(), legend.width()), plan.height() + legend.height(),
                 QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.drawImage(0, 0, plan);
  p.setFont(legendFont());
  const QFontMetrics metrics(legendFont());
  layOutLegend(document, view, plan.height(),
               [&](const QRect& swatch, const QColor& colour, QPoint textAt, const QString& text) {
                 if (swatch.isValid()) {
                   p.fillRect(swatch, colour);
                   p.setPen(Qt::black);
                   p.drawRect(swatch.adjusted(0, 0, -1, -1));
                 }
                 p.setPen(Qt::black);
                 p.drawText(textAt + QPoint(0, metrics.ascent()), text);
               });
  return picture;
}

QByteArray BlockingMapSvg(TGraphicQX& document, int floor, const TBlockingMapView& view) {
  QRect area;
  {
    const TPaintedFloor painted(document, floor, view.Paints);
    area = document.GetFloorContentRect();
  }
  const QSize legend = legendSize(document, view);
  const QSize size(std::max(area.width(), legend.width()), area.height() + legend.height());
  const TRoomParams roomParams = document.GState() ? document.GState()->RoomParams() : TRoomParams{};
  const TDoorParams doorParams = document.GState() ? document.GState()->DoorParams() : TDoorParams{};
  const QFont nameFont = roomParams.NameFont ? ToQFont(*roomParams.NameFont) : QFont();
  const int namePixels = QFontInfo(nameFont).pixelSize();
  const QPoint origin = area.topLeft();

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter xml(&buffer);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("svg"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
  xml.writeAttribute(QStringLiteral("width"), QString::number(size.width()));
  xml.writeAttribute(QStringLiteral("height"), QString::number(size.height()));
  xml.writeAttribute(QStringLiteral("viewBox"),
                     QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
  xml.writeAttribute(QStringLiteral("font-family"), nameFont.family());
  xml.writeEmptyElement(QStringLiteral("rect"));
  xml.writeAttribute(QStringLiteral("width"), QStringLiteral("100%"));
  xml.writeAttribute(QStringLiteral("height"), QStringLiteral("100%"));
  xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("white"));

  for (std::size_t i = 0; i < document.Rooms.size(); ++i) {
    const TGraphicRoom& room = *document.Rooms[i];
    if (!room.InFloor(floor) || room.Bounds.size() < 3) continue;
    const TRoomPaint paint = i < view.Paints.size() ? view.Paints[i] : TRoomPaint{};
    TShapeColors colours = RoomColors(room, roomParams);
    if (paint.Fill.isValid()) colours.Fill = paint.Fill;
    svgPolygon(xml, room.Bounds, origin, colours.Fill, colours.Border);
    const QPointF centre = QRectF(room.BoundsRect()).center() - QPointF(origin);
    QStringList lines;
    if (roomParams.VisibleRoomName) lines << room.GetName();
    if (!paint.Label.isEmpty()) lines << paint.Label;
    for (int k = 0; k < lines.size(); ++k)
      svgText(xml, centre + QPointF(0, namePixels * (k + 1 - double(lines.size()) / 2.0)), lines[k],
              QStringLiteral("middle"), namePixels);
  }
  for (const auto& door : document.Doors) {
    if (!door->InFloor(floor) || door->Bounds.size() < 3) continue;
    const TShapeColors colours =
        DoorColors(*door, int(document.GetConnectingRooms(*door).size()), doorParams);
    svgPolygon(xml, door->Bounds, origin, colours.Fill, colours.Border);
  }
  layOutLegend(document, view, area.height(),
               [&](const QRect& swatch, const QColor& colour, QPoint textAt, const QString& text) {
                 if (swatch.isValid()) svgPolygon(xml, QPolygon(swatch, true), {}, colour, Qt::black);
                 svgText(xml, textAt + QPoint(0, QFontMetrics(legendFont()).ascent()), text,
                         QStringLiteral("start"), legendFont().pixelSize());
               });
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

void SaveBlockingMap(TGraphicQX& document, int floor, const TBlockingMapView& view, const QString& fileName) {
  if (QFileInfo(fileName).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) != 0)
    return SaveFloorPicture(BlockingMapPicture(document, floor, view), fileName);
  if (const TFileWriteResult written = WriteFileAtomically(fileName, BlockingMapSvg(document, floor, view));
      !written)
    throw EFloorExportError(QStringLiteral("Не удалось сохранить карту блокирования в файл \"%1\": %2.")
                                .arg(QFileInfo(fileName).absoluteFilePath(), written.reason));
}

int TBlockingMapPictures::FloorCount() const { return FDocument.FloorList().Count(); }

QString TBlockingMapPictures::FloorName(int floor) const { return FDocument.FloorList().GetFloorName(floor); }

QImage TBlockingMapPictures::FloorPicture(int floor, bool) {
  return BlockingMapPicture(FDocument, floor, BlockingTimeView(FMap));
}

}  // namespace qx

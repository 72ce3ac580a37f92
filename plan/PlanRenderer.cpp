// Drawing of rooms, openings, calculation points and the scale segment into the document's
// rasters. Fills are aliased so that shared walls do not show seams; outlines are antialiased
// and about two pixels wide.

#include "plan/PlanRenderer.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/Rounding.h"
#include "plan/GraphicDoor.h"
#include "plan/GraphicQX.h"
#include "plan/GraphicRoom.h"
#include "plan/Scale.h"
#include "settings/GlobalState.h"

namespace qx {

std::uint8_t Transp15(std::uint8_t transp) {
  return std::uint8_t(std::min(255, RoundHalfEven(transp * 1.5)));  // 1.5 -> 2, 4.5 -> 4
}

namespace {

QColor withAlpha(TColor color, int alpha) {
  QColor result = ColorToQColor(color);
  result.setAlpha(alpha);
  return result;
}

TGlobalState* settingsOf(const TQxPolygonObject& object) {
  return object.ParentGraphicQX() ? object.ParentGraphicQX()->GState() : nullptr;
}

bool isSinglePoint(const QPolygon& outline) {
  const QRect box = outline.boundingRect();
  return box.width() == 1 && box.height() == 1;
}

// The first click of a new outline has nothing to fill yet; a small square shows where it is.
void drawDot(QPainter& p, QPoint at, const QColor& color) {
  p.fillRect(QRect(at.x() - 2, at.y() - 2, 4, 4), color);
}

void fillPolygon(QPainter& p, const QPolygon& outline, const QColor& color) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(outline, Qt::OddEvenFill);
}

// The box of a four-corner outline whose sides run along the axes, or an empty one.
QRect axisAlignedBox(const QPolygon& outline) {
  if (outline.size() != 4) return {};
  bool previousAlongX = false;
  for (int i = 0; i < 4; ++i) {
    const QPoint a = outline[i], b = outline[(i + 1) % 4];
    const bool alongX = a.y() == b.y() && a.x() != b.x();
    const bool alongY = a.x() == b.x() && a.y() != b.y();
    if (!alongX && !alongY) return {};
    if (i > 0 && alongX == previousAlongX) return {};  // the sides take turns
    previousAlongX = alongX;
  }
  return outline.boundingRect();
}

// The outline widened by one pixel on each side.
void drawBorder(QPainter& p, const QPolygon& outline, const QColor& color) {
  if (const QRect box = axisAlignedBox(outline); !box.isEmpty() && p.transform().isIdentity()) {
    // A two-pixel line along whole pixel edges covers whole pixels: the frame from one pixel
    // outside the corners to one inside, filled as four strips that no pixel belongs to twice.
    // The same pixels as the stroke below, without the stroker's cost.
    const QRect outer = box.adjusted(-1, -1, 0, 0);
    const QRect inner = box.adjusted(1, 1, -2, -2);
    if (!inner.isValid()) {
      p.fillRect(outer, color);
      return;
    }
    p.fillRect(QRect(outer.topLeft(), QPoint(outer.right(), inner.top() - 1)), color);
    p.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), outer.bottomRight()), color);
    p.fillRect(QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())), color);
    p.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom())), color);
    return;
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(color, 2);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(outline);
}

// Shaping a text is the dear part of measuring and drawing it, and every redraw handles the
// same names again: the widths and shaped glyphs are remembered per font, surface resolution
// and text (per thread, as plans may be drawn on several).
struct TShapedText {
  int width = -1;  // -1: not measured yet
  bool laidOut = false;
  // A text that holds a line separator takes more than one line of a layout; the painter
  // draws it on one, so it is drawn by the painter itself.
  bool oneLine = false;
  QList<QGlyphRun> glyphs;  // as drawn from the top of the line
  qreal lineAscent = 0;
};

TShapedText& shapedText(const QFont& font, const QPaintDevice* device, const QString& text) {
  struct TKnownTexts {
    QFont font;
    int dpiX, dpiY;
    QHash<QString, TShapedText> texts;
  };
  thread_local std::vector<TKnownTexts> known;
  const int dpiX = device ? device->logicalDpiX() : 0;
  const int dpiY = device ? device->logicalDpiY() : 0;
  auto fontTexts = std::find_if(known.begin(), known.end(), [&](const TKnownTexts& k) {
    return k.dpiX == dpiX && k.dpiY == dpiY && k.font == font;
  });
  if (fontTexts == known.end()) {
    if (known.size() >= 16) known.clear();
    fontTexts = known.insert(known.end(), {font, dpiX, dpiY, {}});
  }
  QHash<QString, TShapedText>& texts = fontTexts->texts;
  if (const auto found = texts.find(text); found != texts.end()) return *found;
  if (texts.size() >= 4096) texts.clear();
  return *texts.insert(text, {});
}

int textWidth(const QFont& font, const QPaintDevice* device, const QString& text) {
  TShapedText& shaped = shapedText(font, device, text);
  if (shaped.width < 0) shaped.width = QFontMetrics(font, device).horizontalAdvance(text);
  return shaped.width;
}

QFont aliased(QFont font) {
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QFont defaultNameFont() {
  QFont font;
  font.setPointSize(12);
  return font;
}

QFont roomNameFont(const TRoomParams& params) {
  return aliased(params.NameFont ? ToQFont(*params.NameFont) : defaultNameFont());
}

// The calculation point label font; a missing one is the blue 12 pt default.
QFont calcPointFont(const TCalcPointParams& params) {
  if (params.Font) return aliased(ToQFont(*params.Font));
  TFontSpec font;
  font.Size = 12;
  return aliased(ToQFont(font));
}

// The name is centred on the outline's box; div truncates towards zero.
QPoint roomNameTopLeft(const QRect& box, int nameWidth, int nameHeight) {
  const int boxWidth = box.right() - box.left();
  const int boxHeight = box.bottom() - box.top();
  return QPoint(box.left() + (boxWidth - nameWidth) / 2, box.top() + (boxHeight - nameHeight) / 2);
}

// The name with the room's people beside it when it has any: "Склад, 25 чел.".
QString roomLabel(const TGraphicRoom& room) {
  QString name = room.GetName();
  if (room.People <= 0) return name;
  const QString people = QStringLiteral("%1 чел.").arg(room.People);
  return name.isEmpty() ? people : name + QStringLiteral(", ") + people;
}

constexpr int kBorderReach = 3;  // pixels a mitred, antialiased two-pixel outline may reach past its vertices

}  // namespace

QPoint FreeTextPlace(const QRect& box, QSize size, QPoint preferred, const std::vector<QRect>& taken) {
  const auto freeAt = [&](QPoint topLeft) {
    const QRect place(topLeft, size);
    if (!box.contains(place)) return false;
    return std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(place); });
  };
  const int line = std::max(1, size.height());
  const int reach = box.height() / line + 1;
  for (const int x : {preferred.x(), box.left(), box.right() + 1 - size.width()})
    for (int k = 0; k <= reach; ++k)
      for (const int sign : {1, -1}) {
        const QPoint place(x, preferred.y() + sign * k * line);
        if (freeAt(place)) return place;
      }
  return preferred;
}

TShapeColors RoomColors(const TGraphicRoom& room, const TRoomParams& params) {
  if (room.Fire) {
    constexpr TColor red = 0x0000FF;
    return room.Selected() ? TShapeColors{withAlpha(red, 150), withAlpha(red, 255)}
                           : TShapeColors{withAlpha(red, 100), withAlpha(red, 150)};
  }
  const std::uint8_t t = params.RoomColorTransp;
  return room.Selected()
             ? TShapeColors{withAlpha(params.RoomColor, Transp15(t)), withAlpha(params.RoomColor, 255)}
             : TShapeColors{withAlpha(params.RoomColor, t), withAlpha(params.RoomColor, Transp15(t))};
}

TShapeColors DoorColors(const TGraphicDoor& door, int joinedRooms, const TDoorParams& params) {
  TColor base = params.DoorColor1;
  if (door.ProemType == ptWindow)
    base = params.WindowColor;
  else if (joinedRooms == 1)
    base = params.DoorColor2;
  else if (joinedRooms == 2)
    base = params.DoorColor3;
  const std::uint8_t d = params.DoorColorTransp;
  return door.Selected() ? TShapeColors{withAlpha(base, Transp15(d)), withAlpha(base, 255)}
                         : TShapeColors{withAlpha(base, d), withAlpha(base, Transp15(d))};
}

void TGraphicRoom::Draw(QImage& surface, const QRegion* clip, const TRoomPaint* paint) const {
  if (Bounds.size() < 2) return;
  const TGlobalState* gs = settingsOf(*this);
  const TRoomParams params = gs ? gs->RoomParams() : TRoomParams{};
  TShapeColors colors = RoomColors(*this, params);
  if (paint && paint->Fill.isValid()) colors.Fill = paint->Fill;
  QPainter p(&surface);
  if (clip) p.setClipRegion(*clip);
  if (isSinglePoint(Bounds)) {
    drawDot(p, Bounds.first(), colors.Border);
    return;
  }
  fillPolygon(p, Bounds, colors.Fill);

  const QFont font = roomNameFont(params);
  // On a map colour (the fire room's light red border on red among them) the name is dark.
  const QColor textColor = paint && paint->Fill.isValid() ? QColor(Qt::black)
                           : params.NameFont              ? withAlpha(params.NameFont->Color, 255)
                                                          : colors.Border;
  const int lineHeight = QFontMetrics(font, &surface).height();
  const QRect box = BoundsRect();
  std::vector<QRect> taken;
  if (params.VisibleRoomName) {
    const QString name = roomLabel(*this);
    const QPoint nameAt = roomNameTopLeft(box, textWidth(font, &surface, name), lineHeight);
    DrawPlanText(p, nameAt, name, font, textColor);
    taken.emplace_back(nameAt, QSize(textWidth(font, &surface, name), lineHeight));
  }
  if (paint && !paint->Label.isEmpty()) {
    // Under the name, or where the name would be when names are hidden, unless a calculation
    // point or its label is there; the room's box bounds it, so the room's ink stays what
    // TPlanInk finds.
    const QSize labelSize(textWidth(font, &surface, paint->Label), lineHeight);
    QPoint topLeft = roomNameTopLeft(box, labelSize.width(), lineHeight);
    if (params.VisibleRoomName) topLeft.ry() += lineHeight;
    if (FCalcPointList.Count() > 0) {
      const TCalcPointParams pointParams = gs ? gs->CalcPointParams() : TCalcPointParams{};
      const QFont pointFont = calcPointFont(pointParams);
      const int pointLine = QFontMetrics(pointFont, &surface).height();
      const int s = pointParams.Size;
      for (const auto& point : FCalcPointList) {
        taken.emplace_back(point->X, point->Y, s + 1, s + 1);
        taken.emplace_back(QPoint(point->X + s, point->Y + s),
                           QSize(textWidth(pointFont, &surface, point->Name), pointLine));
      }
      topLeft = FreeTextPlace(box, labelSize, topLeft, taken);
    }
    p.save();
    p.setClipRect(box, clip ? Qt::IntersectClip : Qt::ReplaceClip);
    DrawPlanText(p, topLeft, paint->Label, font, Qt::black);  // dark on every map colour
    p.restore();
  }

  drawBorder(p, Bounds, colors.Border);
}

void TGraphicRoom::DrawCalcPoints(QImage& surface, const QRegion* clip) const {
  if (FCalcPointList.Count() == 0) return;
  TGlobalState* gs = settingsOf(*this);
  TCalcPointParams params = gs ? gs->CalcPointParams() : TCalcPointParams{};
  if (!params.Font) {
    params.Font = TFontSpec{};
    params.Font->Size = 12;
    params.Font->Color = 0xFF0000;  // blue
    if (gs) {
      try {
        gs->SetCalcPointParams(params);
      } catch (const std::exception&) {
        // The store keeps the font in memory; an unwritable settings file must not stop drawing.
      }
    }
  }
  const QFont font = aliased(ToQFont(*params.Font));
  const QColor textColor = withAlpha(params.Font->Color, 255);
  const QColor color = withAlpha(params.Color, 255);
  const int s = params.Size;

  QPainter p(&surface);
  if (clip) p.setClipRegion(*clip);
  for (const auto& point : FCalcPointList) {
    // The circle sits at the centre of the marker square, in whole plan pixels.
    const int centreX = (point->X + point->X + s) / 2;
    const int centreY = (point->Y + point->Y + s) / 2;
    const QPointF centre(centreX, centreY);
    const double radius = s / 2.0;
    QPolygonF circle;
    for (int i = 0; i < 100; ++i) {
      const double angle = 2 * std::numbers::pi * i / 100;
      circle << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(circle);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(point->Selected() ? QColor(Qt::white) : color, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(circle);

    DrawPlanText(p, QPoint(point->X + s, point->Y + s), point->Name, font, textColor);
  }
}

void TGraphicDoor::Draw(QImage& surface, const QRegion* clip) const {
  Draw(surface, clip, FParentGraphicQX ? int(FParentGraphicQX->GetConnectingRooms(*this).size()) : 0);
}

void TGraphicDoor::Draw(QImage& surface, const QRegion* clip, int joinedRooms) const {
  if (Bounds.size() < 2) return;
  const TGlobalState* gs = settingsOf(*this);
  const TDoorParams params = gs ? gs->DoorParams() : TDoorParams{};
  const TShapeColors colors = DoorColors(*this, joinedRooms, params);
  QPainter p(&surface);
  if (clip) p.setClipRegion(*clip);
  if (isSinglePoint(Bounds)) {
    drawDot(p, Bounds.first(), colors.Border);
    return;
  }
  fillPolygon(p, Bounds, colors.Fill);

  if (ProemType == ptWindow && Bounds.size() == 4) {
    // Two lines along the longer side split the window into three strips.
    const QPolygon& P = Bounds;
    const int c = std::abs(P[1].x() - P[0].x()) > std::abs(P[2].y() - P[1].y()) ? 1 : 0;
    const QPoint a0 = P[c], a1 = P[c + 1], b0 = P[(c + 3) % 4], b1 = P[c + 2];
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colors.Border, 1));
    for (int k = 1; k <= 2; ++k) {
      const QPoint from(a0.x() + k * ((a1.x() - a0.x()) / 3), a0.y() + k * ((a1.y() - a0.y()) / 3));
      const QPoint to(b0.x() + k * ((b1.x() - b0.x()) / 3), b0.y() + k * ((b1.y() - b0.y()) / 3));
      p.drawLine(from, to);
    }
  }

  drawBorder(p, Bounds, colors.Border);
}

void DrawPlanText(QPainter& p, QPoint topLeft, const QString& text, const QFont& font, const QColor& color) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setFont(font);
  p.setPen(color);
  TShapedText& shaped = shapedText(font, p.device(), text);
  if (!shaped.laidOut) {
    QTextLayout layout(text, font, p.device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    shaped.laidOut = true;
    shaped.oneLine = line.isValid() && line.textLength() == text.size();
    if (shaped.oneLine) {
      shaped.lineAscent = line.ascent();
      shaped.glyphs = layout.glyphRuns();
    }
  }
  const int ascent = QFontMetrics(font, p.device()).ascent();
  if (!shaped.oneLine) return p.drawText(topLeft + QPoint(0, ascent), text);
  const QPointF lineTop(topLeft.x(), topLeft.y() + ascent - shaped.lineAscent);
  for (const QGlyphRun& glyphs : shaped.glyphs) p.drawGlyphRun(lineTop, glyphs);
}

QRegion UniteRects(const std::vector<QRect>& rects) {
  std::vector<QRegion> parts(rects.begin(), rects.end());
  for (std::size_t step = 1; step < parts.size(); step *= 2)
    for (std::size_t i = 0; i + step < parts.size(); i += 2 * step) parts[i] += parts[i + step];
  return parts.empty() ? QRegion() : parts.front();
}

TPlanInk::TPlanInk(const TGlobalState* settings, const QPaintDevice* layer)
    : FShowNames(settings ? settings->RoomParams().VisibleRoomName : TRoomParams{}.VisibleRoomName),
      FNameFont(roomNameFont(settings ? settings->RoomParams() : TRoomParams{})),
      FPointFont(calcPointFont(settings ? settings->CalcPointParams() : TCalcPointParams{})),
      FLayer(layer),
      FNameMetrics(FNameFont, layer),
      FPointMetrics(FPointFont, layer),
      FPointSize(settings ? settings->CalcPointParams().Size : TCalcPointParams{}.Size) {}

QRect TPlanInk::Of(const TGraphicRoom& room) const { return Ink(room, false); }

QRect TPlanInk::ReachOf(const TGraphicRoom& room) const { return Ink(room, true); }

QRect TPlanInk::Ink(const TGraphicRoom& room, bool bounded) const {
  // Shaping a text is the dear part; its length times the widest character never falls short.
  const auto width = [this, bounded](const QFont& font, const QFontMetrics& metrics, const QString& text) {
    return bounded ? int(text.size()) * metrics.maxWidth() : textWidth(font, FLayer, text);
  };
  const QRect box = room.BoundsRect();
  QRect ink = box.adjusted(-kBorderReach, -kBorderReach, kBorderReach, kBorderReach);
  if (const QString name = FShowNames ? roomLabel(room) : QString(); !name.isEmpty()) {
    const int nameWidth = width(FNameFont, FNameMetrics, name);
    QRect nameInk(roomNameTopLeft(box, nameWidth, FNameMetrics.height()),
                  QSize(nameWidth + 2, FNameMetrics.height() + 2));
    // A wider text's halved offset may round one pixel the other way.
    if (bounded) nameInk.adjust(0, 0, 1, 0);
    ink |= nameInk;
  }
  for (const auto& point : room.CalcPointList()) {
    ink |= QRect(point->X - 1, point->Y - 1, FPointSize + 2, FPointSize + 2);
    ink |= QRect(QPoint(point->X + FPointSize, point->Y + FPointSize),
                 QSize(width(FPointFont, FPointMetrics, point->Name) + 2, FPointMetrics.height() + 2));
  }
  return ink;
}

QRect TPlanInk::Of(const TGraphicDoor& door) const {
  return door.BoundsRect().adjusted(-kBorderReach, -kBorderReach, kBorderReach, kBorderReach);
}

void TScale::Draw() const {
  if (!scen) return;
  QPainter p(scen);
  // Darkens the plan while the segment is being marked.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(scen->rect(), QColor(0, 0, 0, 100));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);

  const QColor red(255, 0, 0);
  auto frame = [&](QPoint at) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(red, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(
        QRect(at.x() - 3, at.y() - 3, 5, 5));  // right and lower edges at +2, as a frame to +3 exclusive
  };
  frame(Point1);
  if (inPoint1) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(red, 2));
    p.drawLine(Point1, Point2);
    frame(Point2);
  }
}

}  // namespace qx

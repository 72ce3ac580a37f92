#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <vector>

#include "settings/SettingsRecords.h"

class QPainter;

// How plan objects look: the colours chosen from the settings. The drawing itself lives in the
// objects' Draw operations (PlanRenderer.cpp) and the document's layers (PlanLayers.cpp).

namespace qx {

class TGraphicRoom;
class TGraphicDoor;
class TGlobalState;

// The stronger shade of a transparency setting: T × 1.5 rounded with halves to even, at most 255.
std::uint8_t Transp15(std::uint8_t transp);

struct TShapeColors {
  QColor Fill;
  QColor Border;
};

// A room drawn in a colour of its own instead of the settings' fill (the blocking map), with
// a line of text under its name.
struct TRoomPaint {
  QColor Fill;    // invalid: the usual fill
  QString Label;  // empty: none

  bool operator==(const TRoomPaint&) const = default;
};

// Where a line of text of `size` goes inside `box` without covering any of `taken`: `preferred`
// or the first free place one, two, ... lines below and above it by turns, then the same at
// the box's left and at its right edge; `preferred` when every place is covered.
QPoint FreeTextPlace(const QRect& box, QSize size, QPoint preferred, const std::vector<QRect>& taken);

// A fire-seat room is red whatever the settings say; the selection makes everything stronger.
TShapeColors RoomColors(const TGraphicRoom& room, const TRoomParams& params);

// Windows have their own colour; a door's colour tells how many rooms it joins.
TShapeColors DoorColors(const TGraphicDoor& door, int joinedRooms, const TDoorParams& params);

// Draws a line of text from its top left corner with the font's aliased glyphs, the same pixels
// as the painter's own drawText at the baseline; the shaped glyphs are kept for the next time.
void DrawPlanText(QPainter& p, QPoint topLeft, const QString& text, const QFont& font, const QColor& color);

// The union of many rectangles. Adding them to a region one by one costs the square of their
// number; this unites them in pairs.
QRegion UniteRects(const std::vector<QRect>& rects);

// What drawing an object covers on its layer (outline, name, calculation points with their
// labels), with the settings' fonts read once for many objects.
class TPlanInk {
 public:
  // `layer`: the surface drawn on, whose resolution sizes the text.
  TPlanInk(const TGlobalState* settings, const QPaintDevice* layer);
  QRect Of(const TGraphicRoom& room) const;
  QRect Of(const TGraphicDoor& door) const;
  // A box that holds Of(room), found without measuring any text: for passing over the rooms
  // far from a change.
  QRect ReachOf(const TGraphicRoom& room) const;

 private:
  QRect Ink(const TGraphicRoom& room, bool bounded) const;

  bool FShowNames;
  QFont FNameFont;
  QFont FPointFont;
  const QPaintDevice* FLayer;
  QFontMetrics FNameMetrics;
  QFontMetrics FPointMetrics;
  int FPointSize;
};

}  // namespace qx

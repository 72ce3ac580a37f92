#pragma once

#include <QString>

namespace qx {

// What the element dialogs hand to the document after "Принять"; every number already checked.
struct TRoomParamsEdit {
  QString Name;
  double Height = 0;
  double StartLux = 0;
  double S = 0;  // 0: computed from the outline and the scale
  double Gd = 0;
  double hr = 0;
  bool FireRoom = false;
  int activeFloorCount = 1;
  bool AutoPAvl = false;
};

// A door uses tz, a window Bottom and Tv; the other fields are left as they are.
struct TOpeningParamsEdit {
  double Height = 0;
  double Width = 0;
  double Bottom = 0;
  double Tv = 0;
  double tz = 0;
  int opened_percent = 100;
};

// A default of the calculation parameters that can be given to every existing element at once:
// the room ones to every room, the opening ones to every door and window alike.
enum class TElementDefault {
  RoomHeight,
  RoomStartLux,
  RoomGd,
  RoomHr,
  OpeningWidth,
  OpeningHeight,
  OpeningBottom,
  OpeningTz,
  OpeningTv,
};

}  // namespace qx

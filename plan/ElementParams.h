#pragma once

#include <QString>

#include "plan/EvacData.h"

namespace qx {

// How people pass a room, as the room dialog gives it; every value allowed (EvacData.h).
struct TRoomEvacEdit {
  int People = 0;
  TEvacKind EvacKind = ekRoom;
  double PathWidth = 0;     // 0: automatic
  double FlightLength = 0;  // 0: automatic
};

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
  TRoomEvacEdit Evac;
};

// A door uses tz and NoEvac, a window Bottom and Tv; the other fields are left as they are.
struct TOpeningParamsEdit {
  double Height = 0;
  double Width = 0;
  double Bottom = 0;
  double Tv = 0;
  double tz = 0;
  int opened_percent = 100;
  bool NoEvac = false;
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

#pragma once

#include <QString>

#include "results/Sweep.h"

namespace qx {

// The design fire of a sweep: among the finished scenarios, the fire that blocks a place on an
// escape route outside its own room earliest. The calculation points mark the escape routes;
// in a plan without any, every room but the fire room counts as on an escape route. Equal times
// go to the fire that blocks more places (rooms and points, within the modelled time), then to
// the lower room number.
struct TDesignFire {
  bool Found = false;  // false: no fire blocks a place on an escape route
  int FireRoom = -1;   // plan room index
  QString FireRoomName;
  double Time = 0;  // s
  TBlockingFactor Factor = bfT;
  QString PlaceName;  // the place blocked then (the first in room and CpIdx order)
  int BlockedPlaces = 0;
  bool ByRooms = false;  // the plan has no calculation points
};

TDesignFire DesignFire(const TSweepResult& sweep);

// One line: "Расчетный пожар: помещение 2 "Коридор", 12.5 с (...)", or why there is none.
QString DesignFireText(const TDesignFire& fire, int tmodel);

}  // namespace qx

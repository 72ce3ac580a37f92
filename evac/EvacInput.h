#pragma once

#include <QPointF>
#include <QString>
#include <vector>

#include "plan/EvacData.h"

namespace qx {

// The evacuation problem in plain numbers, built from the plan (EvacInputFromDocument) and
// nothing else. Coordinates stay plan pixels with the scale of the object's own floor, so a
// length is computed as √(dx² + dy²) × scale, exactly as the plan measures it.
struct TEvacRoomInput {
  QString Name;
  int People = 0;
  int Floor = 0;     // 0-based; people stand on it
  int TopFloor = 0;  // the highest floor the room spans
  TEvacKind EvacKind = ekRoom;
  double PathWidth = 0;          // m, automatic value already worked out
  double FlightLength = 0;       // m per storey, automatic value already worked out
  std::vector<QPointF> Outline;  // plan pixels
  double Scale = 0;              // metres per pixel of the room's floor
};

// A door node: an opening of type door, used for evacuation, that joins one or two rooms.
// Listed in the plan's order of openings; its place in TEvacInput::Doors is its node number.
struct TEvacDoorInput {
  int Door = 0;            // index of the opening in the plan's list of openings (its number is Door + 1)
  int Floor = 0;           // 0-based
  QPointF Centre;          // centre of the opening's bounds, plan pixels
  double Scale = 0;        // metres per pixel of the opening's floor
  double Width = 0;        // m
  std::vector<int> Rooms;  // the one or two rooms it joins, ascending; one: an exit
};

struct TEvacInput {
  TEvacParams Params;
  std::vector<TEvacRoomInput> Rooms;  // every room of the plan, in plan order
  std::vector<TEvacDoorInput> Doors;  // the door nodes, in plan order
};

}  // namespace qx

#pragma once

#include <optional>
#include <vector>

#include "evac/EvacInput.h"
#include "evac/EvacNetwork.h"

namespace qx {

// One step of a route after its start: the next leg walked from a node, or the doorway of a
// door node.
struct TEvacRouteStep {
  bool Doorway = false;
  int Node = 0;  // the doorway's door node, or the node the leg is walked from
};

// The way of one room's people: through the room to its first door, then from node to node
// along the next legs to an exit.
struct TEvacRoute {
  int Room = 0;
  int FirstDoor = 0;                  // door node
  double StartLength = 0;             // m: from the room's farthest vertex to the first door
  std::vector<TEvacRouteStep> Steps;  // the first door's doorway, then leg, [doorway], ...
  int Exit = 0;                       // door node
};

// The route of room `room`'s people; none when no door of the room on its floor leads out.
std::optional<TEvacRoute> RouteOfRoom(const TEvacInput& input, const TEvacNetwork& net, int room);

}  // namespace qx

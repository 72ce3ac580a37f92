#include "evac/EvacRoutes.h"

#include <algorithm>

namespace qx {
namespace {

// The farthest a person of the room stands from the door: the largest distance of a vertex of
// the room's outline to the door's centre.
double StartLength(const TEvacRoomInput& room, const QPointF& door) {
  double longest = 0;
  for (const QPointF& vertex : room.Outline)
    longest = std::max(longest, PlanDistance(vertex, door, room.Scale));
  return longest;
}

}  // namespace

std::optional<TEvacRoute> RouteOfRoom(const TEvacInput& input, const TEvacNetwork& net, int room) {
  const TEvacRoomInput& r = input.Rooms[room];
  std::optional<TEvacRoute> route;
  double best = 0;
  // Door nodes in node order, so of equal ways the lower node number stays.
  for (int d : net.RoomDoors[room]) {
    if (input.Doors[d].Floor != r.Floor || !net.Distance[d]) continue;
    const double start = StartLength(r, input.Doors[d].Centre);
    const double way = start + *net.Distance[d];
    if (route && !(way < best)) continue;
    best = way;
    route = TEvacRoute{room, d, start, {}, d};
  }
  if (!route) return std::nullopt;

  int node = route->FirstDoor;
  route->Steps.push_back({true, node});
  while (!net.Nodes[node].IsExit) {
    route->Steps.push_back({false, node});
    node = net.NextNode(node);
    if (net.Nodes[node].Door) route->Steps.push_back({true, node});
  }
  route->Exit = node;
  return route;
}

}  // namespace qx

/*
 * Turns the rooms and doors of an evacuation problem into a graph and finds the shortest walked
 * way from its nodes to an exit. Doors and stair landings become nodes, and ways through a room
 * become legs with a length in metres. The three steps must run in this order: legs refer to nodes
 * by index, and the search reads the finished lists. Route building later follows the next legs,
 * and the flow calculation walks the settling order backwards.
 */
#include "evac/EvacNetwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace qx {
namespace {

// A stair room on a single floor gets no landings; its doors are joined directly, as in an
// ordinary room.
bool HasLandings(const TEvacRoomInput& room) {
  return room.EvacKind == ekStair && room.TopFloor > room.Floor;
}

void AddNodes(const TEvacInput& input, TEvacNetwork& net, std::vector<int>& firstLanding) {
  const int doorCount = int(input.Doors.size());
  for (int d = 0; d < doorCount; ++d) {
    const TEvacDoorInput& door = input.Doors[d];
    // Doors go in before any landing, so index d is both the door's place in the input and its
    // node number. AddLegs and RouteOfRoom use it as both.
    net.Nodes.push_back({d, -1, door.Floor, door.Rooms.size() == 1});
    for (int room : door.Rooms) net.RoomDoors[room].push_back(d);
  }
  for (int r = 0; r < int(input.Rooms.size()); ++r) {
    const TEvacRoomInput& room = input.Rooms[r];
    if (!HasLandings(room)) continue;
    // The landing on floor f is node firstLanding[r] + f - room.Floor. A stair over floors 1 to 3
    // whose first landing is node 10 has nodes 10, 11 and 12.
    firstLanding[r] = int(net.Nodes.size());
    for (int f = room.Floor; f <= room.TopFloor; ++f) net.Nodes.push_back({std::nullopt, r, f, false});
  }
}

void AddLegs(const TEvacInput& input, TEvacNetwork& net, const std::vector<int>& firstLanding) {
  for (int r = 0; r < int(input.Rooms.size()); ++r) {
    const TEvacRoomInput& room = input.Rooms[r];
    const std::vector<int>& doors = net.RoomDoors[r];
    if (HasLandings(room)) {
      for (int d : doors) {
        const int floor = input.Doors[d].Floor;
        // Without this test the sum below would point at another room's landing or past the nodes.
        if (floor < room.Floor || floor > room.TopFloor) continue;  // no landing to reach
        net.Legs.push_back({d, firstLanding[r] + floor - room.Floor, r, 0.0, room.PathWidth, false});
      }
      for (int f = room.Floor; f < room.TopFloor; ++f) {
        const int lower = firstLanding[r] + f - room.Floor;
        // From must be the lower landing: the flow calculation takes a flight as going down when
        // it is walked from To.
        net.Legs.push_back({lower, lower + 1, r, room.FlightLength, room.PathWidth, true});
      }
      continue;
    }
    for (std::size_t i = 0; i < doors.size(); ++i) {
      const TEvacDoorInput& a = input.Doors[doors[i]];
      for (std::size_t j = i + 1; j < doors.size(); ++j) {
        const TEvacDoorInput& b = input.Doors[doors[j]];
        // Plan pixels of two floors have no common distance, so such doors get no direct leg.
        if (a.Floor != b.Floor) continue;
        net.Legs.push_back(
            {doors[i], doors[j], r, PlanDistance(a.Centre, b.Centre, a.Scale), room.PathWidth, false});
      }
    }
  }
}

// Dijkstra from every exit at once. Nodes settle in order of (distance, node number); a settled
// node relaxes its legs in order of (other node, leg's room), and only a strictly shorter way
// replaces a node's distance and next leg, so equal ways keep the first one found.
void FindWaysOut(TEvacNetwork& net) {
  const int nodeCount = int(net.Nodes.size());
  std::vector<std::vector<int>> legsOf(nodeCount);
  for (int leg = 0; leg < int(net.Legs.size()); ++leg) {
    legsOf[net.Legs[leg].From].push_back(leg);
    legsOf[net.Legs[leg].To].push_back(leg);
  }
  for (int n = 0; n < nodeCount; ++n) {
    std::sort(legsOf[n].begin(), legsOf[n].end(), [&](int a, int b) {
      const TEvacLeg& la = net.Legs[a];
      const TEvacLeg& lb = net.Legs[b];
      return std::pair(la.Other(n), la.Room) < std::pair(lb.Other(n), lb.Room);
    });
  }

  // Nodes the search never reaches keep no distance, and stay out of SettleOrder too.
  net.Distance.assign(nodeCount, std::nullopt);
  net.NextLeg.assign(nodeCount, std::nullopt);
  using TQueued = std::pair<double, int>;
  std::priority_queue<TQueued, std::vector<TQueued>, std::greater<>> queue;
  for (int n = 0; n < nodeCount; ++n) {
    if (!net.Nodes[n].IsExit) continue;
    net.Distance[n] = 0.0;
    queue.push({0.0, n});
  }
  std::vector<bool> settled(nodeCount, false);
  while (!queue.empty()) {
    const auto [distance, m] = queue.top();
    queue.pop();
    if (settled[m]) continue;  // a longer way found before the shortest
    settled[m] = true;
    net.SettleOrder.push_back(m);
    for (int leg : legsOf[m]) {
      const int other = net.Legs[leg].Other(m);
      if (settled[other]) continue;
      const double way = distance + net.Legs[leg].Length;
      if (net.Distance[other] && !(way < *net.Distance[other])) continue;
      net.Distance[other] = way;
      // The search runs outwards from the exits, so the leg that reached a node is also the one
      // its people walk first. The node at its other end is already settled, which gives
      // SettleOrder its promise.
      net.NextLeg[other] = leg;
      // A queued entry can't be shortened in place, so the node is queued again and the older
      // entry is skipped when it comes up.
      queue.push({way, other});
    }
  }
}

}  // namespace

double PlanDistance(const QPointF& a, const QPointF& b, double scale) {
  // With dx 30, dy 40 and a scale of 0.1 the result is 50 × 0.1 = 5 m. Both points must lie on
  // floors of that scale.
  const double dx = a.x() - b.x();
  const double dy = a.y() - b.y();
  return std::sqrt(dx * dx + dy * dy) * scale;
}

TEvacNetwork BuildEvacNetwork(const TEvacInput& input) {
  TEvacNetwork net;
  net.RoomDoors.resize(input.Rooms.size());
  std::vector<int> firstLanding(input.Rooms.size(), -1);
  AddNodes(input, net, firstLanding);
  AddLegs(input, net, firstLanding);
  FindWaysOut(net);
  return net;
}

}  // namespace qx

#pragma once

#include <QPointF>
#include <vector>

namespace qx {

struct TEvacInput;
struct TEvacResult;
struct TEvacRoomResult;

// One storey's stretch of a route as it is drawn on the plan: the points people pass on that
// floor, in plan pixels of the floor.
struct TEvacRouteStretch {
  int Floor = 0;  // 0-based
  std::vector<QPointF> Points;

  friend bool operator==(const TEvacRouteStretch&, const TEvacRouteStretch&) = default;
};

// The route of a room with people (an entry of `result.Rooms`) for the plan's pictures: from the
// room's outline vertex farthest from its first door (where the start segment is measured from)
// through the centres of the doors it passes to the exit's centre, one stretch per storey in
// route order; a stair landing is drawn at the centre of its stair room's outline, where a
// stretch ends before a flight and the next storey's begins. Empty for a room without a route.
// The report's pictures and the window's panel draw the same points.
std::vector<TEvacRouteStretch> EvacRoutePath(const TEvacInput& input, const TEvacResult& result,
                                             const TEvacRoomResult& room);

}  // namespace qx

/*
 * Converts the segments of one room's route into points to draw, grouped by storey. Each segment
 * is resolved to door centres, a stair's centre or an outline vertex, and the builder opens a new
 * stretch when the floor changes. The input must be the one the result was computed from, as
 * segments hold its room indices and opening numbers.
 */
#include "evac/EvacRoutePath.h"

#include <QPolygonF>
#include <stdexcept>
#include <string>

#include "evac/EvacNetwork.h"
#include "evac/EvacResult.h"

namespace qx {
namespace {

// Opening numbers have gaps among the door nodes, so the door is searched for rather than indexed:
// if the plan's first two openings are not door nodes, number 3 is Doors[0].
const TEvacDoorInput& DoorOfNumber(const TEvacInput& input, int number) {
  for (const TEvacDoorInput& door : input.Doors)
    if (door.Door + 1 == number) return door;
  throw std::out_of_range("evac/EvacRoutePath: no door node of opening " + std::to_string(number));
}

// As the start segment's length is measured: the first vertex of the largest distance.
QPointF FarthestVertex(const TEvacRoomInput& room, const QPointF& door) {
  QPointF farthest = door;
  // Starting below zero lets the first vertex win even at distance 0; only an empty outline
  // returns the door itself.
  double longest = -1;
  for (const QPointF& vertex : room.Outline) {
    const double distance = PlanDistance(vertex, door, room.Scale);
    if (distance > longest) {
      longest = distance;
      farthest = vertex;
    }
  }
  return farthest;
}

// One point serves the stair on all its floors.
QPointF LandingPoint(const TEvacRoomInput& stair) {
  return QPolygonF(QList<QPointF>(stair.Outline.begin(), stair.Outline.end())).boundingRect().center();
}

class TPathBuilder {
 public:
  void Add(int floor, const QPointF& point) {
    // Only the latest stretch is compared, so a route over floors 1, 0 and 1 again gives three
    // stretches, in walking order.
    if (FStretches.empty() || FStretches.back().Floor != floor) FStretches.push_back({floor, {}});
    std::vector<QPointF>& points = FStretches.back().Points;
    // The start segment and the doorway after it both add the same door centre; the repeat is
    // dropped here.
    if (points.empty() || points.back() != point) points.push_back(point);
  }
  std::vector<TEvacRouteStretch> Take() { return std::move(FStretches); }

 private:
  std::vector<TEvacRouteStretch> FStretches;
};

}  // namespace

std::vector<TEvacRouteStretch> EvacRoutePath(const TEvacInput& input, const TEvacResult& result,
                                             const TEvacRoomResult& room) {
  if (!room.ExitDoor) return {};
  TPathBuilder path;
  const auto addDoor = [&](int number) {
    const TEvacDoorInput& door = DoorOfNumber(input, number);
    path.Add(door.Floor, door.Centre);
  };
  for (int s : room.Segments) {
    const TEvacSegment& segment = result.Segments[std::size_t(s)];
    switch (segment.Kind) {
      case TEvacSegmentKind::Start: {
        const TEvacRoomInput& start = input.Rooms[std::size_t(*segment.Room)];
        path.Add(start.Floor, FarthestVertex(start, DoorOfNumber(input, *segment.ToDoor).Centre));
        addDoor(*segment.ToDoor);
        break;
      }
      case TEvacSegmentKind::Doorway:
        addDoor(*segment.Door);
        break;
      case TEvacSegmentKind::Leg:
        // A leg adds only its far end, since its near end is already the last point. ToLanding is
        // a floor, not a node: a flight from floor 1 to 0 adds the stair's centre under floor 0
        // and so opens a new stretch.
        if (segment.ToDoor)
          addDoor(*segment.ToDoor);
        else
          path.Add(*segment.ToLanding, LandingPoint(input.Rooms[std::size_t(*segment.Room)]));
        break;
    }
  }
  return path.Take();
}

}  // namespace qx

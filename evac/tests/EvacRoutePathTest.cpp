#include <gtest/gtest.h>

#include <algorithm>

#include "evac/EvacNetwork.h"
#include "evac/EvacResult.h"
#include "evac/EvacRoutePath.h"
#include "evac/tests/EvacInputs.h"
#include "testsupport/QtPrinters.h"

namespace qx {

void PrintTo(const TEvacRouteStretch& s, std::ostream* os) {
  *os << "floor " << s.Floor << ":";
  for (const QPointF& p : s.Points) *os << " (" << p.x() << ", " << p.y() << ")";
}

namespace {

using evac_test::TwoOfficesAndCorridor;

using TStretches = std::vector<TEvacRouteStretch>;

// Every door the model lists for the route, in route order, is a point of the path on the
// door's floor, in the same order; the path ends at the exit.
void ExpectPassesTheDoorsOfTheModel(const TEvacInput& input, const TEvacResult& result,
                                    const TEvacRoomResult& room) {
  const TStretches path = EvacRoutePath(input, result, room);
  ASSERT_FALSE(path.empty());
  std::vector<std::pair<int, QPointF>> points;
  for (const TEvacRouteStretch& s : path)
    for (const QPointF& p : s.Points) points.emplace_back(s.Floor, p);
  std::size_t at = 0;
  for (int s : room.Segments) {
    const TEvacSegment& seg = result.Segments[std::size_t(s)];
    if (!seg.Door) continue;
    const TEvacDoorInput& door =
        input.Doors[std::size_t(std::find_if(input.Doors.begin(), input.Doors.end(),
                                             [&](const auto& d) { return d.Door + 1 == *seg.Door; }) -
                                input.Doors.begin())];
    while (at < points.size() && points[at] != std::pair(door.Floor, door.Centre)) ++at;
    ASSERT_LT(at, points.size()) << "door " << *seg.Door << " of room " << room.Room;
  }
  const TEvacDoorInput& exit = *std::find_if(input.Doors.begin(), input.Doors.end(),
                                             [&](const auto& d) { return d.Door + 1 == *room.ExitDoor; });
  EXPECT_EQ(points.back(), std::pair(exit.Floor, exit.Centre));
  // The first point is where the start segment is measured from.
  const TEvacSegment& start = result.Segments[std::size_t(room.Segments.front())];
  const TEvacRoomInput& r = input.Rooms[std::size_t(room.Room)];
  EXPECT_EQ(path.front().Floor, r.Floor);
  EXPECT_DOUBLE_EQ(PlanDistance(path.front().Points.front(), points[1].second, r.Scale), start.Length);
}

TEST(EvacRoutePath, OneStoreyFromTheFarthestCornerThroughTheDoorCentresToTheExit) {
  const TEvacInput input = TwoOfficesAndCorridor(10, 20);
  const TEvacResult result = ComputeEvacuation(input);
  ASSERT_EQ(result.Rooms.size(), 2u);
  // Office 1 (0..4, 2..6): its farthest corners from door 1 at (2, 2) are (4, 6) and (0, 6); the first in its
  // outline.
  EXPECT_EQ(EvacRoutePath(input, result, result.Rooms[0]), (TStretches{{0, {{4, 6}, {2, 2}, {20, 1}}}}));
  // Office 2 (10..14, 2..6) to door 2 at (12, 2): (14, 6); then straight along the corridor to the exit.
  EXPECT_EQ(EvacRoutePath(input, result, result.Rooms[1]), (TStretches{{0, {{14, 6}, {12, 2}, {20, 1}}}}));
  for (const TEvacRoomResult& room : result.Rooms) ExpectPassesTheDoorsOfTheModel(input, result, room);
}

TEST(EvacRoutePath, AStairRoomEndsAStoreysStretchAtItsLandingAndStartsTheNext) {
  const TEvacInput input = evac_test::StairBetweenBasementAndOffice();
  const TEvacResult result = ComputeEvacuation(input);
  ASSERT_EQ(result.Rooms.size(), 2u);
  const QPointF landing(1.5, 3);
  // Up from the basement: door 1, the landing, then on the first floor to the exit, door 2.
  EXPECT_EQ(EvacRoutePath(input, result, result.Rooms[0]),
            (TStretches{{0, {{23, 0}, {3, 0.5}, landing}}, {1, {landing, {0, 3}}}}));
  // Down from the second floor through the same landing.
  EXPECT_EQ(EvacRoutePath(input, result, result.Rooms[1]),
            (TStretches{{2, {{46, 0}, {6, 1}, landing}}, {1, {landing, {0, 3}}}}));
  for (const TEvacRoomResult& room : result.Rooms) ExpectPassesTheDoorsOfTheModel(input, result, room);
}

TEST(EvacRoutePath, ARoomWithoutARouteHasNoPath) {
  TEvacInput input = TwoOfficesAndCorridor(10, 0);
  input.Doors.pop_back();  // no exit
  const TEvacResult result = ComputeEvacuation(input);
  ASSERT_EQ(result.Rooms.size(), 1u);
  ASSERT_FALSE(result.Rooms[0].ExitDoor);
  EXPECT_TRUE(EvacRoutePath(input, result, result.Rooms[0]).empty());
}

}  // namespace
}  // namespace qx

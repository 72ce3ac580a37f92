#include <gtest/gtest.h>

#include <cmath>

#include "evac/EvacNetwork.h"
#include "evac/EvacResult.h"
#include "evac/tests/EvacInputs.h"

namespace qx {
namespace {

using evac_test::DoorAt;
using evac_test::RectRoom;
using evac_test::TwoOfficesAndCorridor;

// Rooms whose doors lead nowhere, or lead out only on another floor, have no route; rooms with
// nobody in them are not listed.
TEST(EvacRoutes, NoWayOutMeansNoRoute) {
  TEvacInput input;
  input.Rooms = {RectRoom("Склад", 0, 0, 4, 4, 5), RectRoom("Подсобка", 4, 0, 8, 4, 0),
                 RectRoom("Зал", 20, 0, 30, 4, 7)};
  input.Rooms[2].TopFloor = 1;  // spans two floors, its only exit on the upper one
  input.Doors = {DoorAt(0, 4, 2, 1, {0, 1}), DoorAt(1, 30, 2, 1, {2}, 1)};
  const TEvacResult result = ComputeEvacuation(input);
  ASSERT_EQ(result.Rooms.size(), 2u);
  for (const TEvacRoomResult& room : result.Rooms) {
    EXPECT_EQ(room.ExitDoor, std::nullopt) << room.Room;
    EXPECT_EQ(room.EvacuationTime, std::nullopt);
    EXPECT_EQ(room.CongestionTime, std::nullopt);
    EXPECT_TRUE(room.Segments.empty());
    EXPECT_TRUE(room.Passes.empty());
  }
  EXPECT_EQ(result.Rooms[0].Room, 0);
  EXPECT_EQ(result.Rooms[1].Room, 2);
  EXPECT_TRUE(result.Segments.empty());

  // A room without a route takes no part in the flows of the others.
  TEvacInput withExit = input;
  withExit.Rooms.push_back(RectRoom("Холл", 8, 0, 12, 4, 3));
  withExit.Doors.push_back(DoorAt(2, 12, 2, 1, {3}));
  const TEvacResult other = ComputeEvacuation(withExit);
  ASSERT_EQ(other.Rooms.size(), 3u);
  EXPECT_EQ(other.Rooms[2].ExitDoor, 3);
  EXPECT_EQ(other.Segments.size(), 2u);
  EXPECT_EQ(other.Segments[1].People, 3);
}

// Three storeys joined by a stair room "ЛК" (floors 0..2, flight 5.5 m, 2 m wide) with its
// exit on floor 1. The upper floor has scale 0.5, so its lengths are halved.
//   door 1 (node 0) floor 0, basement "Подвал" ↔ ЛК; door 2 (node 1) floor 1, exit of ЛК;
//   door 3 (node 2) floor 2, "Офис" ↔ ЛК; landings of ЛК: floor 0 node 3, 1 node 4, 2 node 5.
// One person per room on a 20 m long way 1 m wide: D = 0.1 / 20 < 0.01, so q = 1 and the flight
// takes q = 1 × 1 / 2, below the first column's q (1 down, 0.6 up): its speed, 100 down and 60 up.
TEST(EvacRoutes, StairRoomJoinsStoreys) {
  const TEvacInput input = evac_test::StairBetweenBasementAndOffice();
  const TEvacResult result = ComputeEvacuation(input);
  ASSERT_EQ(result.Rooms.size(), 2u);
  const TEvacRoomResult& basement = result.Rooms[0];
  const TEvacRoomResult& office = result.Rooms[1];
  EXPECT_EQ(basement.ExitDoor, 2);
  EXPECT_EQ(office.ExitDoor, 2);

  // start, doorway 1, door 1 → landing 0, flight up, landing 1 → door 2, doorway 2
  ASSERT_EQ(basement.Segments, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  const TEvacSegment& up = result.Segments[3];
  EXPECT_EQ(up.Type, TEvacPathType::StairsUp);
  EXPECT_EQ(up.Room, 1);
  EXPECT_EQ(up.FromLanding, 0);
  EXPECT_EQ(up.ToLanding, 1);
  EXPECT_EQ(up.Door, std::nullopt);
  EXPECT_EQ(up.Length, 5.5);
  EXPECT_EQ(up.Width, 2);
  EXPECT_EQ(up.Speed, 60);
  EXPECT_EQ(up.Time, 5.5 / 60 * 60);
  const TEvacSegment& toLanding = result.Segments[2];
  EXPECT_EQ(toLanding.Type, TEvacPathType::Horizontal);
  EXPECT_EQ(toLanding.FromDoor, 1);
  EXPECT_EQ(toLanding.ToLanding, 0);
  EXPECT_EQ(toLanding.Length, 0);
  EXPECT_EQ(toLanding.Time, 0);
  EXPECT_EQ(result.Segments[4].FromLanding, 1);
  EXPECT_EQ(result.Segments[4].ToDoor, 2);

  // start, doorway 3, door 3 → landing 2, flight down, the shared landing 1 → door 2, doorway 2
  ASSERT_EQ(office.Segments, (std::vector<int>{6, 7, 8, 9, 4, 5}));
  const TEvacSegment& officeStart = result.Segments[6];
  EXPECT_EQ(officeStart.Length, std::sqrt(40.0 * 40 + 1) * 0.5);  // to (46, 0) or (46, 2)
  EXPECT_EQ(officeStart.Width, 1);
  const TEvacSegment& down = result.Segments[9];
  EXPECT_EQ(down.Type, TEvacPathType::StairsDown);
  EXPECT_EQ(down.FromLanding, 2);
  EXPECT_EQ(down.ToLanding, 1);
  EXPECT_EQ(down.Speed, 100);
  EXPECT_EQ(down.Time, 5.5 / 100 * 60);
  EXPECT_EQ(result.Segments[4].People, 2);
  EXPECT_EQ(result.Segments[5].People, 2);

  // One pass of the stair room however many of its legs the route walks.
  ASSERT_EQ(office.Passes.size(), 2u);
  EXPECT_EQ(office.Passes[0].Room, 2);
  EXPECT_EQ(office.Passes[1].Room, 1);
  EXPECT_EQ(office.Passes[1].LeaveTime, *office.EvacuationTime);
}

// Two doors between the same two rooms: a leg through each room joins them.
TEST(EvacRoutes, TwoDoorsBetweenTwoRoomsHaveALegThroughEach) {
  TEvacInput input;
  input.Rooms = {RectRoom("Коридор", 0, 0, 10, 2, 0), RectRoom("Офис", 0, 2, 10, 6, 8)};
  input.Doors = {DoorAt(0, 2, 2, 1, {0, 1}), DoorAt(1, 8, 2, 1, {0, 1}), DoorAt(2, 0, 1, 1, {0})};
  const TEvacNetwork net = BuildEvacNetwork(input);
  int between = 0;
  for (const TEvacLeg& leg : net.Legs) {
    if (std::min(leg.From, leg.To) != 0 || std::max(leg.From, leg.To) != 1) continue;
    EXPECT_EQ(leg.Room, between) << "one leg through each room, in room order";
    EXPECT_EQ(leg.Length, 6);
    EXPECT_EQ(leg.Width, between == 0 ? 2 : 4);
    ++between;
  }
  EXPECT_EQ(between, 2);
  // The office takes the door with the least start length plus way out:
  //   door 1: √(8² + 4²) + √(2² + 1²); door 2: √(8² + 4²) + √(8² + 1²)
  const TEvacResult result = ComputeEvacuation(input);
  EXPECT_EQ(result.Segments[result.Rooms[0].Segments[0]].Door, 1);
}

// Equal ways are settled by node number: between two doors of equal start length and distance,
// the lower node; a node equally far from two exits leads to the exit that settled first.
TEST(EvacRoutes, TiesGoToTheLowerNodeNumber) {
  // The x of the exit a room's people reach.
  const auto exitX = [](const TEvacInput& input) {
    const TEvacResult result = ComputeEvacuation(input);
    return input.Doors[*result.Rooms[0].ExitDoor - 1].Centre.x();
  };
  // Doors numbered in the order given.
  const auto numbered = [](std::vector<TEvacDoorInput> doors) {
    for (int i = 0; i < int(doors.size()); ++i) doors[i].Door = i;
    return doors;
  };
  for (const bool westFirst : {true, false}) {
    SCOPED_TRACE(westFirst ? "west exit listed first" : "east exit listed first");
    // A hall 10 × 4 with exits in the middle of both short walls.
    TEvacInput hall;
    hall.Rooms = {RectRoom("Зал", 0, 0, 10, 4, 20)};
    const TEvacDoorInput west = DoorAt(0, 0, 2, 1, {0}), east = DoorAt(0, 10, 2, 1, {0});
    hall.Doors = numbered(westFirst ? std::vector{west, east} : std::vector{east, west});
    EXPECT_EQ(exitX(hall), westFirst ? 0 : 10);

    // An office door in the middle of a corridor with exits at both ends: the exits are nodes 0
    // and 1, the office door node 2.
    TEvacInput corridor;
    corridor.Rooms = {RectRoom("Коридор", 0, 0, 20, 2, 0), RectRoom("Офис", 8, 2, 12, 6, 4)};
    const TEvacDoorInput westEnd = DoorAt(0, 0, 1, 1, {0}), eastEnd = DoorAt(0, 20, 1, 1, {0});
    std::vector<TEvacDoorInput> doors =
        westFirst ? std::vector{westEnd, eastEnd} : std::vector{eastEnd, westEnd};
    doors.push_back(DoorAt(0, 10, 2, 1, {0, 1}));
    corridor.Doors = numbered(doors);
    EXPECT_EQ(exitX(corridor), westFirst ? 0 : 20);
  }
}

// A way as long as the shortest one does not replace it: exits 2 m and 8 m away along one line,
// and a door 6 m past the nearer one keeps its direct leg to the farther exit.
TEST(EvacRoutes, OnlyAStrictlyShorterWayReplacesTheFirst) {
  TEvacInput input;
  input.Rooms = {RectRoom("Коридор", 0, 0, 10, 4, 0)};
  // node 0: the exit at (0, 2); node 1 at (2, 2) and node 2 at (8, 2) lead into other rooms
  input.Rooms.push_back(RectRoom("А", 0, 4, 4, 8, 0));
  input.Rooms.push_back(RectRoom("Б", 6, 4, 10, 8, 0));
  input.Doors = {DoorAt(0, 0, 2, 1, {0}), DoorAt(1, 2, 2, 1, {0, 1}), DoorAt(2, 8, 2, 1, {0, 2})};
  const TEvacNetwork net = BuildEvacNetwork(input);
  ASSERT_TRUE(net.Distance[2]);
  EXPECT_EQ(*net.Distance[2], 8);
  EXPECT_EQ(net.NextNode(2), 0);
  EXPECT_EQ(net.NextNode(1), 0);
  EXPECT_EQ(net.NextLeg[0], std::nullopt);
}

// The automatic way has been worked out with each room's own floor scale; the start length and
// the legs use the scale of the floor they stand on.
TEST(EvacRoutes, EachFloorHasItsOwnScale) {
  TEvacInput input;
  input.Rooms = {RectRoom("Зал 1", 0, 0, 10, 4, 10, 0, 1), RectRoom("Зал 2", 0, 0, 10, 4, 10, 1, 0.25)};
  input.Doors = {DoorAt(0, 10, 2, 1, {0}, 0, 1), DoorAt(1, 10, 2, 1, {1}, 1, 0.25)};
  const TEvacResult result = ComputeEvacuation(input);
  ASSERT_EQ(result.Segments.size(), 4u);
  EXPECT_EQ(result.Segments[0].Length, std::sqrt(104.0));
  EXPECT_EQ(result.Segments[2].Length, std::sqrt(104.0) * 0.25);
  EXPECT_EQ(result.Segments[2].Width, 1);
}

}  // namespace
}  // namespace qx

#pragma once

#include <algorithm>
#include <vector>

#include "evac/EvacInput.h"

namespace qx::evac_test {

// A rectangular room from (x0, y0) to (x1, y1) in plan pixels; its way is as wide as its shorter
// side, as the plan works it out.
inline TEvacRoomInput RectRoom(const char* name, double x0, double y0, double x1, double y1, int people,
                               int floor = 0, double scale = 1) {
  TEvacRoomInput room;
  room.Name = QString::fromUtf8(name);
  room.People = people;
  room.Floor = room.TopFloor = floor;
  room.Outline = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  room.Scale = scale;
  room.PathWidth = std::min(x1 - x0, y1 - y0) * scale;
  return room;
}

inline TEvacDoorInput DoorAt(int opening, double x, double y, double width, std::vector<int> rooms,
                             int floor = 0, double scale = 1) {
  return {opening, floor, {x, y}, scale, width, std::move(rooms)};
}

// An office of 4 × 4 m north of a corridor 20 × 2 m whose east end is the exit: the plan of
// several tests.
//   room 0 "Офис 1" (0..4, 2..6), room 1 "Офис 2" (10..14, 2..6), room 2 "Коридор" (0..20, 0..2)
//   door 1 (node 0) at (2, 2) between office 1 and the corridor, 1.2 m
//   door 2 (node 1) at (12, 2) between office 2 and the corridor, 1.2 m
//   door 3 (node 2) at (20, 1), the corridor's exit, 1.2 m
inline TEvacInput TwoOfficesAndCorridor(int people1, int people2) {
  TEvacInput input;
  input.Rooms = {RectRoom("Офис 1", 0, 2, 4, 6, people1), RectRoom("Офис 2", 10, 2, 14, 6, people2),
                 RectRoom("Коридор", 0, 0, 20, 2, 0)};
  input.Doors = {DoorAt(0, 2, 2, 1.2, {0, 2}), DoorAt(1, 12, 2, 1.2, {1, 2}), DoorAt(2, 20, 1, 1.2, {2})};
  return input;
}

// A stair room "ЛК" (0..3, 0..6) through floors 0..2, way 2 m wide, flights of 5.5 m; a basement
// on floor 0 (one person, door node 0 into the stairs at (3, 0.5)), the stairs' exit on floor 1
// (node 1 at (0, 3)), an office on floor 2 at a scale of 0.5 (one person, node 2 at (6, 1)).
// The basement's people walk up one flight, the office's down one.
inline TEvacInput StairBetweenBasementAndOffice() {
  TEvacInput input;
  TEvacRoomInput stair = RectRoom("ЛК", 0, 0, 3, 6, 0);
  stair.EvacKind = ekStair;
  stair.TopFloor = 2;
  stair.PathWidth = 2;
  stair.FlightLength = 5.5;
  input.Rooms = {RectRoom("Подвал", 3, 0, 23, 1, 1, 0), stair, RectRoom("Офис", 6, 0, 46, 2, 1, 2, 0.5)};
  input.Doors = {DoorAt(0, 3, 0.5, 1, {0, 1}, 0), DoorAt(1, 0, 3, 1, {1}, 1),
                 DoorAt(2, 6, 1, 1, {1, 2}, 2, 0.5)};
  return input;
}

}  // namespace qx::evac_test

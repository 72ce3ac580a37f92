#pragma once

#include <optional>
#include <vector>

#include "evac/EvacFlowTable.h"
#include "evac/EvacInput.h"

namespace qx {

enum class TEvacSegmentKind { Start, Leg, Doorway };

// One part of the routes, shared by every route that passes it. Rooms are indices into
// TEvacInput::Rooms, doors are opening numbers (the opening's index in the plan + 1), floors are
// 0-based; times in seconds.
struct TEvacSegment {
  TEvacSegmentKind Kind = TEvacSegmentKind::Start;
  TEvacPathType Type = TEvacPathType::Horizontal;
  std::optional<int> Room;  // the room walked through; none for a doorway
  std::optional<int> Door;  // a doorway's door; a start segment's or leg's end door
  std::optional<int> FromDoor, FromLanding, ToDoor, ToLanding;  // a leg's ends; a start's door
  double Length = 0;                                            // m; a doorway 0
  double Width = 0;                                             // m
  long long People = 0;                                         // of every route that passes it
  std::optional<double> Density;                                // m²/m², start segments only
  double Intensity = 0;                                         // m/min: the start's, or the arriving one
  std::optional<double> Speed;                                  // m/min; none for a doorway
  bool Congested = false;
  double Time = 0;
  double Delay = 0;
  double CongestionTime = 0;
};

// The room a route passes and when its people have left it, from the start of the fire, s.
struct TEvacPass {
  int Room = 0;
  double LeaveTime = 0;
};

// A room with people and its route; the optional values are none when it has no route.
struct TEvacRoomResult {
  int Room = 0;
  int People = 0;
  std::optional<int> ExitDoor;
  std::optional<double> EvacuationTime;  // s, from the start of the evacuation
  std::optional<double> CongestionTime;  // s, the route's longest congestion
  std::vector<int> Segments;             // indices into TEvacResult::Segments, in route order
  std::vector<TEvacPass> Passes;         // in route order
};

struct TEvacResult {
  std::vector<TEvacRoomResult> Rooms;  // every room with people, in room order
  std::vector<TEvacSegment> Segments;  // each once, in the order the routes first list them
};

// The routes of every room's people and their times. They do not depend on a fire, so one
// result serves the check against any number of runs.
TEvacResult ComputeEvacuation(const TEvacInput& input);

}  // namespace qx

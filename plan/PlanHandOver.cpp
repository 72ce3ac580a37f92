#include "plan/PlanHandOver.h"

#include "engine/Proem.h"
#include "plan/PlanData.h"
#include "plan/PointInPolygon.h"
#include "plan/RoomBoxes.h"

namespace qx {

namespace {

// The rooms among `candidates` (in increasing order, a superset of those whose box meets the
// opening's) that hold a vertex of the opening on its floor; at most four are told.
template <class Candidates>
TConnectingRooms connectingRooms(const std::vector<std::unique_ptr<TGraphicRoom>>& rooms,
                                 const TGraphicDoor& door, const Candidates& candidates) {
  TConnectingRooms result;
  for (const std::size_t j : candidates) {
    const TGraphicRoom& room = *rooms[j];
    if (!(room.Floor() <= door.Floor() && door.Floor() <= room.GetTopFloor())) continue;
    for (const QPoint& vertex : door.Bounds) {
      if (PointInPolygon(vertex, room.Bounds)) {
        if (result.empty() || result.back() != int(j)) result.push_back(int(j));
        break;
      }
    }
    if (result.size() > 3) break;
  }
  return result;
}

}  // namespace

TConnectingRooms TPlanHandOver::GetConnectingRooms(const TGraphicDoor& door) const {
  return GetConnectingRooms(door, TRoomBoxes(FData.Rooms));
}

TConnectingRooms TPlanHandOver::GetConnectingRooms(const TGraphicDoor& door,
                                                   const TRoomBoxes& roomBoxes) const {
  // A room whose box the opening's box misses holds none of its vertices.
  return connectingRooms(FData.Rooms, door, roomBoxes.Meeting(door.BoundsRect()));
}

void TPlanHandOver::RoomToQalvex(TEngineInput& input) const {
  for (std::size_t i = 0; i < FData.Rooms.size(); ++i) {
    const TGraphicRoom& room = *FData.Rooms[i];
    TCalcPointInputList points;
    for (const auto& point : room.CalcPointList()) points.push_back({point->Name, point->Hr});
    // Named fields: a field added to the input in between cannot shift the others.
    input.Rooms.push_back({.S = room.GetS(),
                           .P = room.CalcP(),
                           .Height = room.Height,
                           .Lux = room.StartLux,
                           .Gd = room.Gd,
                           .hr = room.hr,
                           .Name = FData.GetRoomName(int(i)),
                           .Floor = room.Floor(),
                           .AutoPAvl = room.AutoPAvl,
                           .IsOchag = int(i) == input.FireRoom,
                           .CalcPoints = std::move(points)});
  }
}

void TPlanHandOver::DoorToQalvex(TEngineInput& input) const {
  const TRoomBoxes roomBoxes(FData.Rooms);
  for (const auto& doorPtr : FData.Doors) {
    const TGraphicDoor& door = *doorPtr;
    const TConnectingRooms joined = GetConnectingRooms(door, roomBoxes);
    if (joined.empty()) continue;
    auto add = [&](int from, int to) {
      const TGraphicRoom& room = *FData.Rooms[std::size_t(from)];
      input.Openings.push_back({.Room1 = from,
                                .Room2 = to,
                                .Height = door.Height,
                                .Width = door.Width,
                                .Bottom = door.getBottom(room.Height, room.Floor(), room.activeFloorCount),
                                .Tv = door.Tv,
                                .Tz = door.tz,
                                .OpenPercent = door.opened_percent,
                                .Floor = door.Floor()});
    };
    if (joined.size() == 1) {
      add(joined[0], joined[0]);
    } else {
      add(joined[0], joined[1]);
      add(joined[1], joined[0]);
    }
  }
}

void TPlanHandOver::DoorToQalvexProems(TArrayOfArrayOfProems& proems) const {
  TEngineInput openings;
  DoorToQalvex(openings);
  for (const TEngineOpeningInput& o : openings.Openings)
    AddProemToMatrix(proems, o.Room1, o.Room2, o.Height, o.Width, o.Bottom, o.Tv, o.Tz, o.OpenPercent,
                     o.Floor);
}

}  // namespace qx

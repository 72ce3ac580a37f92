// Hands the plan to the calculation engine: every room, then every opening as entries of the
// engine's opening matrix. Engine room i is plan room i.

#include "engine/ZoneMath.h"
#include "plan/GraphicQX.h"
#include "plan/PointInPolygon.h"

namespace qx {

TConnectingRooms TGraphicQX::GetConnectingRooms(const TGraphicDoor& door) const {
  TConnectingRooms result;
  const QRect doorBox = door.BoundsRect();
  for (std::size_t j = 0; j < Rooms.size(); ++j) {
    const TGraphicRoom& room = *Rooms[j];
    if (!(room.Floor() <= door.Floor() && door.Floor() <= room.GetTopFloor())) continue;
    // A room whose box the opening's box misses holds none of its vertices; drawing asks this
    // for every opening, so the cheap test comes first.
    if (!room.BoundsRect().intersects(doorBox)) continue;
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

void TGraphicQX::RoomToQalvex(TZoneMath& engine) const {
  for (std::size_t i = 0; i < Rooms.size(); ++i) {
    const TGraphicRoom& room = *Rooms[i];
    TCalcPointInputList points;
    for (const auto& point : room.CalcPointList()) points.push_back({point->Name, point->Hr});
    engine.AddRoom(room.GetS(), room.CalcP(), room.Height, room.StartLux, room.Gd, room.hr,
                   GetRoomName(int(i)), room.Floor(), room.AutoPAvl, int(i) == FFireRoom, points);
  }
}

void TGraphicQX::DoorToQalvex(TZoneMath& engine) const { DoorToQalvexProems(engine.Proems); }

void TGraphicQX::DoorToQalvexProems(TArrayOfArrayOfProems& proems) const {
  for (const auto& doorPtr : Doors) {
    const TGraphicDoor& door = *doorPtr;
    const TConnectingRooms joined = GetConnectingRooms(door);
    if (joined.empty()) continue;
    auto add = [&](int from, int to) {
      const TGraphicRoom& room = *Rooms[std::size_t(from)];
      AddProemToMatrix(proems, from, to, door.Height, door.Width,
                       door.getBottom(room.Height, room.Floor(), room.activeFloorCount), door.Tv, door.tz,
                       door.opened_percent, door.Floor());
    };
    if (joined.size() == 1) {
      add(joined[0], joined[0]);
    } else {
      add(joined[0], joined[1]);
      add(joined[1], joined[0]);
    }
  }
}

}  // namespace qx

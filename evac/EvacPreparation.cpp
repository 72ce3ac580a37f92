/*
 * Copies what the evacuation calculation needs out of the plan and reports the first thing that
 * prevents it. The copying fills in automatic sizes and selects the door nodes, without judging
 * the values. The checks then run on the copy, in a fixed order: people, scales, door widths. A
 * problem found there is traced back through the stored indices to the plan object it concerns.
 */
#include "evac/EvacPreparation.h"

#include <algorithm>
#include <cmath>

#include "plan/GraphicQX.h"
#include "plan/RoomBoxes.h"

namespace qx {

namespace {

// A floor outside the list gives 0, which PrepareEvacuation treats the same as a floor without
// scale.
double FloorScale(const TGraphicQX& plan, int floor) {
  const TFloorList& floors = plan.FloorList();
  return floor >= 0 && floor < floors.Count() ? floors[floor]->Scale().Scale : 0.0;
}

QPointF BoundsCentre(const TQxPolygonObject& object) {
  const QRect r = object.BoundsRect();
  // The sides become doubles before the halving to keep half pixels: left 10 and right 15 give
  // 12.5.
  return {(double(r.left()) + double(r.right())) / 2, (double(r.top()) + double(r.bottom())) / 2};
}

TEvacRoomInput RoomInput(const TGraphicQX& plan, const TGraphicRoom& room) {
  const double scale = FloorScale(plan, room.Floor());
  const QRect bounds = room.BoundsRect();
  const double shorterSide = std::min(double(bounds.right()) - double(bounds.left()),
                                      double(bounds.bottom()) - double(bounds.top()));
  // A stored 0 means automatic. A room of 100 by 40 pixels at 0.05 m per pixel then gets a path
  // width of 2 m, and a stair 6 m high over 2 floors a flight of √5 × 6 / 2, about 6.71 m.
  TEvacRoomInput input{
      .Name = room.GetName(),
      .People = room.People,
      .Floor = room.Floor(),
      .TopFloor = room.GetTopFloor(),
      .EvacKind = room.EvacKind,
      .PathWidth = room.PathWidth != 0 ? room.PathWidth : shorterSide * scale,
      .FlightLength =
          room.FlightLength != 0 ? room.FlightLength : std::sqrt(5.0) * room.Height / room.activeFloorCount,
      .Outline = {},
      .Scale = scale,
  };
  input.Outline.reserve(std::size_t(room.Bounds.size()));
  for (const QPoint& vertex : room.Bounds) input.Outline.emplace_back(vertex);
  return input;
}

TRunProblem EvacProblem(const QString& text, TQxPolygonObject* object) {
  return TRunProblem{TRunProblemSource::Evacuation, text, object};
}

}  // namespace

TEvacInput EvacInputFromDocument(const TGraphicQX& plan) {
  TEvacInput input{.Params = plan.EvacParams, .Rooms = {}, .Doors = {}};
  input.Rooms.reserve(plan.Rooms.size());
  // Rooms without people are copied too, so that a room has the same index here as in the plan.
  // The doors' room lists and the checks below depend on that.
  for (const auto& room : plan.Rooms) input.Rooms.push_back(RoomInput(plan, *room));
  const TRoomBoxes boxes(plan.Rooms);
  for (std::size_t i = 0; i < plan.Doors.size(); ++i) {
    const TGraphicDoor& door = *plan.Doors[i];
    if (door.ProemType != ptDoor || door.NoEvac) continue;
    TConnectingRooms rooms = plan.GetConnectingRooms(door, boxes);
    if (rooms.empty() || rooms.size() > 2) continue;
    // Openings may have been skipped before this one, so its plan index i is stored; it can be
    // larger than its place in the new list.
    input.Doors.push_back(TEvacDoorInput{
        .Door = int(i),
        .Floor = door.Floor(),
        .Centre = BoundsCentre(door),
        .Scale = FloorScale(plan, door.Floor()),
        .Width = door.Width,
        .Rooms = std::move(rooms),
    });
  }
  return input;
}

TEvacPreparation PrepareEvacuation(TGraphicQX& plan) {
  const bool anyPeople =
      std::any_of(plan.Rooms.begin(), plan.Rooms.end(), [](const auto& room) { return room->People > 0; });
  // Tested before the input is built, so a plan without people costs no further work.
  if (!anyPeople)
    return EvacProblem(QStringLiteral("В проекте не задано число людей ни в одном помещении."), nullptr);
  TEvacInput input = EvacInputFromDocument(plan);
  const auto noScale = [&](int floor, TQxPolygonObject* object) {
    return EvacProblem(QStringLiteral("Для расчета эвакуации задайте масштаб этажа %1.")
                           .arg(plan.FloorList().GetFloorName(floor)),
                       object);
  };
  // Only rooms with people need a scale here, because only they get a start segment measured from
  // their outline. Index r fits both lists.
  for (std::size_t r = 0; r < input.Rooms.size(); ++r)
    if (input.Rooms[r].People > 0 && input.Rooms[r].Scale == 0)
      return noScale(input.Rooms[r].Floor, plan.Rooms[r].get());
  // A door's scale turns the pixels between two doors into metres, so each door node needs one,
  // even between rooms without people.
  for (const TEvacDoorInput& door : input.Doors)
    if (door.Scale == 0) return noScale(door.Floor, plan.Doors[std::size_t(door.Door)].get());
  // The negated comparison also rejects a width that is not a number.
  for (const TEvacDoorInput& door : input.Doors)
    if (!(door.Width > 0))
      return EvacProblem(
          QStringLiteral("Ширина дверного проема, используемого для эвакуации, должна быть больше "
                         "нуля (этаж %1).")
              .arg(plan.FloorList().GetFloorName(door.Floor)),
          plan.Doors[std::size_t(door.Door)].get());
  return input;
}

}  // namespace qx

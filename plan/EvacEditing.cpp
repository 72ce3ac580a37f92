// The document's evacuation edits that are no element dialog's: the project's settings and the
// people filled in by area. Each is one undo step, and none when nothing changed.

#include <algorithm>
#include <cmath>

#include "common/Rounding.h"
#include "plan/GraphicQX.h"

namespace qx {

namespace {

// The area over the area per person, halves to even, within the allowed number of people.
int PeopleOnArea(double area, double areaPerPerson) {
  const double people = area / areaPerPerson;
  if (!(people > 0)) return 0;  // no area, or none that is a number
  return RoundHalfEven(std::min(people, double(kMaxRoomPeople)));
}

}  // namespace

bool TGraphicQX::SetEvacParams(const TEvacParams& params) {
  if (params == EvacParams) return false;
  EvacParams = params;
  SetNeedSave(true);
  return true;
}

TPeopleFill TGraphicQX::FillPeopleByArea(double areaPerPerson) {
  const bool anySelected =
      std::any_of(Rooms.begin(), Rooms.end(), [](const auto& room) { return room->Selected(); });
  TPeopleFill filled;
  if (!(areaPerPerson > 0)) return filled;
  bool changed = false;
  for (const auto& room : Rooms) {
    if (anySelected && !room->Selected()) continue;
    const int people = PeopleOnArea(room->GetS(), areaPerPerson);
    changed = changed || room->People != people;
    room->People = people;
    ++filled.Rooms;
    filled.People += people;
  }
  if (changed) {
    ReDraw();
    SetNeedSave(true);
  }
  return filled;
}

}  // namespace qx

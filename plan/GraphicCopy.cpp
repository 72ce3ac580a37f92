#include "plan/GraphicCopy.h"

namespace qx {

namespace {

constexpr int kPasteOffset = 5;  // pixels right and down, so the copy is seen beside the original

}  // namespace

std::unique_ptr<TGraphicCopy> TGraphicCopy::OfSelected(const TRooms& rooms, const TDoors& doors) {
  auto copy = std::make_unique<TGraphicCopy>();
  for (const auto& room : rooms)
    if (room->Selected()) {
      copy->Rooms.push_back(std::make_unique<TGraphicRoom>());
      copy->Rooms.back()->assign(*room);
    }
  for (const auto& door : doors)
    if (door->Selected()) {
      copy->Doors.push_back(std::make_unique<TGraphicDoor>());
      copy->Doors.back()->assign(*door);
    }
  return copy;
}

void TGraphicCopy::PasteInto(TRooms& rooms, TDoors& doors, int floor) const {
  for (const auto& room : rooms) room->SetSelected(false);
  for (const auto& source : Rooms) {
    auto room = std::make_unique<TGraphicRoom>();
    room->assign(*source);
    room->SetFloor(floor);
    room->SetName(QString::number(rooms.size() + 1));
    room->Bounds.translate(kPasteOffset, kPasteOffset);
    room->Fire = false;
    room->SetSelected(true);
    rooms.push_back(std::move(room));
  }
  for (const auto& door : doors) door->SetSelected(false);
  for (const auto& source : Doors) {
    auto door = std::make_unique<TGraphicDoor>();
    door->assign(*source);
    door->SetFloor(floor);
    door->Bounds.translate(kPasteOffset, kPasteOffset);
    door->SetSelected(true);
    doors.push_back(std::move(door));
  }
}

}  // namespace qx

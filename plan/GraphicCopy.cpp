#include "plan/GraphicCopy.h"

#include "plan/GraphicQX.h"

namespace qx {

namespace {

constexpr int kPasteOffset = 5;  // pixels right and down, so the copy is seen beside the original

}  // namespace

void TGraphicQX::CopyToClipboard() {
  auto copy = std::make_unique<TGraphicCopy>();
  for (const auto& room : Rooms)
    if (room->Selected()) {
      copy->Rooms.push_back(std::make_unique<TGraphicRoom>());
      copy->Rooms.back()->assign(*room);
    }
  for (const auto& door : Doors)
    if (door->Selected()) {
      copy->Doors.push_back(std::make_unique<TGraphicDoor>());
      copy->Doors.back()->assign(*door);
    }
  FGraphicCopy = std::move(copy);
}

void TGraphicQX::CutToClipboard() {
  CopyToClipboard();
  DelSelect();
}

void TGraphicQX::PasteFromClipboard() {
  if (!FGraphicCopy) return;
  for (const auto& room : Rooms) room->SetSelected(false);
  for (const auto& source : FGraphicCopy->Rooms) {
    auto room = std::make_unique<TGraphicRoom>();
    room->assign(*source);
    room->SetFloor(FActiveFloor);
    room->SetName(QString::number(Rooms.size() + 1));
    room->Bounds.translate(kPasteOffset, kPasteOffset);
    room->Fire = false;
    room->SetSelected(true);
    Rooms.push_back(std::move(room));
  }
  for (const auto& door : Doors) door->SetSelected(false);
  for (const auto& source : FGraphicCopy->Doors) {
    auto door = std::make_unique<TGraphicDoor>();
    door->assign(*source);
    door->SetFloor(FActiveFloor);
    door->Bounds.translate(kPasteOffset, kPasteOffset);
    door->SetSelected(true);
    Doors.push_back(std::move(door));
  }
  ReDraw();
  SetNeedSave(true);
}

}  // namespace qx

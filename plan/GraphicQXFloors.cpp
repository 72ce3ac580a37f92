// Floor operations and the scale workflow of the plan document.

#include "plan/GraphicQX.h"
#include "plan/PlanNotifier.h"

namespace qx {

void TGraphicQX::SetFloorCount(int value) {
  if (value < 1) return;  // a plan always has a floor
  FFloorCount = value;
  if (FFloorCount - 1 < FActiveFloor) FActiveFloor = 0;
  while (FFloorList.Count() < FFloorCount) FFloorList.Add(std::make_unique<TFloor>(FFloorList[0]->Scale()));
  NotifyFloorList();
}

void TGraphicQX::NotifyFloorList() const {
  if (!FSeams.Notifier) return;
  QStringList names;
  for (int i = 0; i < FFloorCount && i < FFloorList.Count(); ++i) names << FFloorList.GetFloorName(i);
  FSeams.Notifier->FloorListChanged(names, FActiveFloor);
}

void TGraphicQX::SetActiveFloor(int floorNumber) {
  if (floorNumber < 0 || floorNumber >= FFloorCount || floorNumber >= FFloorList.Count()) return;
  const TState previous = Fstate == stBkg ? stDraw : Fstate;
  ReleaseBackgLayer();
  FActiveFloor = floorNumber;
  updateRBLayer();
  LoadActiveFloorBackg();
  RedrawAndRestoreState(previous);
}

void TGraphicQX::addFloor() {
  FFloorList.Add(&LayerNewObj);
  SetFloorCount(FFloorCount + 1);
  SetNeedSave(true);
}

void TGraphicQX::delFloor(int floor) {
  if (FFloorCount < 2 || floor < 0 || floor >= FFloorCount) return;

  for (const auto& room : Rooms) {
    room->SetSelected(room->Floor() == floor);
    if (room->Floor() > floor)
      room->SetFloor(room->Floor() - 1);
    else if (room->Floor() < floor && floor <= room->GetTopFloor())
      // Also when the deleted floor is the room's top one: otherwise the room would reach one
      // floor above the building.
      --room->activeFloorCount;
  }
  DelSelectRoom();

  for (const auto& door : Doors) {
    door->SetSelected(door->Floor() == floor);
    if (door->Floor() > floor) door->SetFloor(door->Floor() - 1);
  }
  DelSelectDoor();

  // The floor's picture and frame go with it.
  if (floor == FActiveFloor) ReleaseBackgLayer();
  if (floor < int(RBLayer.size())) RBLayer.erase(RBLayer.begin() + floor);
  FFloorList.Delete(floor);
  FActiveFloor = 0;
  SetFloorCount(FFloorCount - 1);
  SetActiveFloor(0);
  SetNeedSave(true);
}

void TGraphicQX::UpdateScale() {
  const bool asked = Scale().inSet;
  Scale().Update(FSeams.ScaleDialog);
  bool areasChanged = false;
  for (const auto& room : Rooms) {
    areasChanged = areasChanged || !room->AutoS();
    room->SetS(0);
  }
  // Every redraw while the segment is marked comes here; only a real change is an undo step.
  if (asked || areasChanged) SetNeedSave(true);
}

}  // namespace qx

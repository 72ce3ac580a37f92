#include "plan/UndoRendo.h"

#include "plan/GraphicQX.h"
#include "plan/PlanNotifier.h"

namespace qx {

namespace {

// Makes `target` hold copies of `source`, reusing the objects it already has.
template <typename T>
void assignObjects(std::vector<std::unique_ptr<T>>& target, const std::vector<std::unique_ptr<T>>& source) {
  target.resize(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (!target[i]) target[i] = std::make_unique<T>();
    target[i]->assign(*source[i]);
  }
}

}  // namespace

void TUndoRendo::AddInUndoRendo() {
  if (Count() == kMaxSnapshots && CurrUndoRendoPos == kMaxSnapshots) {
    FGQXArray.erase(FGQXArray.begin());
    CurrUndoRendoPos = kMaxSnapshots - 1;
  }
  ++CurrUndoRendoPos;
  FGQXArray.resize(std::size_t(CurrUndoRendoPos));
  auto snapshot = std::make_unique<TCopyGraphicQX>();
  const TGraphicQX& doc = *FParent;
  snapshot->FFireRoom = doc.FireRoom();
  snapshot->ScenSize = doc.ScenSize;
  snapshot->FloorList.Assign(doc.FloorList());
  snapshot->ModelParams = doc.ModelParams;
  snapshot->EvacParams = doc.EvacParams;
  snapshot->GorNagruzkaId = doc.GorNagruzkaId();
  snapshot->floorCount = doc.FloorCount();
  assignObjects(snapshot->Rooms, doc.Rooms);
  assignObjects(snapshot->Doors, doc.Doors);
  FGQXArray.back() = std::move(snapshot);
}

void TUndoRendo::CopyGraphicQX2GraphicQX() {
  if (CurrUndoRendoPos < 1 || CurrUndoRendoPos > Count()) return;
  const TCopyGraphicQX& s = *FGQXArray[std::size_t(CurrUndoRendoPos - 1)];
  TGraphicQX& doc = *FParent;
  doc.ScenSize = s.ScenSize;
  // The floor list first, so that the count never exceeds the floors it counts.
  doc.FloorList().Assign(s.FloorList);
  doc.SetFloorCount(s.floorCount);
  doc.ModelParams = s.ModelParams;
  doc.EvacParams = s.EvacParams;
  doc.SetGorNagruzkaId(s.GorNagruzkaId);
  assignObjects(doc.Rooms, s.Rooms);
  assignObjects(doc.Doors, s.Doors);
  doc.SetFireRoom(s.FFireRoom);
}

void TUndoRendo::AfterStep() {
  CopyGraphicQX2GraphicQX();
  FParent->CountChange();
  FParent->Background().LoadActiveFloor();
  FParent->Setstate(stDraw);
  FParent->NotifyStatus();  // the counts and the scale of the step restored
  if (FParent->Seams().Notifier)
    FParent->Seams().Notifier->UndoStateChanged(AvailableUndo(), AvailableRendo());
}

void TUndoRendo::DoUndo() {
  if (CurrUndoRendoPos < 2) return;
  --CurrUndoRendoPos;
  AfterStep();
}

void TUndoRendo::DoRendo() {
  if (CurrUndoRendoPos >= Count()) return;
  ++CurrUndoRendoPos;
  AfterStep();
}

void TUndoRendo::Clear() {
  CurrUndoRendoPos = 0;
  FGQXArray.clear();
}

}  // namespace qx

#pragma once

#include <QSize>
#include <memory>
#include <vector>

#include "engine/ModelParams.h"
#include "plan/EvacData.h"
#include "plan/Floor.h"
#include "plan/GraphicDoor.h"
#include "plan/GraphicRoom.h"

namespace qx {

class TGraphicQX;

// One complete copy of the plan, taken after a change.
struct TCopyGraphicQX {
  int FFireRoom = -1;
  QSize ScenSize;
  std::vector<std::unique_ptr<TGraphicRoom>> Rooms;
  std::vector<std::unique_ptr<TGraphicDoor>> Doors;
  TFloorList FloorList;
  TModelParams ModelParams;
  TEvacParams EvacParams;
  int GorNagruzkaId = -1;  // the reference key of ModelParams.GorNagruzkaText
  int floorCount = 1;
};

// Linear undo history of whole-plan snapshots. Position is 1-based: the snapshot equal to the
// current plan; 0 while the history is empty.
class TUndoRendo {
 public:
  static constexpr int kMaxSnapshots = 50;

  explicit TUndoRendo(TGraphicQX* parentGraphicQX) : FParent(parentGraphicQX) {}

  // Appends a snapshot of the plan as it is now, dropping redo steps and, when full, the oldest.
  void AddInUndoRendo();
  void DoUndo();
  void DoRendo();
  // Restores the snapshot at the current position into the document.
  void CopyGraphicQX2GraphicQX();
  void Clear();

  bool AvailableUndo() const { return CurrUndoRendoPos > 1; }
  bool AvailableRendo() const { return CurrUndoRendoPos < Count(); }
  int Count() const { return int(FGQXArray.size()); }
  int Position() const { return CurrUndoRendoPos; }

 private:
  void AfterStep();

  TGraphicQX* FParent;  // not owned
  std::vector<std::unique_ptr<TCopyGraphicQX>> FGQXArray;
  int CurrUndoRendoPos = 0;
};

}  // namespace qx

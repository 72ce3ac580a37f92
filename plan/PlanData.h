#pragma once

#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "engine/ModelParams.h"
#include "plan/ElementParams.h"
#include "plan/EvacData.h"
#include "plan/Floor.h"
#include "plan/GraphicDoor.h"
#include "plan/GraphicRoom.h"

namespace qx {

class TGlobalState;

// What a project file holds of a plan: the rooms, openings and calculation points of all
// floors, the floors with their scales, the fire-seat room and the calculation parameters, with
// the counters that name new objects. Knows nothing of drawing, editing or the program.
class TPlanData {
 public:
  static constexpr int kScenWidth = 3500;
  static constexpr int kScenHeight = 2500;
  static constexpr int kDefaultCalcPointSize = 10;

  explicit TPlanData(TGlobalState* state);
  TPlanData(const TPlanData&) = delete;
  TPlanData& operator=(const TPlanData&) = delete;

  std::vector<std::unique_ptr<TGraphicRoom>> Rooms;  // all floors, creation order
  std::vector<std::unique_ptr<TGraphicDoor>> Doors;
  TModelParams ModelParams;
  TEvacParams EvacParams;
  QString SavedFileName;
  QSize ScenSize{kScenWidth, kScenHeight};
  int RoomCounter = 1;
  int CalcPointCounter = 1;
  // Marker size of calculation points, pixels; the program keeps it equal to the settings'.
  int CalcPointSize = kDefaultCalcPointSize;

  // The settings store the plan is drawn with, given when it is made; not owned, may be missing.
  TGlobalState* GState() const { return FGState; }
  // The fire seat: a room index, -1 for none; the room's Fire flag follows.
  int FireRoom() const { return FFireRoom; }
  void SetFireRoom(int value);
  int FloorCount() const { return FFloorCount; }
  int ActiveFloor() const { return FActiveFloor; }
  int GorNagruzkaId() const { return FGorNagruzkaId; }
  void SetGorNagruzkaId(int value) { FGorNagruzkaId = value; }
  TFloorList& FloorList() { return FFloorList; }
  const TFloorList& FloorList() const { return FFloorList; }
  TFloor& GetActiveFloorObj() { return *FFloorList[FActiveFloor]; }
  const TFloor& GetActiveFloorObj() const { return *FFloorList[FActiveFloor]; }
  TScale& Scale() { return GetActiveFloorObj().Scale(); }
  const TScale& Scale() const { return GetActiveFloorObj().Scale(); }

  // ---- names, compared without case ----
  bool IsRoomExists(const TGraphicRoom* ignore, const QString& name) const;
  QString GetNewRoomName();
  bool IsCalcPointExists(const TCalcPoint* ignore, const QString& name) const;
  QString GetNewCalcPointName();
  QString GetRoomName(int roomnum) const;
  QString GetRoomNameWithFloor(int roomnum) const;
  int CalcPointCount() const;
  int IndexOfRoom(const TGraphicRoom* room) const;
  int IndexOfDoor(const TGraphicDoor* door) const;
  // The highest room of one floor only standing on `floor`; nullptr when there is none.
  TGraphicRoom* FindOneFloorRoomWithMaxHeightOnFloor(int floor) const;

 protected:
  // The raw changes under the document's operations, which redraw and record the undo step.
  // Removing the selected objects tells whether (how many) it removed; the fire seat stays on
  // the same room, or goes with it.
  bool RemoveSelectedRooms();
  bool RemoveSelectedDoors();
  int RemoveSelectedCalcPoints();
  // Gives the default's value to every room or every opening it is a default for; returns how
  // many elements changed.
  int ApplyDefaultToExisting(TElementDefault which, double value);
  // Sets the number of floors, adding floors with the first one's scale; false (and nothing
  // changed) for fewer than one. An active floor beyond the new count becomes floor 0.
  bool ResizeFloors(int count);
  void SetActiveFloorIndex(int floor) { FActiveFloor = floor; }

 private:
  TGlobalState* FGState;
  int FFireRoom = -1;
  int FFloorCount = 1;
  int FActiveFloor = 0;
  int FGorNagruzkaId = -1;
  TFloorList FFloorList;
};

}  // namespace qx

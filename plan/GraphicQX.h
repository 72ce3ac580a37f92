#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ModelParams.h"
#include "engine/Proem.h"
#include "plan/BackgroundImage.h"
#include "plan/CalcPoint.h"
#include "plan/ElementParams.h"
#include "plan/Floor.h"
#include "plan/GraphicDoor.h"
#include "plan/GraphicRoom.h"
#include "plan/PlanState.h"

namespace qx {

class TGlobalState;
class TZoneMath;
class IPlanView;
class IPlanNotifier;
class IUserMessages;
class IScaleLengthDialog;
class TUndoRendo;
class TGraphicCopy;
class TRoomBoxes;

// The document's ways out to the program. Any of them may be missing (command line, tests):
// the document then skips what would have gone there.
struct TPlanSeams {
  IPlanView* View = nullptr;
  IPlanNotifier* Notifier = nullptr;
  IUserMessages* Messages = nullptr;
  IScaleLengthDialog* ScaleDialog = nullptr;
};

// Indices of the rooms an opening joins, ascending, at most four.
using TConnectingRooms = std::vector<int>;

// The plan of one project: rooms, openings and calculation points of all floors, the floors
// with their scales, the fire-seat room, the calculation parameters, the editing state, the
// selection and the modified flag. Positions named "mouse" are in view-control pixels and go
// through the view's mapping; all other positions are canvas pixels.
class TGraphicQX {
 public:
  static constexpr int kScenWidth = 3500;
  static constexpr int kScenHeight = 2500;
  static constexpr int kDefaultCalcPointSize = 10;

  explicit TGraphicQX(TGlobalState* AGState = nullptr, const TPlanSeams& seams = {});
  ~TGraphicQX();
  TGraphicQX(const TGraphicQX&) = delete;
  TGraphicQX& operator=(const TGraphicQX&) = delete;

  // ---- data ----
  std::vector<std::unique_ptr<TGraphicRoom>> Rooms;  // all floors, creation order
  std::vector<std::unique_ptr<TGraphicDoor>> Doors;
  std::unique_ptr<TGraphicRoom> EditRoom;  // being drawn, not yet part of the plan
  std::unique_ptr<TGraphicDoor> EditDoor;
  TModelParams ModelParams;
  QString SavedFileName;
  QSize ScenSize{kScenWidth, kScenHeight};
  int RoomCounter = 1;
  int CalcPointCounter = 1;
  // Marker size of calculation points, pixels; the program keeps it equal to the settings'.
  int CalcPointSize = kDefaultCalcPointSize;
  TGlobalState* GState = nullptr;  // not owned
  QImage LayerMain;                // plan drawing of the active floor
  QImage LayerNewObj;              // object being drawn and the scale segment

  const TPlanSeams& Seams() const { return FSeams; }

  // ---- properties ----
  int FireRoom() const { return FFireRoom; }
  void SetFireRoom(int value);
  TState state() const { return Fstate; }
  void Setstate(TState value);
  bool NeedSave() const { return FNeedSave; }
  void SetNeedSave(bool value);
  int FloorCount() const { return FFloorCount; }
  void SetFloorCount(int value);
  int ActiveFloor() const { return FActiveFloor; }
  void SetActiveFloor(int floorNumber);
  int GorNagruzkaId() const { return FGorNagruzkaId; }
  void SetGorNagruzkaId(int value) { FGorNagruzkaId = value; }
  TFloorList& FloorList() { return FFloorList; }
  const TFloorList& FloorList() const { return FFloorList; }
  TFloor& GetActiveFloorObj() { return *FFloorList[FActiveFloor]; }
  const TFloor& GetActiveFloorObj() const { return *FFloorList[FActiveFloor]; }
  TScale& Scale() { return GetActiveFloorObj().Scale(); }
  const TScale& Scale() const { return GetActiveFloorObj().Scale(); }

  // ---- drawing new objects ----
  void addRoom(bool rect);
  void SaveRoom();
  void CancelRoom();
  void addDoor(bool rect, TProemType proemType);
  void SaveDoor();
  void CancelDoor();
  TCalcPoint* AddCalcPoint(QPoint mousePos);

  // ---- editing with the mouse (PlanEditing.cpp); positions are view pixels ----
  // A new room or opening must cover at least 10 square canvas pixels; says so when not.
  bool CheckGraphicObjectSquare(const TQxPolygonObject& object);
  // A press of the polygon tools: one more vertex and a trailing one that follows the mouse;
  // a four-point opening ends by itself.
  void AddPendingVertex(QPoint mousePos);
  // A press of the rectangle tools: the first corner, then the opposite one, which stores.
  void SetPendingCorner(QPoint mousePos);
  // The trailing vertex or the opposite corner follows the mouse.
  void TrackPending(QPoint mousePos);
  // The right button ends a polygon, its trailing vertex counted in the size check.
  void FinishPendingPolygon();
  // The scale segment: a press places an end, a move drags the end not yet placed.
  void PlaceScalePoint(QPoint mousePos);
  void TrackScalePoint(QPoint mousePos);
  // Drags the selection by the mouse step from `from` to `to`, rounded to canvas pixels at
  // the view's zoom per step; true when something moved.
  bool MoveSelectedByMouse(QPoint from, QPoint to);
  // What a double click edits: a calculation point, an opening or a room; nullptr for none.
  TQxGraphicObject* ObjectToEdit(QPoint mousePos) const;

  // ---- edits of the element dialogs and commands; each is one undo step ----
  void SetRoomParams(TGraphicRoom& room, const TRoomParamsEdit& params);
  void SetOpeningParams(TGraphicDoor& door, const TOpeningParamsEdit& params);
  void SetCalcPointParams(TCalcPoint& point, const QString& name, double hr);
  void RenameFloor(int floor, const QString& name);
  // Names every room "1", "2", ... in list order over all floors.
  void NumberRooms();

  // ---- names ----
  bool IsRoomExists(const TGraphicRoom* ignore, const QString& name) const;
  QString GetNewRoomName();
  bool IsCalcPointExists(const TCalcPoint* ignore, const QString& name) const;
  QString GetNewCalcPointName();
  QString GetRoomName(int roomnum) const;
  QString GetRoomNameWithFloor(int roomnum) const;
  int CalcPointCount() const;
  int IndexOfRoom(const TGraphicRoom* room) const;
  int IndexOfDoor(const TGraphicDoor* door) const;

  // ---- hit-testing (active floor only) ----
  bool MouseInRoom(QPoint mousePos, int& index) const;
  TGraphicRoom* MouseInRoom(QPoint mousePos) const;
  bool MouseInDoor(QPoint mousePos, int& index) const;
  TGraphicDoor* MouseInDoor(QPoint mousePos) const;
  TCalcPoint* MouseInCalcPoint(QPoint mousePos) const;
  QPoint ToCanvas(QPoint mousePos) const;

  // ---- selection ----
  void SetSelectRoom(TGraphicRoom* room, bool withCtrl);
  void SetSelectDoor(TGraphicDoor* door, bool withCtrl);
  void UnSelectCalcPoints();
  void UnSelectAll();
  bool IsObjectSelected(const TQxGraphicObject* object) const { return object && object->Selected(); }
  void SelectObject(TQxGraphicObject* value, bool withCtrl);
  TQxGraphicObject* SelectObjectUnderMouse(QPoint mousePos, bool withCtrl);
  bool SelectOnlyRoomInRect(const QRect& rect, bool withCtrl);
  bool SelectOnlyDoorInRect(const QRect& rect, bool withCtrl);
  void SelectAllInActiveFloor();
  bool IsOnlyCalcPointsSelected() const;
  void MoveCalcPoints(int xOffset, int yOffset);
  void LocateToPoint(int floor, QPoint point);
  void LocateAndSelectGraphicObject(TQxPolygonObject* object);

  // ---- deletion ----
  void DelSelectRoom();
  void DelSelectDoor();
  int DelSelectCalcPoint();
  int DelAllCalcPoint();
  void DelSelect();

  // ---- floors ----
  void addFloor();
  void delFloor(int floor);
  void UpdateScale();

  // Redraw in the current state; in the scale state this is what asks for the length.
  void ReDraw();
  // The plan layer redrawn only where `area` (canvas pixels) and the objects touching it lie;
  // what a drag costs stays small on big plans.
  void ReDrawArea(const QRegion& area);
  // The five status bar panels as they are now.
  QStringList StatusTexts() const;

  // ---- background images (BackgroundImage.cpp) ----
  std::vector<TRubberBandFrame> RBLayer;    // one frame per floor
  std::optional<TBackgPicture> BackgLayer;  // decoded picture of the active floor only
  void initRBLayers();
  void updateRBLayer();
  void startEditRBLayer();
  void endEditBackgImg();
  // The frame being dragged or resized; the picture follows it. Not a change of the project
  // until the editing ends.
  void PlaceBackgFrame(const TFloatRect& location);
  // Refuses (with a message, returning false) a file that cannot be read or decoded; the
  // floor then keeps no background.
  bool LoadBackgFromFile(const QString& fileName);
  // Decodes an image file's bytes into the active floor's picture and places it.
  bool CreateBackgLayerFromFile(const QByteArray& fileBytes);
  // Rebuilds the active floor's picture from its bytes; false (with a message) when they do
  // not decode, the bytes then stay in the floor.
  bool LoadActiveFloorBackg();
  void DelBackgImg();
  // The active floor's picture replaced by the file's; the old one stays when it is refused.
  bool ReplaceBackgImg(const QString& fileName);

  // ---- floor pictures (FloorExport.cpp) ----
  // The canvas part an export covers: width and height are Right - Left and Bottom - Top.
  QRect GetFloorContentRect() const;
  void ExportCurrentFloor(QImage& exportBtm) const;
  QImage ExportCurrentFloor() const;  // opaque picture for reports
  // Throws EFloorExportError for an unknown extension or a file that cannot be written.
  void ExportCurrentFloor(const QString& fileName) const;
  // The active floor and the fire seat are restored also when rendering fails.
  QImage ExportFloor(int floorIndex, bool isShowFireSite);
  // house.png -> house0.png, house1.png, ...; the active floor is restored also on failure.
  void ExportAll(const QString& fileName);

  // ---- undo history and internal clipboard (UndoRendo.cpp, GraphicCopy.cpp) ----
  TUndoRendo& UndoRendo() { return *FUndoRendo; }
  void CopyToClipboard();
  void CutToClipboard();  // copy, then delete the selection
  void PasteFromClipboard();

  // ---- plan check ----
  bool CheckErrors();
  bool CheckHeightOnManyFloorRooms();
  TGraphicRoom* FindOneFloorRoomWithMaxHeightOnFloor(int floor) const;
  static QString FloorRangeText(int a, int b);

  // ---- hand-over to the engine ----
  TConnectingRooms GetConnectingRooms(const TGraphicDoor& door) const;
  // The same with the rooms' boxes found once, for asking it of many openings.
  TConnectingRooms GetConnectingRooms(const TGraphicDoor& door, const TRoomBoxes& roomBoxes) const;
  void RoomToQalvex(TZoneMath& engine) const;
  void DoorToQalvex(TZoneMath& engine) const;
  void DoorToQalvexProems(TArrayOfArrayOfProems& proems) const;

 private:
  bool IsDegenerateOutline(const TQxPolygonObject& object) const;
  void ShowMessage(const QString& text) const;
  bool Refuse(TQxPolygonObject* located, const QString& text);
  void NotifyFloorList() const;
  void NotifyStatus() const;
  void SetOverlayVisible(bool visible) const;
  void BringOverlayToFront() const;
  // Redraws in stDraw and then enters the given state again (which starts a fresh object).
  void RedrawAndRestoreState(TState state);
  // The undo history takes a snapshot here; the history lives with the project file code.
  void recordUndoSnapshot(bool startNewHistory);

  void ReleaseBackgLayer();

  TPlanSeams FSeams;
  std::unique_ptr<TUndoRendo> FUndoRendo;
  std::unique_ptr<TGraphicCopy> FGraphicCopy;
  // Whether a layer holds drawing since it was last cleared; clearing a canvas-sized layer
  // that is already empty is skipped.
  bool FMainDirty = false;
  bool FOverlayDirty = false;
  int FFireRoom = -1;
  TState Fstate = stDraw;
  bool FNeedSave = false;
  int FFloorCount = 1;
  int FActiveFloor = 0;
  int FGorNagruzkaId = -1;
  TFloorList FFloorList;
};

}  // namespace qx

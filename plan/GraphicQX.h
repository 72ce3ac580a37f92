#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Proem.h"
#include "plan/BackgroundImage.h"
#include "plan/CalcPoint.h"
#include "plan/ElementParams.h"
#include "plan/PlanBackground.h"
#include "plan/PlanData.h"
#include "plan/PlanDrawing.h"
#include "plan/PlanHandOver.h"
#include "plan/PlanLayers.h"
#include "plan/PlanSelection.h"
#include "plan/PlanState.h"

namespace qx {

class IPlanView;
class IPlanNotifier;
class IUserMessages;
class IScaleLengthDialog;
class TUndoRendo;
class TGraphicCopy;

// The document's ways out to the program. Any of them may be missing (command line, tests):
// the document then skips what would have gone there.
struct TPlanSeams {
  IPlanView* View = nullptr;
  IPlanNotifier* Notifier = nullptr;
  IUserMessages* Messages = nullptr;
  IScaleLengthDialog* ScaleDialog = nullptr;
};

// The plan document: the plan's data (TPlanData, inherited, with the project file's content)
// and the parts that each do one job with it:
//   TPlanHandOver   which rooms an opening joins, the hand-over to the engine
//   TPlanSelection  hit-testing and the selection
//   TPlanLayers     the raster layers and drawing the plan on them
//   TPlanBackground the floors' background pictures and their frames
//   TPlanDrawing    the room or opening being drawn, the scale segment
//   TGraphicCopy    the internal clipboard;  TUndoRendo  the undo history
//   TPlanCheck      the check before a calculation (made when asked)
// The document ties them together: the editing state, redrawing, the modified flag with its
// undo step after every change, and telling the program. Positions named "mouse" are in
// view-control pixels and go through the view's mapping; all other positions are canvas pixels.
class TGraphicQX : public TPlanData {
  // The parts come first: the public names below refer into them.
  TPlanSeams FSeams;
  TPlanHandOver FHandOver{*this};
  TPlanSelection FSelection{*this, FSeams.View};
  TPlanLayers FLayers{ScenSize, *this, FHandOver, FSeams.View};
  TPlanBackground FBackground{*this, FSeams.View, FSeams.Messages};
  TPlanDrawing FDrawing{FSeams.Messages};
  std::unique_ptr<TUndoRendo> FUndoRendo;
  std::unique_ptr<TGraphicCopy> FGraphicCopy;
  TState Fstate = stDraw;
  bool FNeedSave = false;

 public:
  explicit TGraphicQX(TGlobalState* AGState = nullptr, const TPlanSeams& seams = {});
  ~TGraphicQX();
  TGraphicQX(const TGraphicQX&) = delete;
  TGraphicQX& operator=(const TGraphicQX&) = delete;

  // The parts' state under the names the program uses.
  std::unique_ptr<TGraphicRoom>& EditRoom = FDrawing.EditRoom;  // being drawn, not yet in the plan
  std::unique_ptr<TGraphicDoor>& EditDoor = FDrawing.EditDoor;
  QImage& LayerMain = FLayers.Main;                                // plan drawing of the active floor
  QImage& LayerNewObj = FLayers.Overlay;                           // object being drawn and the scale segment
  std::vector<TRubberBandFrame>& RBLayer = FBackground.Frames;     // one frame per floor
  std::optional<TBackgPicture>& BackgLayer = FBackground.Picture;  // picture of the active floor only

  const TPlanSeams& Seams() const { return FSeams; }

  // ---- state ----
  TState state() const { return Fstate; }
  void Setstate(TState value);
  bool NeedSave() const { return FNeedSave; }
  // Marking the project changed records an undo step; marking it saved starts a new history.
  void SetNeedSave(bool value);
  void SetFloorCount(int value);
  void SetActiveFloor(int floorNumber);

  // ---- drawing new objects ----
  void addRoom(bool rect);
  void SaveRoom();
  void CancelRoom() { EditRoom.reset(); }
  void addDoor(bool rect, TProemType proemType);
  void SaveDoor();
  void CancelDoor() { EditDoor.reset(); }
  TCalcPoint* AddCalcPoint(QPoint mousePos);

  // ---- editing with the mouse (PlanEditing.cpp); positions are view pixels ----
  bool CheckGraphicObjectSquare(const TQxPolygonObject& object) { return FDrawing.CheckSquare(object); }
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
  TQxGraphicObject* ObjectToEdit(QPoint mousePos) const { return FSelection.ObjectToEdit(mousePos); }

  // ---- edits of the element dialogs and commands; each is one undo step ----
  void SetRoomParams(TGraphicRoom& room, const TRoomParamsEdit& params);
  void SetOpeningParams(TGraphicDoor& door, const TOpeningParamsEdit& params);
  void SetCalcPointParams(TCalcPoint& point, const QString& name, double hr);
  void RenameFloor(int floor, const QString& name);
  // Names every room "1", "2", ... in list order over all floors.
  void NumberRooms();
  // The default's value given to every existing room or opening it is a default for; nothing
  // happens when none changes.
  void ApplyDefaultToAll(TElementDefault which, double value);

  // ---- hit-testing (active floor only) and selection ----
  bool MouseInRoom(QPoint mousePos, int& index) const { return FSelection.MouseInRoom(mousePos, index); }
  TGraphicRoom* MouseInRoom(QPoint mousePos) const { return FSelection.MouseInRoom(mousePos); }
  bool MouseInDoor(QPoint mousePos, int& index) const { return FSelection.MouseInDoor(mousePos, index); }
  TGraphicDoor* MouseInDoor(QPoint mousePos) const { return FSelection.MouseInDoor(mousePos); }
  TCalcPoint* MouseInCalcPoint(QPoint mousePos) const { return FSelection.MouseInCalcPoint(mousePos); }
  QPoint ToCanvas(QPoint mousePos) const { return FSelection.ToCanvas(mousePos); }
  void SetSelectRoom(TGraphicRoom* room, bool withCtrl) { FSelection.SetSelectRoom(room, withCtrl); }
  void SetSelectDoor(TGraphicDoor* door, bool withCtrl) { FSelection.SetSelectDoor(door, withCtrl); }
  void UnSelectCalcPoints() { FSelection.UnSelectCalcPoints(); }
  void UnSelectAll() { FSelection.UnSelectAll(); }
  bool IsObjectSelected(const TQxGraphicObject* object) const { return object && object->Selected(); }
  void SelectObject(TQxGraphicObject* value, bool withCtrl) { FSelection.SelectObject(value, withCtrl); }
  TQxGraphicObject* SelectObjectUnderMouse(QPoint mousePos, bool withCtrl) {
    return FSelection.SelectObjectUnderMouse(mousePos, withCtrl);
  }
  bool SelectOnlyRoomInRect(const QRect& rect, bool withCtrl) {
    return FSelection.SelectOnlyRoomInRect(rect, withCtrl);
  }
  bool SelectOnlyDoorInRect(const QRect& rect, bool withCtrl) {
    return FSelection.SelectOnlyDoorInRect(rect, withCtrl);
  }
  void SelectAllInActiveFloor();
  bool IsOnlyCalcPointsSelected() const { return FSelection.IsOnlyCalcPointsSelected(); }
  void MoveCalcPoints(int xOffset, int yOffset) { FSelection.MoveCalcPoints(xOffset, yOffset); }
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
  // Rooms drawn in colours of their own (TRoomPaint, by room index) until the paints are set
  // back to none; only the rooms whose paint changed are drawn again.
  void SetRoomPaints(std::vector<TRoomPaint> paints);
  const std::vector<TRoomPaint>& RoomPaints() const { return FLayers.RoomPaints(); }
  // The five status bar panels as they are now.
  QStringList StatusTexts() const;

  // ---- background images ----
  void initRBLayers() { FBackground.InitFrames(); }
  void updateRBLayer();
  void startEditRBLayer();
  void endEditBackgImg();
  // The frame being dragged or resized; the picture follows it. Not a change of the project
  // until the editing ends.
  void PlaceBackgFrame(const TFloatRect& location) { FBackground.PlaceFrame(location); }
  // Refuses (with a message, returning false) a file that cannot be read or decoded; the
  // floor then keeps no background.
  bool LoadBackgFromFile(const QString& fileName) { return FBackground.LoadFromFile(fileName); }
  // Decodes an image file's bytes into the active floor's picture and places it.
  bool CreateBackgLayerFromFile(const QByteArray& fileBytes) {
    return FBackground.CreateFromBytes(fileBytes);
  }
  // Rebuilds the active floor's picture from its bytes; false (with a message) when they do
  // not decode, the bytes then stay in the floor.
  bool LoadActiveFloorBackg() { return FBackground.LoadActiveFloor(); }
  void DelBackgImg();
  // The active floor's picture replaced by the file's; the old one stays when it is refused.
  bool ReplaceBackgImg(const QString& fileName);

  // ---- floor pictures (FloorExport.h) ----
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

  // ---- undo history and internal clipboard ----
  TUndoRendo& UndoRendo() { return *FUndoRendo; }
  void CopyToClipboard();
  void CutToClipboard();  // copy, then delete the selection
  void PasteFromClipboard();

  // ---- plan check: the first problem shown with its object and told ----
  bool CheckErrors();
  bool CheckHeightOnManyFloorRooms();
  static QString FloorRangeText(int a, int b);

  // ---- hand-over to the engine ----
  TConnectingRooms GetConnectingRooms(const TGraphicDoor& door) const {
    return FHandOver.GetConnectingRooms(door);
  }
  // The same with the rooms' boxes found once, for asking it of many openings.
  TConnectingRooms GetConnectingRooms(const TGraphicDoor& door, const TRoomBoxes& roomBoxes) const {
    return FHandOver.GetConnectingRooms(door, roomBoxes);
  }
  void RoomToQalvex(TEngineInput& input) const { FHandOver.RoomToQalvex(input); }
  void DoorToQalvex(TEngineInput& input) const { FHandOver.DoorToQalvex(input); }
  void DoorToQalvexProems(TArrayOfArrayOfProems& proems) const { FHandOver.DoorToQalvexProems(proems); }

 private:
  void ShowMessage(const QString& text) const;
  // Shows the object (when there is one) and the problem; false.
  bool Refuse(TQxPolygonObject* located, const QString& text);
  void NotifyFloorList() const;
  void NotifyStatus() const;
  void SetOverlayVisible(bool visible) const;
  void BringOverlayToFront() const;
  // Redraws in stDraw and then enters the given state again (which starts a fresh object).
  void RedrawAndRestoreState(TState state);
  // The undo history takes a snapshot here; the history lives with the project file code.
  void recordUndoSnapshot(bool startNewHistory);
};

}  // namespace qx

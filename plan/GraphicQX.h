#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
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
struct TFloorDrawing;

// What filling the people by area did: the rooms filled and their people in all.
struct TPeopleFill {
  int Rooms = 0;
  long long People = 0;
};

// The document's ways out to the program. Any of them may be missing (command line, tests):
// the document then skips what would have gone there.
struct TPlanSeams {
  IPlanView* View = nullptr;
  IPlanNotifier* Notifier = nullptr;
  IUserMessages* Messages = nullptr;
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
  // The seams come first: the parts are made with them.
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
  std::uint64_t FRevision = 0;

 public:
  explicit TGraphicQX(TGlobalState* AGState = nullptr, const TPlanSeams& seams = {});
  ~TGraphicQX();
  TGraphicQX(const TGraphicQX&) = delete;
  TGraphicQX& operator=(const TGraphicQX&) = delete;

  const TPlanSeams& Seams() const { return FSeams; }

  // ---- the parts, reached directly for what needs no redraw, undo step or notification ----
  // What lies under the mouse and what is selected; nothing there redraws.
  TPlanSelection& Selection() { return FSelection; }
  const TPlanSelection& Selection() const { return FSelection; }
  // The plan layer (Main) and the overlay (Overlay), and the rooms' paints.
  TPlanLayers& Layers() { return FLayers; }
  const TPlanLayers& Layers() const { return FLayers; }
  // The floors' frames (Frames) and the active floor's picture (Picture); loading a picture
  // there is not yet a change of the project.
  TPlanBackground& Background() { return FBackground; }
  const TPlanBackground& Background() const { return FBackground; }
  // The room or opening being drawn (EditRoom, EditDoor), not yet in the plan.
  TPlanDrawing& Drawing() { return FDrawing; }
  const TPlanDrawing& Drawing() const { return FDrawing; }

  // ---- state: the name of the editing mode (the program's tools follow it) ----
  TState state() const { return Fstate; }
  // Enters the mode: a drawing mode starts a fresh object, the scale mode shows the segment at
  // zoom 1. Redraws, then tells the program.
  void Setstate(TState value);
  bool NeedSave() const { return FNeedSave; }
  // Counts the changes of the plan: every SetNeedSave(true) and every undo or redo step. What
  // was made of the plan at one count (a blocking map) is out of date at another.
  std::uint64_t Revision() const { return FRevision; }
  void CountChange() { ++FRevision; }
  // Marking the project changed records an undo step; marking it saved starts a new history.
  void SetNeedSave(bool value);
  void SetFloorCount(int value);
  void SetActiveFloor(int floorNumber);

  // ---- drawing new objects ----
  void addRoom(bool rect);
  void SaveRoom();
  void CancelRoom() { FDrawing.EditRoom.reset(); }
  void addDoor(bool rect, TProemType proemType);
  void SaveDoor();
  void CancelDoor() { FDrawing.EditDoor.reset(); }
  TCalcPoint* AddCalcPoint(QPoint mousePos);

  // ---- editing with the mouse (PlanEditing.cpp); positions are view pixels ----
  // A new room or opening must cover at least 10 square canvas pixels; says so when not.
  bool CheckGraphicObjectSquare(const TQxPolygonObject& object) { return FDrawing.CheckSquare(object); }
  // The scale segment: a press places an end, a move drags the end not yet placed.
  void PlaceScalePoint(QPoint mousePos);
  void TrackScalePoint(QPoint mousePos);
  // With both ends of the segment placed, asks `dialog` for its real length: acceptance sets
  // the scale and returns to stDraw, cancel clears it and waits for two new ends. Either way
  // every room's area becomes automatic again, in one undo step. Nothing is asked otherwise.
  void AskScaleLength(IScaleLengthDialog& dialog);
  // Drags the selection by the mouse step from `from` to `to`, rounded to canvas pixels at
  // the view's zoom per step; true when something moved.
  bool MoveSelectedByMouse(QPoint from, QPoint to);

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
  // The project's evacuation settings (every value allowed); false and no step when unchanged.
  bool SetEvacParams(const TEvacParams& params);
  // Each selected room, or every room when none is selected, gets its area divided by
  // `areaPerPerson` (> 0) as its people, halves to even, within the allowed number; one step
  // when any room's number changed.
  TPeopleFill FillPeopleByArea(double areaPerPerson);

  // ---- selection that shows (hit-testing and the rest: Selection()) ----
  void SelectAllInActiveFloor();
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

  // Redraw in the current state: the object being drawn or the scale segment on the overlay,
  // else the plan. Never asks anything.
  void ReDraw();
  // The plan layer redrawn only where `area` (canvas pixels) and the objects touching it lie;
  // what a drag costs stays small on big plans.
  void ReDrawArea(const QRegion& area);
  // Rooms drawn in colours of their own (TRoomPaint, by room index) until the paints are set
  // back to none; only the rooms whose paint changed are drawn again.
  void SetRoomPaints(std::vector<TRoomPaint> paints);
  // The five status bar panels as they are now.
  QStringList StatusTexts() const;
  // Tells the program the panels again; after anything that changes them without a change
  // mark (an undo step, another floor).
  void NotifyStatus() const;

  // ---- background images (loading and placing the picture: Background()) ----
  void updateRBLayer();
  void startEditRBLayer();
  void endEditBackgImg();
  void DelBackgImg();
  // The active floor's picture replaced by the file's; the old one stays when it is refused.
  bool ReplaceBackgImg(const QString& fileName);
  // A drawing made ready for the floor (plan/FloorDrawing.h): its picture as the floor's
  // background, its scale as the floor's, its rooms added with the defaults of a drawn room;
  // one undo step (FloorDrawing.cpp).
  void ImportFloorDrawing(int floor, const TFloorDrawing& drawing);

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
  void SetOverlayVisible(bool visible) const;
  // Every room's area computed from its outline again; true when one had an area of its own.
  bool MakeAreasAutomatic();
  void BringOverlayToFront() const;
  // Redraws in stDraw and then enters the given state again (which starts a fresh object).
  void RedrawAndRestoreState(TState state);
  // The undo history takes a snapshot here; the history lives with the project file code.
  void recordUndoSnapshot(bool startNewHistory);
};

}  // namespace qx

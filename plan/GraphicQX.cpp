// The document itself: the editing state, the modified flag with its undo step, redrawing,
// floors, and the steps that tie the parts to them.

#include "plan/GraphicQX.h"

#include <stdexcept>
#include <string>

#include "common/FloatUtils.h"
#include "plan/FloorExport.h"
#include "plan/GraphicCopy.h"
#include "plan/PlanCheck.h"
#include "plan/PlanNotifier.h"
#include "plan/PlanRenderer.h"
#include "plan/PlanView.h"
#include "plan/Scale.h"
#include "plan/UndoRendo.h"
#include "plan/UserMessages.h"

namespace qx {

TGraphicQX::TGraphicQX(TGlobalState* AGState, const TPlanSeams& seams) : TPlanData(AGState), FSeams(seams) {
  if (FSeams.View) FSeams.View->AttachLayers(&FLayers.Main, &FLayers.Overlay);
  FloorList().Add(&FLayers.Overlay);
  SetFloorCount(1);
  SetActiveFloorIndex(0);
  SetNeedSave(false);
  RoomCounter = 1;
  CalcPointCounter = 1;
  FBackground.InitFrames();
  Setstate(stDraw);
}

TGraphicQX::~TGraphicQX() = default;

// ---- state ----

void TGraphicQX::Setstate(TState value) {
  SetOverlayVisible(false);
  Fstate = value;
  switch (value) {
    case stAddNewRoom:
    case stAddNewRoomRect:
      SetOverlayVisible(true);
      addRoom(value == stAddNewRoomRect);
      break;
    case stAddNewDoor:
    case stAddNewDoorRect:
      SetOverlayVisible(true);
      addDoor(value == stAddNewDoorRect, ptDoor);
      break;
    case stAddNewWindow:
    case stAddNewWindowRect:
      SetOverlayVisible(true);
      addDoor(value == stAddNewWindowRect, ptWindow);
      break;
    case stSetScale:
      if (FSeams.View) FSeams.View->SetZoom(1);
      SetOverlayVisible(true);
      BringOverlayToFront();
      break;
    default:
      break;
  }
  ReDraw();
  // Last: a tool entering the mode may ask something and change the mode again.
  if (FSeams.Notifier) FSeams.Notifier->StateChanged(value);
}

void TGraphicQX::SetNeedSave(bool value) {
  FNeedSave = value;
  if (value) CountChange();
  recordUndoSnapshot(!value);
  NotifyStatus();
}

void TGraphicQX::recordUndoSnapshot(bool startNewHistory) {
  if (!FUndoRendo) FUndoRendo = std::make_unique<TUndoRendo>(this);
  if (startNewHistory) FUndoRendo->Clear();
  FUndoRendo->AddInUndoRendo();
  if (FSeams.Notifier)
    FSeams.Notifier->UndoStateChanged(FUndoRendo->AvailableUndo(), FUndoRendo->AvailableRendo());
}

void TGraphicQX::RedrawAndRestoreState(TState state) {
  Fstate = stDraw;
  ReDraw();
  Setstate(state);
}

// ---- telling the program ----

QStringList TGraphicQX::StatusTexts() const {
  // "0.######": at most six decimals, no trailing zeros, the locale's separator.
  QString scale = QString::number(Scale().Scale, 'f', 6);
  while (scale.endsWith('0')) scale.chop(1);
  if (scale.endsWith('.')) scale.chop(1);
  if (scale == QLatin1String("-0")) scale = QStringLiteral("0");
  scale.replace('.', DecimalSeparator());
  return {QStringLiteral(" Масштаб: ") + scale + QStringLiteral(" м/пикс"),
          QStringLiteral(" Помещений: ") + QString::number(Rooms.size()),
          QStringLiteral(" Проемов: ") + QString::number(Doors.size()),
          FNeedSave ? QStringLiteral(" Изменен") : QString(), SavedFileName};
}

void TGraphicQX::NotifyStatus() const {
  if (FSeams.Notifier) FSeams.Notifier->StatusTextsChanged(StatusTexts());
}

void TGraphicQX::NotifyFloorList() const {
  if (!FSeams.Notifier) return;
  QStringList names;
  for (int i = 0; i < FloorCount() && i < FloorList().Count(); ++i) names << FloorList().GetFloorName(i);
  FSeams.Notifier->FloorListChanged(names, ActiveFloor());
}

void TGraphicQX::ShowMessage(const QString& text) const {
  if (FSeams.Messages) FSeams.Messages->ShowMessage(text);
}

void TGraphicQX::SetOverlayVisible(bool visible) const {
  if (FSeams.View) FSeams.View->SetOverlayVisible(visible);
}

void TGraphicQX::BringOverlayToFront() const {
  if (FSeams.View) FSeams.View->BringOverlayToFront();
}

// ---- redrawing ----

void TGraphicQX::ReDraw() {
  FLayers.ClearOverlay();
  switch (Fstate) {
    case stAddNewRoom:
    case stAddNewRoomRect:
      // The plan layer stays as last drawn; only the new outline follows the mouse.
      if (FDrawing.EditRoom) FDrawing.EditRoom->Draw(FLayers.DrawOnOverlay());
      break;
    case stAddNewDoor:
    case stAddNewDoorRect:
    case stAddNewWindow:
    case stAddNewWindowRect:
      if (FDrawing.EditDoor) FDrawing.EditDoor->Draw(FLayers.DrawOnOverlay());
      break;
    case stSetScale:
      // Floors read from a file or copied by the undo history may not know the overlay.
      Scale().scen = &FLayers.DrawOnOverlay();
      UpdateScale();
      break;
    default:
      FLayers.DrawPlan();
      break;
  }
  FLayers.Show();
}

void TGraphicQX::ReDrawArea(const QRegion& area) {
  const bool planShown =
      Fstate == stDraw || Fstate == stEditPosition || Fstate == stAddNewCalcPoint || Fstate == stBkg;
  if (!planShown) return ReDraw();
  FLayers.DrawPlanArea(area);
}

void TGraphicQX::SetRoomPaints(std::vector<TRoomPaint> paints) {
  std::vector<QRect> changed;
  for (const int i : FLayers.SetRoomPaints(std::move(paints)))
    if (i < int(Rooms.size()) && Rooms[std::size_t(i)]->InFloor(ActiveFloor()))
      changed.push_back(Rooms[std::size_t(i)]->BoundsRect());
  if (changed.empty()) return;
  // Many small areas cost more to gather than drawing the floor once.
  if (changed.size() > 64) return ReDraw();
  ReDrawArea(UniteRects(changed));
}

// ---- floors ----

void TGraphicQX::SetFloorCount(int value) {
  if (ResizeFloors(value)) NotifyFloorList();
}

void TGraphicQX::SetActiveFloor(int floorNumber) {
  if (floorNumber < 0 || floorNumber >= FloorCount() || floorNumber >= FloorList().Count()) return;
  const TState previous = Fstate == stBkg ? stDraw : Fstate;
  FBackground.Release();
  SetActiveFloorIndex(floorNumber);
  updateRBLayer();
  FBackground.LoadActiveFloor();
  RedrawAndRestoreState(previous);
  NotifyStatus();  // the scale is the floor's own
}

void TGraphicQX::addFloor() {
  FloorList().Add(&FLayers.Overlay);
  SetFloorCount(FloorCount() + 1);
  SetNeedSave(true);
}

void TGraphicQX::delFloor(int floor) {
  if (FloorCount() < 2 || floor < 0 || floor >= FloorCount()) return;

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
  FBackground.EraseFloor(floor);
  FloorList().Delete(floor);
  SetActiveFloorIndex(0);
  SetFloorCount(FloorCount() - 1);
  SetActiveFloor(0);
  SetNeedSave(true);
}

void TGraphicQX::UpdateScale() {
  Scale().Draw();
  // Every redraw in the scale state comes here; only a real change is an undo step. A marked
  // segment waits for its length, which makes the areas automatic in the same step.
  if (!Scale().inSet && MakeAreasAutomatic()) SetNeedSave(true);
}

void TGraphicQX::AskScaleLength(IScaleLengthDialog& dialog) {
  TScale& scale = Scale();
  if (!scale.inSet) return;
  scale.scen = &FLayers.DrawOnOverlay();
  scale.Update(&dialog);
  MakeAreasAutomatic();
  SetNeedSave(true);
  if (!scale.inSet) return FLayers.Show();  // cancelled: two new ends follow
  SetOverlayVisible(false);
  Setstate(stDraw);
}

bool TGraphicQX::MakeAreasAutomatic() {
  bool changed = false;
  for (const auto& room : Rooms) {
    changed = changed || !room->AutoS();
    room->SetS(0);
  }
  return changed;
}

// ---- background images ----

void TGraphicQX::updateRBLayer() {
  FBackground.InitFrames();
  endEditBackgImg();
  FLayers.Show();
}

void TGraphicQX::startEditRBLayer() {
  if (!FBackground.Picture) return;
  Setstate(stBkg);
  FBackground.ShowFrame();
}

void TGraphicQX::endEditBackgImg() {
  // Only the placement mode is left here; other states are the caller's business.
  if (Fstate == stBkg) Setstate(stDraw);
  // The new placement is saved with the project: closing must not lose it without a question.
  if (FBackground.EndEdit()) SetNeedSave(true);
}

void TGraphicQX::DelBackgImg() {
  FBackground.Delete();
  SetNeedSave(true);
}

bool TGraphicQX::ReplaceBackgImg(const QString& fileName) {
  // The old picture goes only when the new one is accepted.
  if (!FBackground.LoadFromFile(fileName)) return false;
  SetNeedSave(true);
  return true;
}

// ---- floor pictures ----

QRect TGraphicQX::GetFloorContentRect() const { return FloorContentRect(*this, FLayers.Main.size()); }

void TGraphicQX::ExportCurrentFloor(QImage& exportBtm) const {
  exportBtm = RenderFloorPicture(*this, FLayers.Main, FBackground.Picture ? &*FBackground.Picture : nullptr);
}

QImage TGraphicQX::ExportCurrentFloor() const {
  QImage raster;
  ExportCurrentFloor(raster);
  return raster.convertToFormat(QImage::Format_RGB32);
}

void TGraphicQX::ExportCurrentFloor(const QString& fileName) const {
  QImage raster;
  ExportCurrentFloor(raster);
  SaveFloorPicture(raster, fileName);
}

QImage TGraphicQX::ExportFloor(int floorIndex, bool isShowFireSite) {
  if (floorIndex < 0 || floorIndex >= FloorCount())
    throw std::out_of_range("plan/FloorExport: ExportFloor: no floor " + std::to_string(floorIndex));
  const int previousFloor = ActiveFloor();
  const int previousFireRoom = FireRoom();
  auto restore = [&] {
    SetFireRoom(previousFireRoom);
    SetActiveFloor(previousFloor);
  };
  QImage picture;
  try {
    if (!isShowFireSite) SetFireRoom(-1);
    SetActiveFloor(floorIndex);  // redraws
    picture = ExportCurrentFloor();
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return picture;
}

void TGraphicQX::ExportAll(const QString& fileName) {
  FloorPictureFormat(fileName);  // an unusable extension fails before any floor is switched
  const int previousFloor = ActiveFloor();
  try {
    for (int i = 0; i < FloorCount(); ++i) {
      SetActiveFloor(i);
      ExportCurrentFloor(FloorPictureFileName(fileName, i));
    }
  } catch (...) {
    SetActiveFloor(previousFloor);
    throw;
  }
  SetActiveFloor(previousFloor);
}

// ---- clipboard ----

void TGraphicQX::CopyToClipboard() { FGraphicCopy = TGraphicCopy::OfSelected(Rooms, Doors); }

void TGraphicQX::CutToClipboard() {
  CopyToClipboard();
  DelSelect();
}

void TGraphicQX::PasteFromClipboard() {
  if (!FGraphicCopy) return;
  FGraphicCopy->PasteInto(Rooms, Doors, ActiveFloor());
  ReDraw();
  SetNeedSave(true);
}

// ---- plan check ----

bool TGraphicQX::Refuse(TQxPolygonObject* located, const QString& text) {
  if (located) LocateAndSelectGraphicObject(located);
  ShowMessage(text);
  return false;
}

bool TGraphicQX::CheckErrors() {
  const std::optional<TPlanProblem> problem = TPlanCheck(*this, FHandOver).FirstProblem(FireRoom());
  return problem ? Refuse(problem->Object, problem->Text) : true;
}

bool TGraphicQX::CheckHeightOnManyFloorRooms() {
  const std::optional<TPlanProblem> problem = TPlanCheck(*this, FHandOver).ManyFloorHeightProblem();
  return problem ? Refuse(problem->Object, problem->Text) : true;
}

QString TGraphicQX::FloorRangeText(int a, int b) { return TPlanCheck::FloorRangeText(a, b); }

}  // namespace qx

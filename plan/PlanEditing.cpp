// Editing the plan with the mouse and through the element dialogs: every finished edit is an
// operation here that redraws, marks the project changed and so records one undo step.

#include <algorithm>

#include "common/Rounding.h"
#include "plan/GraphicQX.h"
#include "plan/PlanNotifier.h"
#include "plan/PlanRenderer.h"
#include "plan/PlanView.h"

namespace qx {

namespace {

void Translate(QPolygon& bounds, int dx, int dy) { bounds.translate(-dx, -dy); }

}  // namespace

// ---- new objects ----

void TGraphicQX::addRoom(bool /*rect*/) {
  FDrawing.StartRoom(this, &FLayers.Overlay, ModelParams, GetNewRoomName(), ActiveFloor());
}

void TGraphicQX::SaveRoom() {
  if (FDrawing.EditRoom && !TPlanDrawing::IsDegenerateOutline(*FDrawing.EditRoom)) {
    ++RoomCounter;
    FDrawing.EditRoom->scen = &FLayers.Main;
    // Drops the vertex that followed the mouse. Outlines set without AddPoint keep theirs.
    if (FDrawing.EditRoom->AddPointNum() > 0 &&
        FDrawing.EditRoom->AddPointNum() < FDrawing.EditRoom->Bounds.size())
      FDrawing.EditRoom->Bounds.resize(FDrawing.EditRoom->AddPointNum());
    Rooms.push_back(std::move(FDrawing.EditRoom));
    RedrawAndRestoreState(Fstate);
  }
  SetNeedSave(true);
}

void TGraphicQX::addDoor(bool /*rect*/, TProemType proemType) {
  FDrawing.StartOpening(this, &FLayers.Overlay, ModelParams, proemType, ActiveFloor());
  BringOverlayToFront();
}

void TGraphicQX::SaveDoor() {
  if (FDrawing.EditDoor && !TPlanDrawing::IsDegenerateOutline(*FDrawing.EditDoor)) {
    FDrawing.EditDoor->scen = &FLayers.Main;
    Doors.push_back(std::move(FDrawing.EditDoor));
    RedrawAndRestoreState(Fstate);
  }
  SetNeedSave(true);
}

TCalcPoint* TGraphicQX::AddCalcPoint(QPoint mousePos) {
  TGraphicRoom* room = FSelection.MouseInRoom(mousePos);
  if (!room) return nullptr;
  const QString name = GetNewCalcPointName();
  TCalcPoint* point = room->CalcPointList().Add();
  point->SetPos(FSelection.ToCanvas(mousePos));
  point->Hr = ModelParams.DefaultRoomHr;
  point->Name = name;
  room->NormalizeCalcPointPos(*point, CalcPointSize);
  SetNeedSave(true);
  return point;
}

// ---- the mouse ----

void TGraphicQX::PlaceScalePoint(QPoint mousePos) {
  TPlanDrawing::PlaceScalePoint(Scale(), FSelection.ToCanvas(mousePos));
  ReDraw();
}

void TGraphicQX::TrackScalePoint(QPoint mousePos) {
  TScale& scale = Scale();
  TPlanDrawing::TrackScalePoint(scale, FSelection.ToCanvas(mousePos));
  scale.scen = &FLayers.DrawOnOverlay();
  scale.Draw();
  FLayers.Show();
}

bool TGraphicQX::MoveSelectedByMouse(QPoint from, QPoint to) {
  const double zoom = FSeams.View ? FSeams.View->Zoom() : 1.0;
  // Rounded per step, the remainder dropped: slow one-pixel drags at a high zoom move nothing.
  const int dx = RoundHalfEven((from.x() - to.x()) / zoom);
  const int dy = RoundHalfEven((from.y() - to.y()) / zoom);
  if (dx == 0 && dy == 0) return false;
  // Where the moved objects were and are now is all that needs drawing again.
  const TPlanInk ink(GState(), &FLayers.Main);
  std::vector<QRect> changed;
  // Selected points move on their own only while no room or opening is selected; then the
  // selected points of every room move, each once and kept inside its room.
  const auto isSelected = [](const auto& object) { return object->Selected(); };
  const bool onlyPoints = std::none_of(Rooms.begin(), Rooms.end(), isSelected) &&
                          std::none_of(Doors.begin(), Doors.end(), isSelected);
  for (const auto& room : Rooms) {
    const bool pointsOnly = onlyPoints && room->CalcPointList().HasSelected();
    if (!room->Selected() && !pointsOnly) continue;
    changed.push_back(ink.Of(*room));
    if (room->Selected()) {
      Translate(room->Bounds, dx, dy);
      room->MoveCalcPoints(dx, dy, false, CalcPointSize, true);
    } else {
      room->MoveCalcPoints(dx, dy, true, CalcPointSize, false);
    }
    changed.push_back(ink.Of(*room));
  }
  for (const auto& door : Doors) {
    if (!door->Selected()) continue;
    changed.push_back(ink.Of(*door));
    Translate(door->Bounds, dx, dy);
    changed.push_back(ink.Of(*door));
  }
  const QRegion area = UniteRects(changed);
  if (area.isEmpty()) return false;
  ReDrawArea(area);
  return true;
}

// ---- edits of the element dialogs and commands ----

void TGraphicQX::SetRoomParams(TGraphicRoom& room, const TRoomParamsEdit& params) {
  room.Height = params.Height;
  room.StartLux = params.StartLux;
  room.SetName(params.Name);
  room.SetS(params.S);
  room.Gd = params.Gd;
  room.hr = params.hr;
  const int index = IndexOfRoom(&room);
  if (params.FireRoom)
    SetFireRoom(index);
  else if (index == FireRoom())
    SetFireRoom(-1);
  room.activeFloorCount = params.activeFloorCount;
  room.AutoPAvl = params.AutoPAvl;
  room.People = params.Evac.People;
  room.EvacKind = params.Evac.EvacKind;
  room.PathWidth = params.Evac.PathWidth;
  room.FlightLength = params.Evac.FlightLength;
  // Marked after the writes, so that the undo step holds the new values.
  ReDraw();
  SetNeedSave(true);
}

void TGraphicQX::SetOpeningParams(TGraphicDoor& door, const TOpeningParamsEdit& params) {
  door.Height = params.Height;
  door.Width = params.Width;
  door.opened_percent = std::uint8_t(std::clamp(params.opened_percent, 0, 100));
  if (door.ProemType == ptWindow) {
    door.Bottom = params.Bottom;
    door.Tv = params.Tv;
  } else {
    door.tz = params.tz;
    door.NoEvac = params.NoEvac;
  }
  ReDraw();
  SetNeedSave(true);
}

void TGraphicQX::SetCalcPointParams(TCalcPoint& point, const QString& name, double hr) {
  point.Name = name;
  point.Hr = hr;
  ReDraw();
  // A renamed point is a change like any other: closing must not lose it without a question.
  SetNeedSave(true);
}

void TGraphicQX::RenameFloor(int floor, const QString& name) {
  if (floor < 0 || floor >= FloorList().Count()) return;
  FloorList()[floor]->Name = name;
  NotifyFloorList();
  SetNeedSave(true);
}

void TGraphicQX::NumberRooms() {
  for (std::size_t i = 0; i < Rooms.size(); ++i) Rooms[i]->SetName(QString::number(i + 1));
  Setstate(stDraw);
  // Every name changed: closing would lose them without a word.
  SetNeedSave(true);
}

void TGraphicQX::ApplyDefaultToAll(TElementDefault which, double value) {
  if (ApplyDefaultToExisting(which, value) == 0) return;
  SetNeedSave(true);
  ReDraw();
}

// ---- selection that shows ----

void TGraphicQX::SelectAllInActiveFloor() {
  FSelection.SelectAllInActiveFloor();
  ReDraw();
}

void TGraphicQX::LocateToPoint(int floor, QPoint point) {
  SetActiveFloor(floor);
  if (FSeams.View) FSeams.View->CentreOn(point);
}

void TGraphicQX::LocateAndSelectGraphicObject(TQxPolygonObject* object) {
  FSelection.UnSelectAll();
  if (!object) return;
  object->SetSelected(true);
  LocateToPoint(object->Floor(), object->Bounds.isEmpty() ? QPoint() : object->Bounds[0]);
}

// ---- deletion ----

void TGraphicQX::DelSelectRoom() {
  if (!RemoveSelectedRooms()) return;
  ReDraw();
  SetNeedSave(true);
}

void TGraphicQX::DelSelectDoor() {
  if (!RemoveSelectedDoors()) return;
  ReDraw();
  SetNeedSave(true);
}

int TGraphicQX::DelSelectCalcPoint() {
  const int deleted = RemoveSelectedCalcPoints();
  if (deleted > 0) {
    ReDraw();
    SetNeedSave(true);
  }
  return deleted;
}

int TGraphicQX::DelAllCalcPoint() {
  for (const auto& room : Rooms) room->CalcPointList().SelectAll();
  return DelSelectCalcPoint();
}

void TGraphicQX::DelSelect() {
  DelSelectCalcPoint();
  DelSelectRoom();
  DelSelectDoor();
}

}  // namespace qx

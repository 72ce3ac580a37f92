// Editing the plan with the mouse and through the element dialogs: every finished edit is an
// operation here that redraws, marks the project changed and so records one undo step.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "plan/GraphicQX.h"
#include "plan/PlanNotifier.h"
#include "plan/PlanRenderer.h"
#include "plan/PlanView.h"

namespace qx {

namespace {

constexpr double kMinObjectSquare = 10;  // square canvas pixels

// Halves go to the even neighbour (the default rounding mode).
int RoundHalfEven(double value) { return int(std::lrint(value)); }

// The rectangle tools keep vertex 0 as the first corner and move the other three with P.
void SetOppositeCorner(QPolygon& bounds, QPoint p) {
  if (bounds.size() < 4) return;
  bounds[2] = p;
  bounds[1].setX(p.x());
  bounds[3].setY(p.y());
}

void Translate(QPolygon& bounds, int dx, int dy) { bounds.translate(-dx, -dy); }

}  // namespace

bool TGraphicQX::CheckGraphicObjectSquare(const TQxPolygonObject& object) {
  QString message;
  if (dynamic_cast<const TGraphicRoom*>(&object))
    message = QStringLiteral("Очень маленький размер комнаты. Комната не создана.");
  else if (const auto* door = dynamic_cast<const TGraphicDoor*>(&object))
    message = door->ProemType == ptWindow ? QStringLiteral("Очень маленький размер окна. Окно не создано.")
                                          : QStringLiteral("Очень маленький размер двери. Дверь не создана.");
  else
    throw std::logic_error("Unknown object type in CheckGraphicObjectSquare");
  if (object.CalcSquareWithPoints() >= kMinObjectSquare) return true;
  ShowMessage(message);
  return false;
}

void TGraphicQX::AddPendingVertex(QPoint mousePos) {
  const QPoint p = ToCanvas(mousePos);
  if (Fstate == stAddNewRoom && EditRoom) {
    EditRoom->AddPoint(p);
    EditRoom->Bounds.append(p);
  } else if ((Fstate == stAddNewDoor || Fstate == stAddNewWindow) && EditDoor) {
    EditDoor->AddPoint(p);
    if (EditDoor->AddPointNum() == 4) {
      if (CheckGraphicObjectSquare(*EditDoor)) SaveDoor();
    } else {
      EditDoor->Bounds.append(p);
    }
  }
  ReDraw();
}

void TGraphicQX::SetPendingCorner(QPoint mousePos) {
  const QPoint p = ToCanvas(mousePos);
  const bool room = Fstate == stAddNewRoomRect;
  TQxPolygonObject* pending = room ? static_cast<TQxPolygonObject*>(EditRoom.get()) : EditDoor.get();
  if (!pending) return;
  if (pending->AddPointNum() == 0) {
    for (int i = 0; i < 4; ++i) pending->AddPoint(p);
    ReDraw();
    return;
  }
  SetOppositeCorner(pending->Bounds, p);
  if (!CheckGraphicObjectSquare(*pending)) {
    ReDraw();
    return;
  }
  if (room)
    SaveRoom();
  else
    SaveDoor();
}

void TGraphicQX::TrackPending(QPoint mousePos) {
  TQxPolygonObject* pending = nullptr;
  bool rect = false;
  switch (Fstate) {
    case stAddNewRoom:
      pending = EditRoom.get();
      break;
    case stAddNewRoomRect:
      pending = EditRoom.get();
      rect = true;
      break;
    case stAddNewDoor:
    case stAddNewWindow:
      pending = EditDoor.get();
      break;
    case stAddNewDoorRect:
    case stAddNewWindowRect:
      pending = EditDoor.get();
      rect = true;
      break;
    default:
      return;
  }
  if (pending && rect && pending->AddPointNum() > 0) SetOppositeCorner(pending->Bounds, ToCanvas(mousePos));
  // After the first vertex alone the preview does not follow yet.
  if (pending && !rect && pending->AddPointNum() > 1) pending->Bounds.last() = ToCanvas(mousePos);
  ReDraw();
}

void TGraphicQX::FinishPendingPolygon() {
  if (Fstate == stAddNewRoom && EditRoom) {
    if (CheckGraphicObjectSquare(*EditRoom)) SaveRoom();
  } else if ((Fstate == stAddNewDoor || Fstate == stAddNewWindow) && EditDoor) {
    if (CheckGraphicObjectSquare(*EditDoor)) SaveDoor();
  }
}

void TGraphicQX::PlaceScalePoint(QPoint mousePos) {
  TScale& scale = Scale();
  const QPoint p = ToCanvas(mousePos);
  if (!scale.inPoint1 || scale.inSet) {
    scale.Point1 = p;
    scale.Point2 = p;
    scale.inPoint1 = true;
    scale.inSet = false;
  } else {
    scale.Point2 = p;
    scale.inSet = true;
  }
  ReDraw();  // with both ends placed this asks for the length
}

void TGraphicQX::TrackScalePoint(QPoint mousePos) {
  TScale& scale = Scale();
  if (!scale.inPoint1)
    scale.Point1 = ToCanvas(mousePos);
  else if (!scale.inSet)
    scale.Point2 = ToCanvas(mousePos);
  scale.scen = &LayerNewObj;
  scale.Draw();
  FOverlayDirty = true;
  if (FSeams.View) FSeams.View->LayersChanged();
}

bool TGraphicQX::MoveSelectedByMouse(QPoint from, QPoint to) {
  const double zoom = FSeams.View ? FSeams.View->Zoom() : 1.0;
  // Rounded per step, the remainder dropped: slow one-pixel drags at a high zoom move nothing.
  const int dx = RoundHalfEven((from.x() - to.x()) / zoom);
  const int dy = RoundHalfEven((from.y() - to.y()) / zoom);
  if (dx == 0 && dy == 0) return false;
  // Where the moved objects were and are now is all that needs drawing again.
  const TPlanInk ink(GState, &LayerMain);
  std::vector<QRect> changed;
  for (const auto& room : Rooms) {
    const bool pointsOnly =
        !room->Selected() && room->CalcPointList().HasSelected() && IsOnlyCalcPointsSelected();
    if (!room->Selected() && !pointsOnly) continue;
    changed.push_back(ink.Of(*room));
    if (room->Selected()) {
      Translate(room->Bounds, dx, dy);
      room->MoveCalcPoints(dx, dy, false, CalcPointSize, true);
    } else {
      MoveCalcPoints(dx, dy);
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

TQxGraphicObject* TGraphicQX::ObjectToEdit(QPoint mousePos) const {
  TGraphicRoom* room = MouseInRoom(mousePos);
  TGraphicDoor* door = MouseInDoor(mousePos);
  if (room && door) {
    double roomArea = room->GetS();
    double doorArea = door->CalcSquareWithScale(Scale().Scale);
    // Without a scale both areas would be 0 and nothing could be edited: compare the outlines.
    if (Scale().Scale == 0 && room->AutoS()) {
      roomArea = room->CalcSquareWithPoints();
      doorArea = door->CalcSquareWithPoints();
    }
    if (roomArea == doorArea) return nullptr;
    if (roomArea > doorArea) return door;
    door = nullptr;
  }
  if (room) {
    if (TCalcPoint* point = MouseInCalcPoint(mousePos)) return point;
    return room;
  }
  return door;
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
  else if (index == FFireRoom)
    SetFireRoom(-1);
  room.activeFloorCount = params.activeFloorCount;
  room.AutoPAvl = params.AutoPAvl;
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
  if (floor < 0 || floor >= FFloorList.Count()) return;
  FFloorList[floor]->Name = name;
  NotifyFloorList();
  SetNeedSave(true);
}

void TGraphicQX::NumberRooms() {
  for (std::size_t i = 0; i < Rooms.size(); ++i) Rooms[i]->SetName(QString::number(i + 1));
  Setstate(stDraw);
  // Every name changed: closing would lose them without a word.
  SetNeedSave(true);
}

}  // namespace qx

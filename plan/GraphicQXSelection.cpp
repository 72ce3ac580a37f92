// Hit-testing, selection and deletion of the plan document.

#include "plan/GraphicQX.h"
#include "plan/PlanView.h"
#include "plan/PointInPolygon.h"

namespace qx {

// ---- hit-testing ----

bool TGraphicQX::MouseInRoom(QPoint mousePos, int& index) const {
  const QPoint p = ToCanvas(mousePos);
  int found = -1;
  double foundArea = 0;
  for (int i = int(Rooms.size()) - 1; i >= 0; --i) {
    const TGraphicRoom& room = *Rooms[std::size_t(i)];
    if (!room.InFloor(FActiveFloor) || !PointInPolygon(p, room.Bounds)) continue;
    const double area = room.GetS();
    // Strictly smaller only: among equal areas the later room, met first, wins.
    if (found < 0 || area < foundArea) {
      found = i;
      foundArea = area;
    }
  }
  if (found >= 0) index = found;
  return found >= 0;
}

TGraphicRoom* TGraphicQX::MouseInRoom(QPoint mousePos) const {
  int index = -1;
  return MouseInRoom(mousePos, index) ? Rooms[std::size_t(index)].get() : nullptr;
}

bool TGraphicQX::MouseInDoor(QPoint mousePos, int& index) const {
  const QPoint p = ToCanvas(mousePos);
  const double scale = Scale().Scale;
  int found = -1;
  double foundArea = 0;
  for (int i = int(Doors.size()) - 1; i >= 0; --i) {
    const TGraphicDoor& door = *Doors[std::size_t(i)];
    if (!door.InFloor(FActiveFloor) || !PointInPolygon(p, door.Bounds)) continue;
    const double area = door.CalcSquareWithScale(scale);
    if (found < 0 || area < foundArea) {
      found = i;
      foundArea = area;
    }
  }
  if (found >= 0) index = found;
  return found >= 0;
}

TGraphicDoor* TGraphicQX::MouseInDoor(QPoint mousePos) const {
  int index = -1;
  return MouseInDoor(mousePos, index) ? Doors[std::size_t(index)].get() : nullptr;
}

TCalcPoint* TGraphicQX::MouseInCalcPoint(QPoint mousePos) const {
  const QPoint p = ToCanvas(mousePos);
  for (auto room = Rooms.rbegin(); room != Rooms.rend(); ++room) {
    if (!(*room)->InFloor(FActiveFloor)) continue;
    for (const auto& point : (*room)->CalcPointList()) {
      if (point->X <= p.x() && p.x() < point->X + CalcPointSize && point->Y <= p.y() &&
          p.y() < point->Y + CalcPointSize)
        return point.get();
    }
  }
  return nullptr;
}

// ---- selection ----

void TGraphicQX::SetSelectRoom(TGraphicRoom* room, bool withCtrl) {
  for (const auto& r : Rooms) {
    if (r.get() == room)
      r->SetSelected(!r->Selected());
    else if (!room || !withCtrl)
      r->SetSelected(false);
  }
}

void TGraphicQX::SetSelectDoor(TGraphicDoor* door, bool withCtrl) {
  for (const auto& d : Doors) {
    if (d.get() == door)
      d->SetSelected(!d->Selected());
    else if (!door || !withCtrl)
      d->SetSelected(false);
  }
}

void TGraphicQX::UnSelectCalcPoints() {
  for (const auto& room : Rooms) room->CalcPointList().UnSelectAll();
}

void TGraphicQX::UnSelectAll() {
  for (const auto& room : Rooms) room->SetSelected(false);
  for (const auto& door : Doors) door->SetSelected(false);
  UnSelectCalcPoints();
}

void TGraphicQX::SelectObject(TQxGraphicObject* value, bool withCtrl) {
  if (!withCtrl && !IsObjectSelected(value)) UnSelectAll();
  if (value) value->SetSelected(!(withCtrl && value->Selected()));
}

TQxGraphicObject* TGraphicQX::SelectObjectUnderMouse(QPoint mousePos, bool withCtrl) {
  TQxGraphicObject* hit = MouseInCalcPoint(mousePos);
  if (!hit) hit = MouseInDoor(mousePos);
  if (!hit) hit = MouseInRoom(mousePos);
  SelectObject(hit, withCtrl);
  return hit;
}

namespace {

// Catches the objects with at least one vertex inside the rectangle on the active floor.
template <typename Objects>
bool SelectInRect(const Objects& objects, const QRect& rect, bool withCtrl, int activeFloor) {
  const QPolygon frame({QPoint(rect.left(), rect.top()), QPoint(rect.right(), rect.top()),
                        QPoint(rect.right(), rect.bottom()), QPoint(rect.left(), rect.bottom())});
  bool changed = false;
  for (const auto& object : objects) {
    bool caught = false;
    if (object->InFloor(activeFloor)) {
      for (const QPoint& vertex : object->Bounds) {
        if (PointInPolygon(vertex, frame)) {
          caught = true;
          break;
        }
      }
    }
    if (caught && !object->Selected()) {
      object->SetSelected(true);
      changed = true;
    } else if (!caught && object->Selected() && !withCtrl) {
      object->SetSelected(false);
      changed = true;
    }
  }
  return changed;
}

}  // namespace

bool TGraphicQX::SelectOnlyRoomInRect(const QRect& rect, bool withCtrl) {
  return SelectInRect(Rooms, rect, withCtrl, FActiveFloor);
}

bool TGraphicQX::SelectOnlyDoorInRect(const QRect& rect, bool withCtrl) {
  return SelectInRect(Doors, rect, withCtrl, FActiveFloor);
}

void TGraphicQX::SelectAllInActiveFloor() {
  for (const auto& room : Rooms) room->SetSelected(room->InFloor(FActiveFloor));
  for (const auto& door : Doors) door->SetSelected(door->InFloor(FActiveFloor));
  ReDraw();
}

bool TGraphicQX::IsOnlyCalcPointsSelected() const {
  int roomsWithSelectedPoints = 0;
  for (const auto& room : Rooms) {
    if (room->Selected()) return false;
    if (room->CalcPointList().HasSelected()) ++roomsWithSelectedPoints;
  }
  for (const auto& door : Doors)
    if (door->Selected()) return false;
  return roomsWithSelectedPoints <= 1;
}

void TGraphicQX::MoveCalcPoints(int xOffset, int yOffset) {
  for (const auto& room : Rooms)
    if (room->MoveCalcPoints(xOffset, yOffset, true, CalcPointSize, false) > 0) break;
}

void TGraphicQX::LocateToPoint(int floor, QPoint point) {
  SetActiveFloor(floor);
  if (FSeams.View) FSeams.View->CentreOn(point);
}

void TGraphicQX::LocateAndSelectGraphicObject(TQxPolygonObject* object) {
  UnSelectAll();
  if (!object) return;
  object->SetSelected(true);
  LocateToPoint(object->Floor(), object->Bounds.isEmpty() ? QPoint() : object->Bounds[0]);
}

// ---- deletion ----

void TGraphicQX::DelSelectRoom() {
  bool removed = false;
  std::size_t i = 0;
  while (i < Rooms.size()) {
    if (!Rooms[i]->Selected()) {
      ++i;
      continue;
    }
    Rooms.erase(Rooms.begin() + std::ptrdiff_t(i));
    removed = true;
    RoomCounter = int(Rooms.size());
    // The fire seat stays on the same room, or goes with it.
    if (int(i) == FFireRoom)
      FFireRoom = -1;
    else if (int(i) < FFireRoom)
      --FFireRoom;
  }
  if (removed) {
    ReDraw();
    SetNeedSave(true);
  }
}

void TGraphicQX::DelSelectDoor() {
  bool removed = false;
  for (std::size_t i = 0; i < Doors.size();) {
    if (Doors[i]->Selected()) {
      Doors.erase(Doors.begin() + std::ptrdiff_t(i));
      removed = true;
    } else {
      ++i;
    }
  }
  if (removed) {
    ReDraw();
    SetNeedSave(true);
  }
}

int TGraphicQX::DelSelectCalcPoint() {
  int deleted = 0;
  for (const auto& room : Rooms) deleted += room->CalcPointList().DeleteSelected();
  if (deleted > 0) {
    CalcPointCounter = CalcPointCount();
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

#include "plan/PlanSelection.h"

#include "plan/PlanData.h"
#include "plan/PlanView.h"
#include "plan/PointInPolygon.h"

namespace qx {

QPoint TPlanSelection::ToCanvas(QPoint mousePos) const {
  return FView ? FView->ControlToCanvas(mousePos) : mousePos;
}

// ---- hit-testing ----

namespace {

// The object of the active floor under canvas point p with the least area, -1 for none. Only a
// strictly smaller area wins, so among equal areas the later object, met first, is taken.
template <class Objects, class AreaOf>
int SmallestUnder(const Objects& objects, QPoint p, int activeFloor, AreaOf areaOf) {
  int found = -1;
  double foundArea = 0;
  for (int i = int(objects.size()) - 1; i >= 0; --i) {
    const auto& object = *objects[std::size_t(i)];
    if (!object.InFloor(activeFloor) || !PointInPolygon(p, object.Bounds)) continue;
    const double area = areaOf(object);
    if (found < 0 || area < foundArea) {
      found = i;
      foundArea = area;
    }
  }
  return found;
}

}  // namespace

bool TPlanSelection::MouseInRoom(QPoint mousePos, int& index) const {
  const int found = SmallestUnder(FData.Rooms, ToCanvas(mousePos), FData.ActiveFloor(),
                                  [](const TGraphicRoom& room) { return room.GetS(); });
  if (found >= 0) index = found;
  return found >= 0;
}

TGraphicRoom* TPlanSelection::MouseInRoom(QPoint mousePos) const {
  int index = -1;
  return MouseInRoom(mousePos, index) ? FData.Rooms[std::size_t(index)].get() : nullptr;
}

bool TPlanSelection::MouseInDoor(QPoint mousePos, int& index) const {
  const double scale = FData.Scale().Scale;
  const int found =
      SmallestUnder(FData.Doors, ToCanvas(mousePos), FData.ActiveFloor(),
                    [scale](const TGraphicDoor& door) { return door.CalcSquareWithScale(scale); });
  if (found >= 0) index = found;
  return found >= 0;
}

TGraphicDoor* TPlanSelection::MouseInDoor(QPoint mousePos) const {
  int index = -1;
  return MouseInDoor(mousePos, index) ? FData.Doors[std::size_t(index)].get() : nullptr;
}

TCalcPoint* TPlanSelection::MouseInCalcPoint(QPoint mousePos) const {
  const QPoint p = ToCanvas(mousePos);
  for (auto room = FData.Rooms.rbegin(); room != FData.Rooms.rend(); ++room) {
    if (!(*room)->InFloor(FData.ActiveFloor())) continue;
    for (const auto& point : (*room)->CalcPointList()) {
      if (point->X <= p.x() && p.x() < point->X + FData.CalcPointSize && point->Y <= p.y() &&
          p.y() < point->Y + FData.CalcPointSize)
        return point.get();
    }
  }
  return nullptr;
}

TQxGraphicObject* TPlanSelection::ObjectToEdit(QPoint mousePos) const {
  TGraphicRoom* room = MouseInRoom(mousePos);
  TGraphicDoor* door = MouseInDoor(mousePos);
  if (room && door) {
    double roomArea = room->GetS();
    double doorArea = door->CalcSquareWithScale(FData.Scale().Scale);
    // Without a scale both areas would be 0 and nothing could be edited: compare the outlines.
    if (FData.Scale().Scale == 0 && room->AutoS()) {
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

// ---- selection ----

void TPlanSelection::SetSelectRoom(TGraphicRoom* room, bool withCtrl) {
  for (const auto& r : FData.Rooms) {
    if (r.get() == room)
      r->SetSelected(!r->Selected());
    else if (!room || !withCtrl)
      r->SetSelected(false);
  }
}

void TPlanSelection::SetSelectDoor(TGraphicDoor* door, bool withCtrl) {
  for (const auto& d : FData.Doors) {
    if (d.get() == door)
      d->SetSelected(!d->Selected());
    else if (!door || !withCtrl)
      d->SetSelected(false);
  }
}

void TPlanSelection::UnSelectCalcPoints() {
  for (const auto& room : FData.Rooms) room->CalcPointList().UnSelectAll();
}

void TPlanSelection::UnSelectAll() {
  for (const auto& room : FData.Rooms) room->SetSelected(false);
  for (const auto& door : FData.Doors) door->SetSelected(false);
  UnSelectCalcPoints();
}

void TPlanSelection::SelectObject(TQxGraphicObject* value, bool withCtrl) {
  if (!withCtrl && !(value && value->Selected())) UnSelectAll();
  if (value) value->SetSelected(!(withCtrl && value->Selected()));
}

TQxGraphicObject* TPlanSelection::SelectObjectUnderMouse(QPoint mousePos, bool withCtrl) {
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

bool TPlanSelection::SelectOnlyRoomInRect(const QRect& rect, bool withCtrl) {
  return SelectInRect(FData.Rooms, rect, withCtrl, FData.ActiveFloor());
}

bool TPlanSelection::SelectOnlyDoorInRect(const QRect& rect, bool withCtrl) {
  return SelectInRect(FData.Doors, rect, withCtrl, FData.ActiveFloor());
}

void TPlanSelection::SelectAllInActiveFloor() {
  for (const auto& room : FData.Rooms) room->SetSelected(room->InFloor(FData.ActiveFloor()));
  for (const auto& door : FData.Doors) door->SetSelected(door->InFloor(FData.ActiveFloor()));
}

bool TPlanSelection::IsOnlyCalcPointsSelected() const {
  int roomsWithSelectedPoints = 0;
  for (const auto& room : FData.Rooms) {
    if (room->Selected()) return false;
    if (room->CalcPointList().HasSelected()) ++roomsWithSelectedPoints;
  }
  for (const auto& door : FData.Doors)
    if (door->Selected()) return false;
  return roomsWithSelectedPoints <= 1;
}

void TPlanSelection::MoveCalcPoints(int xOffset, int yOffset) {
  for (const auto& room : FData.Rooms)
    if (room->MoveCalcPoints(xOffset, yOffset, true, FData.CalcPointSize, false) > 0) break;
}

}  // namespace qx

#pragma once

#include <QPoint>
#include <QRect>

namespace qx {

class IPlanView;
class TCalcPoint;
class TGraphicDoor;
class TGraphicRoom;
class TPlanData;
class TQxGraphicObject;

// What lies under the mouse on the active floor and which objects are selected. Positions
// named "mouse" are in view-control pixels and go through the view's mapping (none without a
// view). Nothing here redraws or marks the project changed.
class TPlanSelection {
 public:
  TPlanSelection(TPlanData& data, const IPlanView* view) : FData(data), FView(view) {}

  QPoint ToCanvas(QPoint mousePos) const;

  // ---- hit-testing: among overlapping objects the smallest, among equal ones the latest ----
  bool MouseInRoom(QPoint mousePos, int& index) const;
  TGraphicRoom* MouseInRoom(QPoint mousePos) const;
  bool MouseInDoor(QPoint mousePos, int& index) const;
  TGraphicDoor* MouseInDoor(QPoint mousePos) const;
  TCalcPoint* MouseInCalcPoint(QPoint mousePos) const;
  // What a double click edits: a calculation point, an opening or a room; nullptr for none.
  TQxGraphicObject* ObjectToEdit(QPoint mousePos) const;

  // ---- selecting ----
  // Toggles the room (opening); without Ctrl (or for nullptr) every other one is unselected.
  void SetSelectRoom(TGraphicRoom* room, bool withCtrl);
  void SetSelectDoor(TGraphicDoor* door, bool withCtrl);
  void UnSelectCalcPoints();
  void UnSelectAll();
  void SelectObject(TQxGraphicObject* value, bool withCtrl);
  TQxGraphicObject* SelectObjectUnderMouse(QPoint mousePos, bool withCtrl);
  // The rubber band: the objects with a vertex inside; true when the selection changed.
  bool SelectOnlyRoomInRect(const QRect& rect, bool withCtrl);
  bool SelectOnlyDoorInRect(const QRect& rect, bool withCtrl);
  void SelectAllInActiveFloor();
  // True when no room or opening is selected and the selected points lie in one room at most.
  bool IsOnlyCalcPointsSelected() const;
  // Moves the selected points of the first room that has any.
  void MoveCalcPoints(int xOffset, int yOffset);

 private:
  TPlanData& FData;
  const IPlanView* FView;  // not owned, may be missing
};

}  // namespace qx

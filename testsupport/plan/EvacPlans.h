#pragma once

// Small plans with people for the tests of the evacuation's outputs.

#include "plan/GraphicQX.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx::test {

// Two storeys at 20 pixels per metre joined by a stair room; the exit at the corridor's west end.
//   room 0 "Офис A" (0, 60)-(200, 200), 20 people      room 1 "Коридор" (0, 0)-(400, 60)
//   room 2 "Лестница" (400, 0)-(480, 200), floors 1-2   room 3 "Офис B" (0, 0)-(400, 200), floor 2, 30 people
//   door 1 A-corridor, door 2 corridor-stairs, door 3 the exit (1.2 m), door 4 B-stairs (floor 2)
// Office B's people walk the stairs down.
inline void FillTwoStoreysWithStairs(TGraphicQX& doc) {
  doc.addFloor();
  for (int f = 0; f < 2; ++f) SetTwentyPixelsPerMetre(doc.FloorList()[f]->Scale());
  AddRectRoom(doc, QRect(QPoint(0, 60), QPoint(200, 200))).SetName(QStringLiteral("Офис A"));
  AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(400, 60))).SetName(QStringLiteral("Коридор"));
  TGraphicRoom& stairs = AddRectRoom(doc, QRect(QPoint(400, 0), QPoint(480, 200)), 0, 2);
  stairs.SetName(QStringLiteral("Лестница"));
  stairs.Height = 6;
  stairs.EvacKind = ekStair;
  AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(400, 200)), 1).SetName(QStringLiteral("Офис B"));
  doc.Rooms[0]->People = 20;
  doc.Rooms[3]->People = 30;
  AddRectDoor(doc, QRect(QPoint(90, 50), QPoint(110, 70)));
  AddRectDoor(doc, QRect(QPoint(390, 20), QPoint(410, 40)));
  AddRectDoor(doc, QRect(QPoint(-5, 20), QPoint(5, 40))).Width = 1.2;
  AddRectDoor(doc, QRect(QPoint(390, 90), QPoint(410, 110)), 1);
}

}  // namespace qx::test

#pragma once

#include "plan/GraphicQX.h"
#include "testsupport/FireLoad.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx::test {

// Three rooms of 10 x 10 m in a row at 20 pixels per metre, A and B joined by a door, A with
// a window; C is shut off from the others.
inline void BuildThreeRooms(TGraphicQX& doc) {
  doc.ModelParams = TModelParams::NewDocumentDefaults();
  ApplyLiquidFire(doc.ModelParams);  // a new document leaves the fire load to the user
  doc.ModelParams.Tmodel = 30;
  doc.ModelParams.step = 0.001;
  SetTwentyPixelsPerMetre(doc.Scale());
  AddRectRoom(doc, QRect(0, 100, 200, 200)).SetName(QStringLiteral("А"));
  AddRectRoom(doc, QRect(200, 100, 200, 200)).SetName(QStringLiteral("Б"));
  AddRectRoom(doc, QRect(400, 100, 200, 200)).SetName(QStringLiteral("В"));
  AddRectDoor(doc, QRect(195, 180, 10, 16));
  AddRectDoor(doc, QRect(80, 100, 24, 4), 0, ptWindow);
  doc.Rooms[1]->CalcPointList().Add()->Hr = 1.2;
}

}  // namespace qx::test

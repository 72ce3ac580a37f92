#pragma once

#include "plan/GraphicQX.h"
#include "plan/tests/PlanFakes.h"

namespace qx::test {

// Three rooms of 10 x 10 m in a row at 20 pixels per metre, A and B joined by a door, A with
// a window; C is shut off from the others.
inline void BuildThreeRooms(TGraphicQX& doc) {
  doc.ModelParams = TModelParams::NewDocumentDefaults();
  // A fast liquid fire (a new document leaves the fire load to the user).
  doc.ModelParams.GorNagruzka = gnAqua;
  doc.ModelParams.Qn = 4e7;
  doc.ModelParams.Vlin = 0.0108;
  doc.ModelParams.PSIud_orig = 0.0145;
  doc.ModelParams.D = 53;
  doc.ModelParams.Lo2 = 1.03;
  doc.ModelParams.Li = {0.024, 0.203, 0.0001};
  doc.ModelParams.Nu = 0.95;
  doc.ModelParams.Tmodel = 30;
  doc.ModelParams.step = 0.001;
  TScale& s = doc.Scale();
  s.Point1 = QPoint(0, 40);
  s.Point2 = QPoint(200, 40);
  s.Length = 10;
  s.inPoint1 = s.inSet = true;
  s.CalcScale();
  AddRectRoom(doc, QRect(0, 100, 200, 200)).SetName(QStringLiteral("А"));
  AddRectRoom(doc, QRect(200, 100, 200, 200)).SetName(QStringLiteral("Б"));
  AddRectRoom(doc, QRect(400, 100, 200, 200)).SetName(QStringLiteral("В"));
  AddRectDoor(doc, QRect(195, 180, 10, 16));
  AddRectDoor(doc, QRect(80, 100, 24, 4), 0, ptWindow);
  doc.Rooms[1]->CalcPointList().Add()->Hr = 1.2;
}

}  // namespace qx::test

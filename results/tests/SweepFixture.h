#pragma once

#include "engine/EngineRun.h"
#include "engine/RunSummary.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "testsupport/FireLoad.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx::test {

// The calculation a user gets by marking `fireRoom` and running: the reference every
// scenario of a sweep must equal.
inline TRunSummary SingleCalculation(TGraphicQX& doc, int fireRoom) {
  const int marked = doc.FireRoom();
  doc.SetFireRoom(fireRoom);
  const TEngineInput input = EngineInputFromDocument(doc, doc.FireRoom());
  doc.SetFireRoom(marked);
  return RunEngine(input).Summary();
}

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

// Three rooms of 5 x 5 m in a row at 20 pixels per metre: А and Б joined by a door, Б and В by
// a door, В with a door to the outside; a calculation point in each room, lower than the
// working zone in А and Б, higher in В.
inline void BuildRoomsInARow(TGraphicQX& doc) {
  doc.ModelParams = TModelParams::NewDocumentDefaults();
  ApplyLiquidFire(doc.ModelParams);
  doc.ModelParams.Tmodel = 60;
  doc.ModelParams.step = 0.001;
  SetTwentyPixelsPerMetre(doc.Scale());
  const char* const names[] = {"А", "Б", "В"};
  for (int i = 0; i < 3; ++i) {
    TGraphicRoom& room = AddRectRoom(doc, QRect(i * 100, 100, 100, 100));
    room.SetName(QString::fromUtf8(names[i]));
    TCalcPoint* point = room.CalcPointList().Add();
    point->SetPos(QPoint(i * 100 + 50, 150));
    point->Hr = i < 2 ? 1.2 : 2.2;
    point->Name = QStringLiteral("Т%1").arg(i + 1);
    AddRectDoor(doc, QRect(i * 100 + 95, 140, 10, 16)).Height = 2.9;  // the last one leads outside
  }
}

}  // namespace qx::test

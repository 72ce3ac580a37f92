#include <gtest/gtest.h>

#include <QLocale>
#include <functional>

#include "plan/GraphicQX.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectDoor;
using test::AddRectRoom;

// A plan that passes: two rooms A (0..100) and B (100..200) on floor 0, a door between them,
// a scale, a fire seat and usable fire-load parameters. Each case breaks one thing.
class PlanCheck : public ::testing::Test {
 protected:
  test::FakeSeams fakes;
  std::unique_ptr<TGraphicQX> doc;

  // Numbers in the messages use the locale's separator; pin one with a comma.
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    doc = MakeValidPlan();
  }
  void TearDown() override { QLocale::setDefault(savedLocale); }
  const QLocale savedLocale;

  std::unique_ptr<TGraphicQX> MakeValidPlan() {
    auto d = std::make_unique<TGraphicQX>(nullptr, fakes.seams());
    d->Scale().Scale = 0.05;
    AddRectRoom(*d, QRect(QPoint(0, 0), QPoint(100, 100))).SetName("A");
    AddRectRoom(*d, QRect(QPoint(100, 0), QPoint(200, 100))).SetName("B");
    AddRectDoor(*d, QRect(QPoint(95, 40), QPoint(105, 60)));
    d->SetFireRoom(0);
    TModelParams& p = d->ModelParams;
    p.Qn = 13.8e6;
    p.PSIud_orig = 0.0145;
    p.D = 270;
    p.Nu = 0.95;
    return d;
  }

  TGraphicRoom& A() { return *doc->Rooms[0]; }
  TGraphicRoom& B() { return *doc->Rooms[1]; }
  TGraphicDoor& Door() { return *doc->Doors[0]; }

  // Runs the check and returns the one message shown (empty when it passed).
  QString Check() {
    fakes.messages.shown.clear();
    const bool passed = doc->CheckErrors();
    EXPECT_EQ(passed, fakes.messages.shown.isEmpty());
    EXPECT_LE(fakes.messages.shown.size(), 1);
    return fakes.messages.shown.value(0);
  }
};

TEST_F(PlanCheck, ValidPlanPassesAndChangesNothing) {
  A().SetSelected(true);
  EXPECT_EQ(Check(), QString());
  EXPECT_TRUE(A().Selected());
  EXPECT_EQ(fakes.view.centredOn, QPoint(-1, -1));
}

TEST_F(PlanCheck, PlanWideProblemsAreReportedWithoutLocatingAnything) {
  struct Case {
    std::function<void(TGraphicQX&)> breakIt;
    QString message;
  } cases[] = {
      {[](TGraphicQX& d) { d.Scale().Scale = 0; }, QStringLiteral("Ошибка, не задан масштаб схемы!")},
      {[](TGraphicQX& d) { d.Scale().Scale = -0.05; }, QStringLiteral("Ошибка, не задан масштаб схемы!")},
      {[](TGraphicQX& d) { d.SetFireRoom(-1); }, QStringLiteral("Укажите помещение с очагом пожара!")},
      {[](TGraphicQX& d) { d.ModelParams.step = 0; }, QStringLiteral("Ошибка, шаг должен быть больше 0!")},
      {[](TGraphicQX& d) { d.ModelParams.step = 250; },
       QStringLiteral("Ошибка, время моделирования должно быть больше шага!")},
      {[](TGraphicQX& d) { d.ModelParams.T0 = 0; },
       QStringLiteral("Ошибка, начальная температура должна быть больше 0!")},
      {[](TGraphicQX& d) { d.ModelParams.Qn = 0; },
       QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!")},
      {[](TGraphicQX& d) { d.ModelParams.PSIud_orig = -1; },
       QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!")},
      {[](TGraphicQX& d) { d.ModelParams.D = 0; },
       QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!")},
      {[](TGraphicQX& d) { d.ModelParams.Nu = 0; },
       QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!")},
      {[](TGraphicQX& d) { d.ModelParams.Dist2Evak = 0; },
       QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!")},
      {[](TGraphicQX& d) { d.ModelParams.mf = 0; },
       QStringLiteral("Ошибка ввода одного из параметров горючей нагрузки!")},
  };
  for (const auto& c : cases) {
    doc = MakeValidPlan();
    A().SetSelected(true);
    c.breakIt(*doc);
    EXPECT_EQ(Check(), c.message);
    EXPECT_TRUE(A().Selected()) << c.message.toStdString();
  }
}

TEST_F(PlanCheck, TimeStepBelowTheSimulationTimePasses) {
  doc->ModelParams.step = 0.5;
  EXPECT_EQ(Check(), QString());
}

TEST_F(PlanCheck, NewDocumentIsRefusedForTheScaleBeforeAnythingElse) {
  TGraphicQX fresh(nullptr, fakes.seams());
  fakes.messages.shown.clear();
  EXPECT_FALSE(fresh.CheckErrors());
  EXPECT_EQ(fakes.messages.shown, QStringList({QStringLiteral("Ошибка, не задан масштаб схемы!")}));
}

TEST_F(PlanCheck, RoomProblemsNameTheRoomAndSelectItOnItsFloor) {
  struct Case {
    std::function<void(TGraphicRoom&)> breakIt;
    QString message;
  } cases[] = {
      {[](TGraphicRoom& r) { r.Height = 1.5; },
       QStringLiteral("Ошибка, высота помещения \"B\" не может быть меньше высоты рабочей зоны!")},
      {[](TGraphicRoom& r) { r.Height = 0; },  // below hr 1.7: the first rule wins
       QStringLiteral("Ошибка, высота помещения \"B\" не может быть меньше высоты рабочей зоны!")},
      {[](TGraphicRoom& r) { r.StartLux = 0; },
       QStringLiteral("Ошибка, не задан один из параметров помещения \"B\"!")},
      {[](TGraphicRoom& r) { r.hr = 0; },
       QStringLiteral("Ошибка, высота рабочей зоны для помещения \"B\" должна быть больше нуля!")},
      {[](TGraphicRoom& r) { r.CalcPointList().Add()->Hr = 3; },
       QStringLiteral("Ошибка, высота рабочей зоны для расчетной точки для помещения \"B\" не может быть "
                      "больше высоты помещения")},
      {[](TGraphicRoom& r) { r.CalcPointList().Add()->Hr = 0; },
       QStringLiteral(
           "Ошибка, высота рабочей зоны для расчетной точки для помещения \"B\" должна быть больше нуля")},
  };
  for (const auto& c : cases) {
    doc = MakeValidPlan();
    A().SetSelected(true);
    c.breakIt(B());
    EXPECT_EQ(Check(), c.message);
    EXPECT_TRUE(B().Selected()) << c.message.toStdString();
    EXPECT_FALSE(A().Selected());
    EXPECT_EQ(fakes.view.centredOn, B().Bounds[0]);
  }
}

TEST_F(PlanCheck, RoomReachingAboveTheTopFloorNamesItsFloorCountAndTopFloor) {
  doc->SetFloorCount(2);
  A().SetFloor(1);
  A().activeFloorCount = 2;
  A().SetName("");
  EXPECT_EQ(Check(),
            QStringLiteral("Ошибка, помещение \"\" расположенное на 2 этажах, расположено на этаже 3 "
                           "(по порядку), который выше самого верхнего этажа здания!"));
  EXPECT_EQ(doc->ActiveFloor(), 1) << "the room's floor is shown";
  EXPECT_TRUE(A().Selected());
}

TEST_F(PlanCheck, OpeningProblems) {
  struct Case {
    std::function<void(TGraphicQX&)> breakIt;
    QString message;
  } cases[] = {
      {[](TGraphicQX& d) { d.Doors[0]->Bounds.translate(1000, 0); },
       QStringLiteral("Ошибка, одна из дверей не принадлежит ни одной комнате!")},
      {[](TGraphicQX& d) { d.Doors[0]->Height = 0; },
       QStringLiteral("Ошибка, не задан один из параметров двери между комнатами \"A\", \"B\"!")},
      {[](TGraphicQX& d) { d.Doors[0]->Width = -0.8; },  // the engine input's range: no negative width
       QStringLiteral("Ошибка, не задан один из параметров двери между комнатами \"A\", \"B\"!")},
      {[](TGraphicQX& d) {
         d.Doors[0]->Width = 0;
         d.Rooms[1]->SetName("");
       },
       QStringLiteral("Ошибка, не задан один из параметров двери между комнатами \"A\", \"1\"!")},
      {[](TGraphicQX& d) {
         d.Doors[0]->Bounds.translate(-50, 0);  // inside A only
         d.Doors[0]->Width = 0;
       },
       QStringLiteral("Ошибка, не задан один из параметров двери между комнатами \"A\"!")},
      {[](TGraphicQX& d) {
         d.Rooms[1]->Height = 2.5;
         d.Doors[0]->Height = 2.6;
       },
       QStringLiteral("Ошибка, к комнате \"B\" прилегает дверной проем с большей высотой!")},
      {[](TGraphicQX& d) {
         d.Rooms[0]->Height = 2.5;
         d.Doors[0]->Height = 2.6;
       },
       QStringLiteral("Ошибка, к комнате \"A\" прилегает дверной проем с большей высотой!")},
  };
  for (const auto& c : cases) {
    doc = MakeValidPlan();
    c.breakIt(*doc);
    EXPECT_EQ(Check(), c.message);
    EXPECT_TRUE(Door().Selected()) << c.message.toStdString();
    EXPECT_EQ(fakes.view.centredOn, Door().Bounds[0]);
  }
}

TEST_F(PlanCheck, OpeningJoiningMoreThanTwoRoomsNamesTheFirstThreeWithFloors) {
  AddRectRoom(*doc, QRect(QPoint(0, 100), QPoint(100, 200))).SetName("C");
  AddRectRoom(*doc, QRect(QPoint(100, 100), QPoint(200, 200))).SetName("D");
  Door().Bounds = QPolygon({QPoint(95, 95), QPoint(105, 95), QPoint(105, 105), QPoint(95, 105)});
  EXPECT_EQ(Check(), QStringLiteral("Ошибка, одна из дверей соединяет более двух комнат!\r\nКомнаты: "
                                    "A (этаж 0), B (этаж 0), C (этаж 0)"));
}

TEST_F(PlanCheck, AtriumMustBeAtLeastAsHighAsTheTallestOneFloorRoomsOfItsFloors) {
  doc->SetFloorCount(3);
  auto& atrium = AddRectRoom(*doc, QRect(QPoint(300, 0), QPoint(400, 100)), 0, 3);
  atrium.SetName("Atrium");
  atrium.Height = 8;
  A().Height = 3;  // floor 0
  B().Height = 2.5;
  auto& upstairs = AddRectRoom(*doc, QRect(QPoint(0, 0), QPoint(50, 50)), 1);
  upstairs.Height = 3;
  EXPECT_EQ(Check(), QString()) << "3 + 3 + nothing on floor 2 = 6 <= 8";

  AddRectRoom(*doc, QRect(QPoint(0, 0), QPoint(50, 50)), 2).Height = 2.5;
  EXPECT_EQ(Check(),
            QStringLiteral("Ошибка, высота комнаты \"Atrium\", расположенной на 1, 2, 3 этажах, должна "
                           "быть больше или равна 8,5 м (сумма максимальных высот этих этажей)!"));
  EXPECT_TRUE(atrium.Selected());
  atrium.Height = 8.5;
  EXPECT_EQ(Check(), QString()) << "a sum equal to the height passes";
}

TEST(PlanCheckHelpers, TallestOneFloorRoomIgnoresSpansAndRoomsWithoutHeight) {
  TGraphicQX doc;
  EXPECT_EQ(doc.FindOneFloorRoomWithMaxHeightOnFloor(0), nullptr);
  auto& first = AddRectRoom(doc, QRect(0, 0, 5, 5));
  first.Height = 3;
  AddRectRoom(doc, QRect(0, 0, 5, 5)).Height = 3;  // equal: the first wins
  AddRectRoom(doc, QRect(0, 0, 5, 5), 0, 2).Height = 9;
  AddRectRoom(doc, QRect(0, 0, 5, 5), 1).Height = 4;
  EXPECT_EQ(doc.FindOneFloorRoomWithMaxHeightOnFloor(0), &first);
  auto& zero = AddRectRoom(doc, QRect(0, 0, 5, 5), 2);
  zero.Height = 0;
  EXPECT_EQ(doc.FindOneFloorRoomWithMaxHeightOnFloor(2), nullptr);
  EXPECT_EQ(TGraphicQX::FloorRangeText(1, 3), "1, 2, 3");
  EXPECT_EQ(TGraphicQX::FloorRangeText(2, 2), "2");
  EXPECT_EQ(TGraphicQX::FloorRangeText(3, 2), "");
}

}  // namespace
}  // namespace qx

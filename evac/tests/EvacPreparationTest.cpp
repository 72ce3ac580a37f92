/*
 * Turns a small plan document into evacuation input and checks room values, the choice of door
 * nodes and the problems that stop the preparation. The tests share one three-room layout and
 * change its rooms, doors or scales before converting it. EvacInputFromDocument yields the input
 * directly, while PrepareEvacuation yields either the input or a problem with its text and the
 * object concerned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "evac/EvacPreparation.h"
#include "plan/GraphicQX.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddOpening;
using test::AddRoom;
using test::RectOutline;

// Floor 1 at 20 pixels per metre, floor 2 at 10: an office of 10 × 4 m and a corridor beside
// it on floor 1, a hall on floor 2.
struct SmallPlan {
  // Declared before the plan because the plan is constructed from its seams and must be destroyed
  // first.
  test::FakeSeams fakes;
  TGraphicQX plan{nullptr, fakes.seams()};

  SmallPlan() {
    plan.addFloor();
    test::SetTwentyPixelsPerMetre(plan.FloorList()[0]->Scale());
    // 10 m over 100 pixels gives 0.1 m per pixel; CalcScale runs once the points and the length
    // are set.
    TScale& second = plan.FloorList()[1]->Scale();
    second.Point1 = QPoint(0, 0);
    second.Point2 = QPoint(100, 0);
    second.Length = 10;
    second.CalcScale();
    // The order of adding fixes the indices the tests rely on: office 0, corridor 1, hall 2.
    AddRoom(plan, RectOutline(0, 0, 200, 80)).People = 40;      // office
    AddRoom(plan, RectOutline(200, 0, 260, 400));               // corridor
    AddRoom(plan, RectOutline(0, 0, 300, 100), 1).People = 10;  // hall
  }

  // Adds an opening of 10 × 16 pixels by its top left corner; at left 195 it straddles the office
  // and corridor wall at x = 200. The reference lets a test change the opening afterwards.
  TGraphicDoor& door(int left, int top, int floor = 0, TProemType type = ptDoor) {
    return AddOpening(plan, RectOutline(left, top, left + 10, top + 16), type, floor);
  }
  void dropSecondFloorScale() {
    plan.FloorList()[1]->Scale().Length = 0;
    plan.FloorList()[1]->Scale().CalcScale();
  }
};

// The plan is a separate struct so that a test can also build fresh copies of its own.
class EvacPreparationTest : public ::testing::Test, protected SmallPlan {};

TEST_F(EvacPreparationTest, RoomsKeepTheirOwnFloorsScaleAndAutomaticValues) {
  // A stair over two floors from floor 0 has top floor 0 + 2 − 1 = 1, and its height is shared
  // between them: √5 × 7 / 2 ≈ 7.83 m of flight.
  plan.Rooms[1]->EvacKind = ekStair;
  plan.Rooms[1]->activeFloorCount = 2;
  plan.Rooms[1]->Height = 7;
  // Values set on the room win over the automatic ones; the hall's shorter side would have given
  // 100 × 0.1 = 10 m.
  plan.Rooms[2]->PathWidth = 2.5;
  plan.Rooms[2]->FlightLength = 6;
  const TEvacInput input = EvacInputFromDocument(plan);
  ASSERT_EQ(input.Rooms.size(), 3u);
  const TEvacRoomInput& office = input.Rooms[0];
  EXPECT_EQ(office.People, 40);
  EXPECT_EQ(office.Scale, 0.05);
  EXPECT_EQ(office.PathWidth, 80 * 0.05) << "the shorter side of the bounds, with the floor's scale";
  EXPECT_EQ(office.FlightLength, std::sqrt(5.0) * 3 / 1);
  EXPECT_EQ(office.Outline, (std::vector<QPointF>{{0, 0}, {200, 0}, {200, 80}, {0, 80}}));
  const TEvacRoomInput& corridor = input.Rooms[1];
  EXPECT_EQ(corridor.EvacKind, ekStair);
  EXPECT_EQ(corridor.Floor, 0);
  EXPECT_EQ(corridor.TopFloor, 1);
  EXPECT_EQ(corridor.PathWidth, 60 * 0.05);
  EXPECT_EQ(corridor.FlightLength, std::sqrt(5.0) * 7 / 2);
  const TEvacRoomInput& hall = input.Rooms[2];
  EXPECT_EQ(hall.Scale, 0.1);
  EXPECT_EQ(hall.PathWidth, 2.5);
  EXPECT_EQ(hall.FlightLength, 6);
  EXPECT_EQ(input.Params, plan.EvacParams);
}

TEST_F(EvacPreparationTest, DoorNodesAreTheUsableDoorsOfOneOrTwoRooms) {
  // Door 1 also lies within the hall's coordinates, but the hall is on the other floor and so is
  // not among its rooms.
  door(195, 30).Width = 1.2;                                    // 1: office - corridor
  door(195, 50, 0, ptWindow);                                   // 2: a window is never a node
  door(195, 60).NoEvac = true;                                  // 3: not for evacuation
  door(1000, 1000);                                             // 4: joins no room
  door(255, 390);                                               // 5: corridor to the outside, an exit
  AddOpening(plan, RectOutline(290, 90, 310, 110), ptDoor, 1);  // 6: hall's exit on floor 2
  const TEvacInput input = EvacInputFromDocument(plan);
  ASSERT_EQ(input.Doors.size(), 3u);
  // Door is the zero-based index among all openings, skipped ones included, so the fifth opening
  // keeps 4.
  EXPECT_EQ(input.Doors[0].Door, 0);
  EXPECT_EQ(input.Doors[0].Rooms, (std::vector<int>{0, 1}));
  EXPECT_EQ(input.Doors[0].Width, 1.2);
  EXPECT_EQ(input.Doors[0].Centre, QPointF(200, 38))
      << "the centre of the bounds: (195 + 205) / 2, (30 + 46) / 2";
  EXPECT_EQ(input.Doors[0].Scale, 0.05);
  EXPECT_EQ(input.Doors[1].Door, 4);
  EXPECT_EQ(input.Doors[1].Rooms, (std::vector<int>{1}));
  EXPECT_EQ(input.Doors[1].Centre, QPointF(260, 398));
  EXPECT_EQ(input.Doors[2].Door, 5);
  EXPECT_EQ(input.Doors[2].Floor, 1);
  EXPECT_EQ(input.Doors[2].Scale, 0.1);
}

TEST_F(EvacPreparationTest, ProblemsComeInTheirOrderAndNameTheFloor) {
  struct Case {
    const char* name;
    std::function<void(SmallPlan&)> make;
    QString text;
    int object;  // room index, door index + 100, -1 none
  };
  const std::vector<Case> cases = {
      {"no people",
       [](SmallPlan& t) {
         for (auto& room : t.plan.Rooms) room->People = 0;
       },
       QStringLiteral("В проекте не задано число людей ни в одном помещении."), -1},
      {"room on a floor without scale",
       [](SmallPlan& t) {
         t.dropSecondFloorScale();
         t.plan.FloorList()[1]->Name = QStringLiteral("Второй");
         // The zero width is a second problem, there to show that the missing scale is reported
         // first.
         t.door(195, 30).Width = 0;
       },
       QStringLiteral("Для расчета эвакуации задайте масштаб этажа Второй."), 2},
      {"door on a floor without scale, people elsewhere",
       [](SmallPlan& t) {
         // With nobody in the hall the room itself is no longer reported, and the door on that
         // floor is named instead.
         t.plan.Rooms[2]->People = 0;
         t.dropSecondFloorScale();
         AddOpening(t.plan, RectOutline(290, 90, 310, 110), ptDoor, 1);
       },
       QStringLiteral("Для расчета эвакуации задайте масштаб этажа Этаж №2."), 100},
      {"door without width",
       [](SmallPlan& t) {
         t.door(195, 30);
         t.door(255, 390).Width = -0.1;
       },
       QStringLiteral(
           "Ширина дверного проема, используемого для эвакуации, должна быть больше нуля (этаж Этаж №1)."),
       101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes its own plan, so nothing carries over to the next one.
    SmallPlan t;
    c.make(t);
    const TEvacPreparation prepared = PrepareEvacuation(t.plan);
    ASSERT_TRUE(std::holds_alternative<TRunProblem>(prepared));
    const TRunProblem& problem = std::get<TRunProblem>(prepared);
    EXPECT_EQ(problem.Source, TRunProblemSource::Evacuation);
    EXPECT_EQ(problem.Text, c.text);
    const TQxPolygonObject* expected =
        c.object < 0     ? nullptr
        : c.object < 100 ? static_cast<TQxPolygonObject*>(t.plan.Rooms[std::size_t(c.object)].get())
                         : t.plan.Doors[std::size_t(c.object - 100)].get();
    EXPECT_EQ(problem.Object, expected);
  }
  // The fixture's plan is untouched by the cases. One inner door is enough here: having no exit
  // does not count as a problem at this stage.
  door(195, 30);
  EXPECT_TRUE(std::holds_alternative<TEvacInput>(PrepareEvacuation(plan)));
}

}  // namespace
}  // namespace qx

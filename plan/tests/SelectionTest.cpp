#include <gtest/gtest.h>

#include "plan/GraphicQX.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectDoor;
using test::AddRectRoom;

class PlanSelection : public ::testing::Test {
 protected:
  void SetUp() override { doc.Scale().Scale = 0.1; }
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};

  std::vector<bool> RoomFlags() const {
    std::vector<bool> flags;
    for (const auto& r : doc.Rooms) flags.push_back(r->Selected());
    return flags;
  }
};

TEST_F(PlanSelection, OverlappingRoomsHitTheSmallerOneEvenWhenTheLargerWasDrawnLater) {
  AddRectRoom(doc, QRect(QPoint(40, 40), QPoint(60, 60)));  // small, index 0
  AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(200, 200)));  // large, index 1
  int index = -1;
  ASSERT_TRUE(doc.Selection().MouseInRoom(QPoint(50, 50), index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(doc.Selection().MouseInRoom(QPoint(100, 100)), doc.Rooms[1].get());
  EXPECT_FALSE(doc.Selection().MouseInRoom(QPoint(300, 300), index));
  EXPECT_EQ(index, 0) << "a miss leaves the index alone";
}

TEST_F(PlanSelection, HandEnteredAreaDecidesAndEqualAreasGoToTheLaterRoom) {
  AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)));
  AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)));
  EXPECT_EQ(doc.Selection().MouseInRoom(QPoint(50, 50)), doc.Rooms[1].get());
  doc.Rooms[0]->SetS(1);  // entered smaller than the drawn 100 m²
  EXPECT_EQ(doc.Selection().MouseInRoom(QPoint(50, 50)), doc.Rooms[0].get());
}

TEST_F(PlanSelection, MultiFloorRoomIsHitOnEachOfItsFloorsAndSelectedByFloorWideSelection) {
  doc.SetFloorCount(4);
  AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)), 1, 3);
  AddRectDoor(doc, QRect(QPoint(10, 10), QPoint(20, 20)), 2);
  for (int floor = 0; floor < 4; ++floor) {
    doc.SetActiveFloor(floor);
    const bool roomThere = floor >= 1 && floor <= 3;
    EXPECT_EQ(doc.Selection().MouseInRoom(QPoint(50, 50)) != nullptr, roomThere) << floor;
    EXPECT_EQ(doc.Selection().MouseInDoor(QPoint(15, 15)) != nullptr, floor == 2) << floor;
    doc.SelectAllInActiveFloor();
    EXPECT_EQ(doc.Rooms[0]->Selected(), roomThere) << floor;
    EXPECT_EQ(doc.Doors[0]->Selected(), floor == 2) << floor;
  }
}

TEST_F(PlanSelection, CalcPointHitUsesTheMarkerSquareWithExcludedFarEdges) {
  auto& room = AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)));
  TCalcPoint* p = room.CalcPointList().Add();
  p->SetPos(QPoint(20, 30));
  doc.CalcPointSize = 10;
  EXPECT_EQ(doc.Selection().MouseInCalcPoint(QPoint(20, 30)), p);
  EXPECT_EQ(doc.Selection().MouseInCalcPoint(QPoint(29, 39)), p);
  EXPECT_EQ(doc.Selection().MouseInCalcPoint(QPoint(30, 35)), nullptr);
  EXPECT_EQ(doc.Selection().MouseInCalcPoint(QPoint(25, 40)), nullptr);
  room.SetFloor(1);
  EXPECT_EQ(doc.Selection().MouseInCalcPoint(QPoint(25, 35)), nullptr) << "point of a room on another floor";
}

// Three objects; what a click on one of them (or on nothing) leaves selected.
TEST_F(PlanSelection, ClickSelectionRulesWithAndWithoutCtrl) {
  struct Case {
    const char* what;
    std::vector<bool> before;
    int clicked;  // -1: empty space
    bool ctrl;
    std::vector<bool> after;
  } cases[] = {
      {"plain click on an unselected object selects only it",
       {true, true, false},
       2,
       false,
       {false, false, true}},
      {"plain click on a selected object keeps the selection",
       {true, true, false},
       1,
       false,
       {true, true, false}},
      {"plain click on empty space clears the selection",
       {true, true, false},
       -1,
       false,
       {false, false, false}},
      {"ctrl-click on a selected object removes only it", {true, true, false}, 1, true, {true, false, false}},
      {"ctrl-click on an unselected object adds it", {true, false, false}, 2, true, {true, false, true}},
      {"ctrl-click on empty space changes nothing", {true, true, false}, -1, true, {true, true, false}},
  };
  for (int i = 0; i < 3; ++i) AddRectRoom(doc, QRect(i * 100, 0, 50, 50));
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i) doc.Rooms[std::size_t(i)]->SetSelected(c.before[std::size_t(i)]);
    doc.Selection().SelectObject(c.clicked < 0 ? nullptr : doc.Rooms[std::size_t(c.clicked)].get(), c.ctrl);
    EXPECT_EQ(RoomFlags(), c.after) << c.what;
  }
}

TEST_F(PlanSelection, ObjectUnderMouseIsLookedForAsPointThenOpeningThenRoom) {
  auto& room = AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)));
  auto& door = AddRectDoor(doc, QRect(QPoint(90, 40), QPoint(110, 60)));
  TCalcPoint* p = room.CalcPointList().Add();
  p->SetPos(QPoint(92, 42));
  EXPECT_EQ(doc.Selection().SelectObjectUnderMouse(QPoint(95, 45), false), p);
  EXPECT_TRUE(p->Selected());
  EXPECT_EQ(doc.Selection().SelectObjectUnderMouse(QPoint(105, 55), false), &door);
  EXPECT_FALSE(p->Selected());
  EXPECT_EQ(doc.Selection().SelectObjectUnderMouse(QPoint(10, 10), true), &room);
  EXPECT_TRUE(door.Selected());
  EXPECT_TRUE(room.Selected());
  EXPECT_EQ(doc.Selection().SelectObjectUnderMouse(QPoint(500, 500), false), nullptr);
  EXPECT_FALSE(door.Selected());
  EXPECT_FALSE(room.Selected());
}

TEST_F(PlanSelection, SetSelectRoomTogglesAndClearsOthersUnlessCtrl) {
  for (int i = 0; i < 3; ++i) AddRectRoom(doc, QRect(i * 100, 0, 50, 50)).SetSelected(true);
  doc.Selection().SetSelectRoom(doc.Rooms[1].get(), true);
  EXPECT_EQ(RoomFlags(), std::vector<bool>({true, false, true}));
  doc.Selection().SetSelectRoom(doc.Rooms[1].get(), false);
  EXPECT_EQ(RoomFlags(), std::vector<bool>({false, true, false}));
  doc.Selection().SetSelectRoom(nullptr, true);
  EXPECT_EQ(RoomFlags(), std::vector<bool>({false, false, false}));
  auto& door = AddRectDoor(doc, QRect(0, 0, 5, 5));
  doc.Selection().SetSelectDoor(&door, false);
  EXPECT_TRUE(door.Selected());
}

TEST_F(PlanSelection, RubberBandCatchesObjectsWithAVertexInsideOnTheActiveFloor) {
  AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)));       // corner (100, 100) in the band
  AddRectRoom(doc, QRect(QPoint(500, 500), QPoint(600, 600)));   // far away, selected before
  AddRectRoom(doc, QRect(QPoint(50, 50), QPoint(150, 150)), 1);  // other floor
  doc.Rooms[1]->SetSelected(true);
  const QRect band(QPoint(90, 90), QPoint(200, 200));
  EXPECT_TRUE(doc.Selection().SelectOnlyRoomInRect(band, /*ctrl*/ true));
  EXPECT_EQ(RoomFlags(), std::vector<bool>({true, true, false}));
  EXPECT_FALSE(doc.Selection().SelectOnlyRoomInRect(band, true)) << "nothing changes the second time";
  EXPECT_TRUE(doc.Selection().SelectOnlyRoomInRect(band, false));
  EXPECT_EQ(RoomFlags(), std::vector<bool>({true, false, false}));

  auto& door = AddRectDoor(doc, QRect(QPoint(95, 95), QPoint(105, 105)));
  EXPECT_TRUE(doc.Selection().SelectOnlyDoorInRect(band, false));
  EXPECT_TRUE(door.Selected());
}

TEST_F(PlanSelection, OnlyCalcPointsSelectedMeansNoObjectAndPointsOfOneRoom) {
  auto& a = AddRectRoom(doc, QRect(0, 0, 50, 50));
  auto& b = AddRectRoom(doc, QRect(100, 0, 50, 50));
  TCalcPoint* pa = a.CalcPointList().Add();
  TCalcPoint* pb = b.CalcPointList().Add();
  EXPECT_TRUE(doc.Selection().IsOnlyCalcPointsSelected()) << "nothing selected";
  pa->SetSelected(true);
  EXPECT_TRUE(doc.Selection().IsOnlyCalcPointsSelected());
  pb->SetSelected(true);
  EXPECT_FALSE(doc.Selection().IsOnlyCalcPointsSelected()) << "points of two rooms";
  pb->SetSelected(false);
  auto& door = AddRectDoor(doc, QRect(0, 0, 5, 5));
  door.SetSelected(true);
  EXPECT_FALSE(doc.Selection().IsOnlyCalcPointsSelected());
  door.SetSelected(false);
  b.SetSelected(true);
  EXPECT_FALSE(doc.Selection().IsOnlyCalcPointsSelected());
}

TEST_F(PlanSelection, MovingPointsStopsAfterTheFirstRoomWherePointsMoved) {
  auto& a = AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)));
  auto& b = AddRectRoom(doc, QRect(QPoint(200, 0), QPoint(300, 100)));
  TCalcPoint* pa = a.CalcPointList().Add();
  pa->SetPos(QPoint(50, 50));
  pa->SetSelected(true);
  TCalcPoint* pb = b.CalcPointList().Add();
  pb->SetPos(QPoint(250, 50));
  pb->SetSelected(true);
  doc.Selection().MoveCalcPoints(-5, -5);
  EXPECT_EQ(pa->Pos(), QPoint(55, 55));
  EXPECT_EQ(pb->Pos(), QPoint(250, 50));
}

// Dragged with the mouse, every selected point moves by the mouse's distance exactly once,
// whichever rooms they are in, each kept inside its own room; points not selected stay.
TEST_F(PlanSelection, DraggingPointsOfSeveralRoomsMovesEachSelectedPointOnce) {
  for (const int rooms : {1, 2, 3}) {
    SCOPED_TRACE(rooms);
    TGraphicQX plan{nullptr, fakes.seams()};
    std::vector<TCalcPoint*> selected;
    std::vector<TCalcPoint*> others;
    for (int r = 0; r < rooms; ++r) {
      auto& room = AddRectRoom(plan, QRect(QPoint(200 * r, 0), QPoint(200 * r + 100, 100)));
      TCalcPoint* point = room.CalcPointList().Add();
      point->SetPos(QPoint(200 * r + 50, 50));
      point->SetSelected(true);
      selected.push_back(point);
      TCalcPoint* still = room.CalcPointList().Add();
      still->SetPos(QPoint(200 * r + 20, 20));
      others.push_back(still);
    }
    // Two mouse steps: (+7, +3), then (+4, -6) from where the first ended.
    ASSERT_TRUE(plan.MoveSelectedByMouse(QPoint(100, 100), QPoint(107, 103)));
    ASSERT_TRUE(plan.MoveSelectedByMouse(QPoint(107, 103), QPoint(111, 97)));
    for (int r = 0; r < rooms; ++r) {
      EXPECT_EQ(selected[r]->Pos(), QPoint(200 * r + 61, 47)) << "room " << r;
      EXPECT_EQ(others[r]->Pos(), QPoint(200 * r + 20, 20)) << "room " << r;
    }
  }
}

TEST_F(PlanSelection, LocatingAnObjectSelectsOnlyItShowsItsFloorAndCentresOnItsFirstVertex) {
  doc.SetFloorCount(2);
  AddRectRoom(doc, QRect(0, 0, 50, 50)).SetSelected(true);
  auto& door = AddRectDoor(doc, QRect(QPoint(300, 400), QPoint(310, 410)), 1);
  doc.LocateAndSelectGraphicObject(&door);
  EXPECT_TRUE(door.Selected());
  EXPECT_FALSE(doc.Rooms[0]->Selected());
  EXPECT_EQ(doc.ActiveFloor(), 1);
  EXPECT_EQ(fakes.view.centredOn, QPoint(300, 400));
}

// Five rooms, FireRoom 3, selected rooms deleted.
TEST_F(PlanSelection, DeletingRoomsKeepsTheFireSeatOnTheSameRoom) {
  struct Case {
    std::vector<int> selected;
    int expectedFireRoom;  // -1: the fire seat was deleted
  } cases[] = {{{0, 2}, 1}, {{3}, -1}, {{4}, 3}, {{0, 1, 2, 3, 4}, -1}, {{}, 3}};
  for (const auto& c : cases) {
    TGraphicQX d;
    for (int i = 0; i < 5; ++i) AddRectRoom(d, QRect(i * 100, 0, 50, 50)).SetName(QString::number(i));
    d.SetFireRoom(3);
    for (int i : c.selected) d.Rooms[std::size_t(i)]->SetSelected(true);
    d.DelSelectRoom();
    EXPECT_EQ(d.Rooms.size(), 5 - c.selected.size());
    EXPECT_EQ(d.FireRoom(), c.expectedFireRoom);
    EXPECT_EQ(d.RoomCounter, c.selected.empty() ? 1 : int(d.Rooms.size()));
    EXPECT_EQ(d.NeedSave(), !c.selected.empty());
    for (std::size_t i = 0; i < d.Rooms.size(); ++i) {
      EXPECT_EQ(d.Rooms[i]->Fire, int(i) == d.FireRoom());
      if (int(i) == d.FireRoom()) {
        EXPECT_EQ(d.Rooms[i]->GetName(), "3");
      }
    }
  }
}

TEST_F(PlanSelection, FireSeatSetterRejectsIndicesOutsideThePlan) {
  AddRectRoom(doc, QRect(0, 0, 5, 5));
  AddRectRoom(doc, QRect(0, 0, 5, 5));
  doc.SetFireRoom(1);
  EXPECT_TRUE(doc.Rooms[1]->Fire);
  doc.SetFireRoom(0);
  EXPECT_FALSE(doc.Rooms[1]->Fire);
  EXPECT_TRUE(doc.Rooms[0]->Fire);
  for (int bad : {2, -1, -7}) {
    doc.SetFireRoom(bad);
    EXPECT_EQ(doc.FireRoom(), -1);
    EXPECT_FALSE(doc.Rooms[0]->Fire);
  }
  EXPECT_FALSE(doc.NeedSave()) << "the room dialog marks the change, not the setter";
}

TEST_F(PlanSelection, DeleteSelectedRemovesPointsThenRoomsThenOpeningsAndResetsThePointCounter) {
  auto& a = AddRectRoom(doc, QRect(0, 0, 50, 50));
  auto& b = AddRectRoom(doc, QRect(100, 0, 50, 50));
  for (int i = 0; i < 3; ++i) a.CalcPointList().Add()->Name = QString::number(i + 1);
  b.CalcPointList().Add()->Name = "4";
  a.CalcPointList()[1]->SetSelected(true);
  b.SetSelected(true);
  AddRectDoor(doc, QRect(0, 0, 5, 5)).SetSelected(true);
  AddRectDoor(doc, QRect(0, 0, 5, 5));
  doc.CalcPointCounter = 9;
  doc.DelSelect();
  ASSERT_EQ(doc.Rooms.size(), 1u);
  EXPECT_EQ(doc.Rooms[0]->CalcPointList().Count(), 2);
  EXPECT_EQ(doc.CalcPointCounter, 3) << "counter becomes the number of points left";
  EXPECT_EQ(doc.Doors.size(), 1u);
  EXPECT_EQ(doc.DelAllCalcPoint(), 2);
  EXPECT_EQ(doc.CalcPointCount(), 0);
  EXPECT_EQ(doc.DelSelectCalcPoint(), 0);
}

TEST(PlanSelectionEmpty, OperationsOnAnEmptyPlanDoNothing) {
  TGraphicQX doc;
  int index = 42;
  EXPECT_FALSE(doc.Selection().MouseInRoom(QPoint(1, 1), index));
  EXPECT_EQ(doc.Selection().MouseInDoor(QPoint(1, 1)), nullptr);
  EXPECT_EQ(doc.Selection().SelectObjectUnderMouse(QPoint(1, 1), false), nullptr);
  EXPECT_FALSE(doc.Selection().SelectOnlyRoomInRect(QRect(0, 0, 100, 100), false));
  doc.SelectAllInActiveFloor();
  doc.DelSelect();
  doc.Selection().MoveCalcPoints(3, 3);
  doc.LocateAndSelectGraphicObject(nullptr);
  EXPECT_TRUE(doc.Selection().IsOnlyCalcPointsSelected());
  EXPECT_EQ(index, 42);
  EXPECT_FALSE(doc.NeedSave());
}

}  // namespace
}  // namespace qx

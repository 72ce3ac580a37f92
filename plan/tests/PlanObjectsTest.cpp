#include <gtest/gtest.h>

#include "plan/GraphicQX.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectRoom;
using test::RectOutline;

TEST(PlanObjectFloors, MultiFloorRoomIsOnEveryFloorOfItsSpanAndAnOpeningOnlyOnItsOwn) {
  TGraphicRoom room;
  room.SetFloor(2);
  room.activeFloorCount = 3;
  TGraphicDoor door;
  door.SetFloor(2);
  for (int floor : {1, 2, 3, 4, 5}) {
    EXPECT_EQ(room.InFloor(floor), floor >= 2 && floor <= 4) << floor;
    EXPECT_EQ(door.InFloor(floor), floor == 2) << floor;
  }
  EXPECT_EQ(room.GetTopFloor(), 4);
  EXPECT_EQ(door.GetTopFloor(), 2);
}

TEST(PlanObjectFloors, OpeningBottomIsRaisedBySlicesOfAMultiFloorRoom) {
  struct Case {
    int doorFloor;
    double roomHeight;
    int roomFloor, roomFloorCount;
    double expected;
  } cases[] = {
      {4, 9, 2, 3, 1 + 6},                   // two slices of 3 m above the room's floor
      {3, 9, 0, 3, 1 + 9}, {4, 9, 4, 1, 1},  // same floor: unchanged
      {4, 9, 5, 1, 1},                       // room based higher: unchanged
      {1, 6, 0, 2, 1 + 3},
  };
  for (const auto& c : cases) {
    TGraphicDoor door;
    door.Bottom = 1;
    door.SetFloor(c.doorFloor);
    EXPECT_DOUBLE_EQ(door.getBottom(c.roomHeight, c.roomFloor, c.roomFloorCount), c.expected) << c.doorFloor;
  }
}

TEST(PlanObjectGeometry, RoomAreaFollowsTheActiveFloorScaleUntilEnteredByHand) {
  TGraphicQX doc;
  doc.Scale().Scale = 0.1;
  auto& room = AddRectRoom(doc, QRect());
  room.Bounds = QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(0, 10)});
  EXPECT_DOUBLE_EQ(room.GetS(), 0.5);
  EXPECT_TRUE(room.AutoS());
  room.SetS(7.25);
  EXPECT_DOUBLE_EQ(room.GetS(), 7.25);
  EXPECT_FALSE(room.SinAuto());
  room.SetS(0);
  EXPECT_DOUBLE_EQ(room.GetS(), 0.5);
}

TEST(PlanObjectGeometry, AreaAndPerimeterUseTheActiveFloorsScaleWhateverFloorTheRoomIsOn) {
  TGraphicQX doc;
  doc.addFloor();
  doc.FloorList()[0]->Scale().Scale = 0.05;
  doc.FloorList()[1]->Scale().Scale = 0.1;
  auto& room = AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 200)), /*floor*/ 1);
  EXPECT_DOUBLE_EQ(room.GetS(), 20000 * 0.05 * 0.05);
  EXPECT_DOUBLE_EQ(room.CalcP(), 600 * 0.05);
  doc.SetActiveFloor(1);
  EXPECT_DOUBLE_EQ(room.GetS(), 20000 * 0.1 * 0.1);
  EXPECT_DOUBLE_EQ(room.CalcP(), 600 * 0.1);
}

TEST(PlanObjectGeometry, OnlyTheRectangleToolsVertexOrderIsRectangular) {
  TGraphicRoom room;
  room.Bounds = RectOutline(0, 0, 10, 5);
  EXPECT_TRUE(room.IsRectangle());
  room.Bounds = QPolygon({QPoint(0, 0), QPoint(0, 5), QPoint(10, 5), QPoint(10, 0)});
  EXPECT_FALSE(room.IsRectangle()) << "same corners, other order";
  room.Bounds = QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 5)});
  EXPECT_FALSE(room.IsRectangle());
  TGraphicDoor door;
  door.Bounds = RectOutline(3, 3, 4, 9);
  EXPECT_TRUE(door.IsRectangle());
}

TEST(PlanObjectGeometry, BoundsRectHoldsTheExtremeCoordinates) {
  TGraphicRoom room;
  room.Bounds = QPolygon({QPoint(5, 9), QPoint(-2, 4), QPoint(8, 1)});
  const QRect r = room.BoundsRect();
  EXPECT_EQ(r.left(), -2);
  EXPECT_EQ(r.top(), 1);
  EXPECT_EQ(r.right(), 8);
  EXPECT_EQ(r.bottom(), 9);
}

TEST(PlanObjectGeometry, AddPointDropsTheMouseFollowingVertex) {
  TGraphicRoom room;
  room.AddPoint(QPoint(1, 1));
  room.Bounds.append(QPoint(50, 50));  // trailing vertex following the mouse
  room.AddPoint(QPoint(2, 2));
  EXPECT_EQ(room.AddPointNum(), 2);
  EXPECT_EQ(room.Bounds, QPolygon({QPoint(1, 1), QPoint(2, 2)}));
}

TEST(PlanObjectNames, RoomNameKeepsOnlyWhatTheSingleByteFormCanHold) {
  TGraphicRoom room;
  room.SetName(QStringLiteral("Зал №1"));
  EXPECT_EQ(room.GetName(), QStringLiteral("Зал №1"));
  room.SetName(QStringLiteral("Room 中"));
  EXPECT_EQ(room.GetName(), QStringLiteral("Room ?"));
}

// A rectangular room 0..100 and an L-shaped one, with a marker size of 10.
class CalcPointMoves : public ::testing::Test {
 protected:
  TGraphicRoom room;
  TCalcPoint* AddPoint(int x, int y, bool selected) {
    TCalcPoint* p = room.CalcPointList().Add();
    p->X = x;
    p->Y = y;
    p->SetSelected(selected);
    return p;
  }
};

TEST_F(CalcPointMoves, OffsetsAreSubtractedAndOnlySelectedPointsMove) {
  room.Bounds = RectOutline(0, 0, 100, 100);
  TCalcPoint* moved = AddPoint(50, 50, true);
  TCalcPoint* kept = AddPoint(20, 20, false);
  EXPECT_EQ(room.MoveCalcPoints(10, -5, true, 10, false), 1);
  EXPECT_EQ(moved->Pos(), QPoint(40, 55));
  EXPECT_EQ(kept->Pos(), QPoint(20, 20));
}

TEST_F(CalcPointMoves, RefusedMoveInAnIrregularRoomLeavesThePointWhereItWas) {
  room.Bounds = QPolygon(
      {QPoint(0, 0), QPoint(50, 0), QPoint(50, 50), QPoint(100, 50), QPoint(100, 100), QPoint(0, 100)});
  TCalcPoint* p = AddPoint(30, 30, true);
  // Moving right by 15 would put the square's lower-right corner into the notch.
  EXPECT_EQ(room.MoveCalcPoints(-15, 0, true, 10, false), 0);
  EXPECT_EQ(p->Pos(), QPoint(30, 30));
}

TEST_F(CalcPointMoves, RefusedMoveInARectangularRoomIsClampedIntoTheRoom) {
  room.Bounds = RectOutline(0, 0, 100, 100);
  TCalcPoint* p = AddPoint(95, 50, true);  // already sticking out on the right
  EXPECT_EQ(room.MoveCalcPoints(-20, 0, true, 10, false), 0);
  EXPECT_EQ(p->Pos(), QPoint(90, 50));
}

TEST_F(CalcPointMoves, ForcedMoveIgnoresTheOutline) {
  room.Bounds = RectOutline(0, 0, 100, 100);
  TCalcPoint* p = AddPoint(50, 50, false);
  EXPECT_EQ(room.MoveCalcPoints(-500, 0, false, 10, true), 1);
  EXPECT_EQ(p->Pos(), QPoint(550, 50));
}

TEST(CalcPointNormalize, RectangularRoomClampsAndTheLeftEdgeWinsWhenTooNarrow) {
  TGraphicRoom room;
  room.Bounds = RectOutline(10, 20, 110, 120);
  struct Case {
    QPoint start, expected;
    int size;
  } cases[] = {
      {{105, 115}, {100, 110}, 10},
      {{0, 0}, {10, 20}, 10},
      {{50, 50}, {50, 50}, 10},
      {{50, 50}, {10, 20}, 200},  // larger than the room: left and top edges win
  };
  for (const auto& c : cases) {
    TCalcPoint p;
    p.SetPos(c.start);
    room.NormalizeCalcPointPos(p, c.size);
    EXPECT_EQ(p.Pos(), c.expected);
  }
  TGraphicRoom triangle;
  triangle.Bounds = QPolygon({QPoint(0, 0), QPoint(100, 0), QPoint(0, 100)});
  TCalcPoint outside;
  outside.SetPos(QPoint(500, 500));
  triangle.NormalizeCalcPointPos(outside, 10);
  EXPECT_EQ(outside.Pos(), QPoint(500, 500)) << "irregular rooms never push points back";
}

TEST(CalcPointList, DeleteSelectedRemovesExactlyTheSelectedPoints) {
  TCalcPointList list;
  for (int i = 0; i < 6; ++i) {
    TCalcPoint* p = list.Add();
    p->Name = QString::number(i);
    p->SetSelected(i % 2 == 1);
  }
  EXPECT_TRUE(list.HasSelected());
  EXPECT_EQ(list.DeleteSelected(), 3);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0]->Name, "0");
  EXPECT_EQ(list[1]->Name, "2");
  EXPECT_EQ(list[2]->Name, "4");
  EXPECT_FALSE(list.HasSelected());
  list.SelectAll();
  EXPECT_EQ(list.DeleteSelected(), 3);
  EXPECT_EQ(list.DeleteSelected(), 0);
}

TEST(PlanObjectCopies, RoomCopySharesNoVerticesOrPointsAndCopiedPointsAreUnselected) {
  TGraphicQX doc;
  TGraphicRoom source(&doc.Layers().Main, &doc);
  source.Bounds = RectOutline(0, 0, 10, 10);
  source.SetAddPointNum(4);
  source.SetName("A");
  source.SetS(12);
  source.Height = 4;
  source.StartLux = 60;
  source.Gd = 100;
  source.hr = 1.5;
  source.Fire = true;
  source.AutoPAvl = true;
  source.SetFloor(1);
  source.activeFloorCount = 2;
  source.People = 12;
  source.EvacKind = ekStair;
  source.PathWidth = 1.4;
  source.FlightLength = 3.5;
  source.SetSelected(true);
  TCalcPoint* sp = source.CalcPointList().Add();
  sp->Name = "P";
  sp->Hr = 1.2;
  sp->SetPos(QPoint(3, 4));
  sp->SetSelected(true);
  sp->SetFloor(7);

  TGraphicRoom copy;
  copy.assign(source);
  EXPECT_EQ(copy.Bounds, source.Bounds);
  EXPECT_EQ(copy.GetName(), "A");
  EXPECT_EQ(copy.EnteredS(), 12);
  EXPECT_EQ(copy.Height, 4);
  EXPECT_EQ(copy.StartLux, 60);
  EXPECT_EQ(copy.Gd, 100);
  EXPECT_EQ(copy.hr, 1.5);
  EXPECT_TRUE(copy.Fire);
  EXPECT_TRUE(copy.AutoPAvl);
  EXPECT_TRUE(copy.Selected());
  EXPECT_EQ(copy.Floor(), 1);
  EXPECT_EQ(copy.activeFloorCount, 2);
  EXPECT_EQ(copy.People, 12);
  EXPECT_EQ(copy.EvacKind, ekStair);
  EXPECT_EQ(copy.PathWidth, 1.4);
  EXPECT_EQ(copy.FlightLength, 3.5);
  EXPECT_EQ(copy.AddPointNum(), 4);
  EXPECT_EQ(copy.ParentGraphicQX(), &doc);
  EXPECT_EQ(copy.scen, &doc.Layers().Main);
  ASSERT_EQ(copy.CalcPointList().Count(), 1);
  const TCalcPoint* cp = copy.CalcPointList()[0];
  EXPECT_NE(cp, sp);
  EXPECT_EQ(cp->Name, "P");
  EXPECT_EQ(cp->Hr, 1.2);
  EXPECT_EQ(cp->Pos(), QPoint(3, 4));
  EXPECT_FALSE(cp->Selected());
  EXPECT_EQ(cp->Floor(), 0);

  copy.Bounds[0] = QPoint(-9, -9);
  copy.CalcPointList()[0]->Name = "changed";
  EXPECT_EQ(source.Bounds[0], QPoint(0, 0));
  EXPECT_EQ(sp->Name, "P");
}

TEST(PlanObjectCopies, DoorCopyTakesEveryFieldAndSharesNoVertices) {
  TGraphicQX doc;
  TGraphicDoor source(&doc.Layers().Main, &doc, ptWindow);
  source.Bounds = RectOutline(0, 0, 4, 2);
  source.SetAddPointNum(4);
  source.Height = 1.5;
  source.Width = 1.2;
  source.Bottom = 0.9;
  source.Tv = 500;
  source.tz = 30;
  source.opened_percent = 40;
  source.SetFloor(3);
  source.NoEvac = true;
  source.SetSelected(true);
  TGraphicDoor copy;
  copy.assign(source);
  EXPECT_EQ(copy.Bounds, source.Bounds);
  EXPECT_EQ(copy.ProemType, ptWindow);
  EXPECT_EQ(copy.Height, 1.5);
  EXPECT_EQ(copy.Width, 1.2);
  EXPECT_EQ(copy.Bottom, 0.9);
  EXPECT_EQ(copy.Tv, 500);
  EXPECT_EQ(copy.tz, 30);
  EXPECT_EQ(copy.opened_percent, 40);
  EXPECT_EQ(copy.Floor(), 3);
  EXPECT_TRUE(copy.NoEvac);
  EXPECT_TRUE(copy.Selected());
  EXPECT_EQ(copy.AddPointNum(), source.AddPointNum());
  EXPECT_EQ(copy.ParentGraphicQX(), &doc);
  copy.Bounds[1] = QPoint(99, 99);
  EXPECT_EQ(source.Bounds[1], QPoint(4, 0));
}

TEST(PlanObjectCopies, FreshCopyTargetOpeningIsTwoMetresByPointEight) {
  const TGraphicDoor door;
  EXPECT_EQ(door.Height, 2.0);
  EXPECT_EQ(door.Width, 0.8);
  EXPECT_EQ(door.Bottom, 0);
  EXPECT_EQ(door.ParentGraphicQX(), nullptr);
  const TGraphicRoom room;
  EXPECT_EQ(room.activeFloorCount, 1);
  EXPECT_EQ(room.CalcPointList().Count(), 0);
}

}  // namespace
}  // namespace qx

#include <gtest/gtest.h>

#include "plan/GraphicQX.h"
#include "plan/UndoRendo.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectDoor;
using test::AddRectRoom;

class PlanFloors : public ::testing::Test {
 protected:
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};
};

TEST_F(PlanFloors, RaisingTheFloorCountCopiesFloorZerosScaleAndRefillsTheSelector) {
  doc.Scale().Length = 10;
  doc.Scale().Scale = 0.02;
  doc.FloorList()[0]->Name = "Ground";
  doc.SetFloorCount(3);
  ASSERT_EQ(doc.FloorList().Count(), 3);
  EXPECT_EQ(doc.FloorList()[2]->Scale().Scale, 0.02);
  EXPECT_EQ(doc.FloorList()[2]->Scale().Length, 10);
  EXPECT_EQ(fakes.notifier.floorNames,
            QStringList({"Ground", QStringLiteral("Этаж №2"), QStringLiteral("Этаж №3")}));
  doc.SetActiveFloor(2);
  EXPECT_EQ(doc.ActiveFloor(), 2);
  doc.SetFloorCount(2);
  EXPECT_EQ(doc.ActiveFloor(), 0) << "the active floor lay beyond the new count";
  EXPECT_EQ(fakes.notifier.floorSelectorActive, 0);
}

TEST_F(PlanFloors, BadFloorNumbersAndCountsChangeNothing) {
  doc.SetFloorCount(2);
  doc.SetActiveFloor(1);
  for (int bad : {-1, 2, 99}) {
    doc.SetActiveFloor(bad);
    EXPECT_EQ(doc.ActiveFloor(), 1);
    doc.delFloor(bad);
    EXPECT_EQ(doc.FloorCount(), 2);
  }
  doc.SetFloorCount(0);
  EXPECT_EQ(doc.FloorCount(), 2);
}

TEST_F(PlanFloors, AddedFloorHasNoScaleAndMarksTheDocumentModified) {
  doc.Scale().Scale = 0.05;
  doc.addFloor();
  EXPECT_EQ(doc.FloorCount(), 2);
  ASSERT_EQ(doc.FloorList().Count(), 2);
  EXPECT_EQ(doc.FloorList()[1]->Scale().Scale, 0);
  EXPECT_EQ(doc.FloorList()[1]->Scale().scen, &doc.Layers().Overlay);
  EXPECT_TRUE(doc.NeedSave());
}

TEST_F(PlanFloors, TheOnlyFloorIsNeverDeleted) {
  AddRectRoom(doc, QRect(0, 0, 10, 10));
  doc.delFloor(0);
  EXPECT_EQ(doc.FloorCount(), 1);
  EXPECT_EQ(doc.Rooms.size(), 1u);
  EXPECT_FALSE(doc.NeedSave());
}

TEST_F(PlanFloors, DeletingAMiddleFloorRemovesItsObjectsAndShiftsOrShortensTheRest) {
  doc.SetFloorCount(3);
  doc.FloorList()[2]->Name = "Top";
  AddRectRoom(doc, QRect(0, 0, 10, 10), 1).SetName("on 1");
  AddRectRoom(doc, QRect(0, 0, 10, 10), 2).SetName("on 2");
  AddRectRoom(doc, QRect(0, 0, 10, 10), 0, 3).SetName("0 to 2");
  AddRectRoom(doc, QRect(0, 0, 10, 10), 0).SetName("on 0");
  doc.SetFireRoom(3);
  AddRectDoor(doc, QRect(0, 0, 2, 2), 1);
  AddRectDoor(doc, QRect(0, 0, 2, 2), 2);
  doc.SetActiveFloor(1);

  doc.delFloor(1);
  EXPECT_EQ(doc.FloorCount(), 2);
  ASSERT_EQ(doc.FloorList().Count(), 2);
  EXPECT_EQ(doc.FloorList()[1]->Name, "Top");
  EXPECT_EQ(doc.ActiveFloor(), 0);
  ASSERT_EQ(doc.Rooms.size(), 3u);
  EXPECT_EQ(doc.Rooms[0]->GetName(), "on 2");
  EXPECT_EQ(doc.Rooms[0]->Floor(), 1);
  EXPECT_EQ(doc.Rooms[1]->GetName(), "0 to 2");
  EXPECT_EQ(doc.Rooms[1]->Floor(), 0);
  EXPECT_EQ(doc.Rooms[1]->GetTopFloor(), 1);
  EXPECT_EQ(doc.FireRoom(), 2);
  EXPECT_EQ(doc.Rooms[2]->GetName(), "on 0");
  ASSERT_EQ(doc.Doors.size(), 1u);
  EXPECT_EQ(doc.Doors[0]->Floor(), 1);
  EXPECT_TRUE(doc.NeedSave());
  EXPECT_EQ(fakes.notifier.floorNames, QStringList({QStringLiteral("Этаж №1"), "Top"}));
}

TEST_F(PlanFloors, DeletingTheTopFloorOfASpanShortensTheSpanSoTheRoomStaysInTheBuilding) {
  doc.SetFloorCount(3);
  AddRectRoom(doc, QRect(0, 0, 10, 10), 0, 3);
  AddRectRoom(doc, QRect(0, 0, 10, 10), 1, 2);
  doc.delFloor(2);
  ASSERT_EQ(doc.Rooms.size(), 2u);
  EXPECT_EQ(doc.Rooms[0]->activeFloorCount, 2);
  EXPECT_EQ(doc.Rooms[1]->activeFloorCount, 1);
  for (const auto& room : doc.Rooms) EXPECT_LT(room->GetTopFloor(), doc.FloorCount());
}

// ---- the scale workflow through the document (the scale tool decides when to ask) ----

TEST_F(PlanFloors, ScaleModeAsksNothingItselfAndAnAcceptedLengthReturnsToDrawing) {
  doc.Scale().Point1 = QPoint(0, 0);
  doc.Scale().Point2 = QPoint(0, 200);
  doc.Scale().Length = 4;
  doc.Scale().inPoint1 = doc.Scale().inSet = true;
  doc.Scale().CalcScale();
  AddRectRoom(doc, QRect(0, 0, 10, 10)).SetS(99);
  fakes.view.zoom = 1.7;
  fakes.scaleDialog.answers.push_back(QStringLiteral("10"));

  doc.Setstate(stSetScale);
  doc.ReDraw();
  EXPECT_TRUE(fakes.scaleDialog.asked.isEmpty()) << "neither entering the mode nor a redraw asks";
  EXPECT_EQ(fakes.view.zoom, 1) << "the scale is marked at zoom 1";
  EXPECT_FALSE(doc.Rooms[0]->AutoS()) << "a marked segment keeps the areas until its length is given";
  EXPECT_FALSE(doc.NeedSave());

  doc.AskScaleLength(fakes.scaleDialog);
  EXPECT_EQ(fakes.scaleDialog.asked, QStringList{QStringLiteral("4")});
  EXPECT_DOUBLE_EQ(doc.Scale().Scale, 0.05);
  EXPECT_EQ(doc.state(), stDraw);
  EXPECT_EQ(fakes.notifier.lastState, stDraw);
  EXPECT_FALSE(fakes.view.overlayVisible);
  EXPECT_TRUE(doc.Rooms[0]->AutoS()) << "every area becomes automatic again";
  EXPECT_TRUE(doc.NeedSave());
  EXPECT_EQ(doc.UndoRendo().Position(), 2) << "one undo step";
}

TEST_F(PlanFloors, CancellingTheLengthClearsTheScaleAndWaitsForNewPoints) {
  doc.Scale().Point2 = QPoint(0, 100);
  doc.Scale().Length = 4;
  doc.Scale().inPoint1 = doc.Scale().inSet = true;
  doc.Scale().CalcScale();
  AddRectRoom(doc, QRect(0, 0, 10, 10)).SetS(99);
  fakes.scaleDialog.answers.push_back(std::nullopt);
  doc.Setstate(stSetScale);
  doc.AskScaleLength(fakes.scaleDialog);
  EXPECT_EQ(doc.state(), stSetScale);
  EXPECT_EQ(doc.Scale().Scale, 0);
  EXPECT_FALSE(doc.Scale().inPoint1);
  EXPECT_TRUE(doc.Rooms[0]->AutoS()) << "also when cancelled";
  EXPECT_TRUE(doc.NeedSave());

  // Two presses place the ends; the length is asked only with both.
  doc.PlaceScalePoint(QPoint(100, 100));
  doc.AskScaleLength(fakes.scaleDialog);
  EXPECT_EQ(fakes.scaleDialog.asked.size(), 1) << "one end only: nothing asked";
  doc.PlaceScalePoint(QPoint(400, 500));
  EXPECT_EQ(fakes.scaleDialog.asked.size(), 1) << "placing the end asks nothing itself";
  fakes.scaleDialog.answers.push_back(QStringLiteral("10"));
  doc.AskScaleLength(fakes.scaleDialog);
  EXPECT_DOUBLE_EQ(doc.Scale().Scale, 0.02);
  EXPECT_EQ(doc.state(), stDraw);
}

// A redraw in the scale state makes areas automatic, an undo step only when one had its own.
TEST_F(PlanFloors, RedrawInTheScaleStateMakesTheAreasAutomatic) {
  AddRectRoom(doc, QRect(0, 0, 10, 10));
  doc.Setstate(stSetScale);
  EXPECT_FALSE(doc.NeedSave()) << "no area of its own: nothing changed";
  doc.Rooms[0]->SetS(12);
  doc.ReDraw();
  EXPECT_TRUE(doc.Rooms[0]->AutoS());
  EXPECT_TRUE(doc.NeedSave());
}

TEST_F(PlanFloors, EachFloorKeepsItsOwnScale) {
  doc.addFloor();
  doc.Scale().Scale = 0.05;
  doc.SetActiveFloor(1);
  EXPECT_EQ(doc.Scale().Scale, 0);
  doc.Scale().Scale = 0.1;
  doc.SetActiveFloor(0);
  EXPECT_EQ(doc.Scale().Scale, 0.05);
}

}  // namespace
}  // namespace qx

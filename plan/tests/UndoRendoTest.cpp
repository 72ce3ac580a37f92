#include <gtest/gtest.h>

#include "plan/GraphicQX.h"
#include "plan/UndoRendo.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectDoor;
using test::AddRectRoom;

class UndoHistory : public ::testing::Test {
 protected:
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};
  TUndoRendo& undo() { return doc.UndoRendo(); }

  void change(int tmodel) {
    doc.ModelParams.Tmodel = tmodel;
    doc.SetNeedSave(true);
  }
};

TEST_F(UndoHistory, NewPlanHasNothingToUndoAndOneChangeGoesBackAndForth) {
  EXPECT_FALSE(undo().AvailableUndo());
  EXPECT_FALSE(undo().AvailableRendo());
  AddRectRoom(doc, QRect(0, 0, 100, 100)).SetName(QStringLiteral("Зал"));
  doc.SetNeedSave(true);
  ASSERT_TRUE(undo().AvailableUndo());

  undo().DoUndo();
  EXPECT_TRUE(doc.Rooms.empty());
  EXPECT_FALSE(undo().AvailableUndo());
  EXPECT_TRUE(undo().AvailableRendo());
  EXPECT_TRUE(doc.NeedSave()) << "undo does not touch the modified flag";

  undo().DoRendo();
  ASSERT_EQ(doc.Rooms.size(), 1u);
  EXPECT_EQ(doc.Rooms[0]->GetName(), QStringLiteral("Зал"));
  EXPECT_EQ(doc.Rooms[0]->ParentGraphicQX(), &doc);
  EXPECT_FALSE(undo().AvailableRendo());
  undo().DoRendo();  // nothing left to redo: no change
  EXPECT_EQ(undo().Position(), 2);
}

// The typical fire load is its name in the parameters and its key in the reference tables:
// undo and redo bring back both together.
TEST_F(UndoHistory, TheTypicalFireLoadComesBackWithItsKey) {
  doc.ModelParams.GorNagruzkaText = QStringLiteral("Офис");
  doc.SetGorNagruzkaId(7);
  doc.SetNeedSave(false);  // as a project opens
  doc.ModelParams.GorNagruzkaText = QStringLiteral("Склад");
  doc.SetGorNagruzkaId(10);
  doc.SetNeedSave(true);

  undo().DoUndo();
  EXPECT_EQ(doc.ModelParams.GorNagruzkaText, QStringLiteral("Офис"));
  EXPECT_EQ(doc.GorNagruzkaId(), 7);
  undo().DoRendo();
  EXPECT_EQ(doc.ModelParams.GorNagruzkaText, QStringLiteral("Склад"));
  EXPECT_EQ(doc.GorNagruzkaId(), 10);
}

TEST_F(UndoHistory, SixtyChangesLeaveFortyNineUndoSteps) {
  for (int i = 1; i <= 60; ++i) change(i);
  EXPECT_EQ(undo().Count(), TUndoRendo::kMaxSnapshots);
  int steps = 0;
  while (undo().AvailableUndo()) {
    undo().DoUndo();
    ++steps;
  }
  EXPECT_EQ(steps, 49);
  EXPECT_EQ(doc.ModelParams.Tmodel, 11) << "the oldest kept state is the one after change 11";
}

TEST_F(UndoHistory, ANewChangeAfterUndoDiscardsTheRedoSteps) {
  change(1);
  change(2);
  undo().DoUndo();
  change(3);
  EXPECT_FALSE(undo().AvailableRendo());
  undo().DoUndo();
  EXPECT_EQ(doc.ModelParams.Tmodel, 1);
}

TEST_F(UndoHistory, SavingOrClearingTheFlagStartsANewHistory) {
  change(1);
  change(2);
  doc.SetNeedSave(false);
  EXPECT_EQ(undo().Count(), 1);
  EXPECT_FALSE(undo().AvailableUndo());
}

// Restoring must bring back floors, the fire seat with consistent marks, and exactly the
// rooms and openings of the snapshot, whatever happened in between.
TEST_F(UndoHistory, UndoRestoresFloorsFireSeatRoomsAndOpenings) {
  AddRectRoom(doc, QRect(0, 0, 100, 100));
  AddRectRoom(doc, QRect(100, 0, 100, 100)).Height = 4;
  AddRectDoor(doc, QRect(95, 10, 10, 10));
  doc.SetFireRoom(1);
  doc.FloorList()[0]->Name = QStringLiteral("Цоколь");
  doc.SetNeedSave(true);

  doc.addFloor();
  doc.FloorList()[1]->SetSourceBackgImg("image bytes");
  doc.SetActiveFloor(1);
  doc.Rooms[0]->SetSelected(true);
  doc.Doors[0]->SetSelected(true);
  doc.DelSelect();
  doc.Rooms[0]->Height = 9;
  ASSERT_EQ(doc.FireRoom(), 0);

  while (undo().Position() > 2) undo().DoUndo();
  EXPECT_EQ(doc.FloorCount(), 1);
  EXPECT_EQ(doc.FloorList().Count(), 1);
  EXPECT_EQ(doc.ActiveFloor(), 0) << "a floor beyond the restored count cannot stay active";
  EXPECT_EQ(doc.FloorList()[0]->Name, QStringLiteral("Цоколь"));
  ASSERT_EQ(doc.Rooms.size(), 2u);
  EXPECT_EQ(doc.Doors.size(), 1u);
  EXPECT_EQ(doc.FireRoom(), 1);
  EXPECT_FALSE(doc.Rooms[0]->Fire);
  EXPECT_TRUE(doc.Rooms[1]->Fire);
  EXPECT_EQ(doc.Rooms[1]->Height, 4);
  EXPECT_EQ(doc.state(), stDraw);

  while (undo().AvailableRendo()) undo().DoRendo();
  EXPECT_EQ(doc.FloorCount(), 2);
  EXPECT_EQ(doc.FloorList()[1]->SourceBackgImg(), QByteArray("image bytes"));
  EXPECT_EQ(doc.Rooms.size(), 1u);
  EXPECT_EQ(doc.FireRoom(), 0);
  EXPECT_EQ(doc.Rooms[0]->Height, 4) << "the last change was never recorded, so it is not redone";
}

TEST_F(UndoHistory, EvacuationValuesComeBackWithTheirStep) {
  TGraphicRoom& room = AddRectRoom(doc, QRect(0, 0, 100, 100));
  TGraphicDoor& door = AddRectDoor(doc, QRect(95, 10, 10, 10));
  doc.SetNeedSave(true);
  room.People = 30;
  room.EvacKind = ekStair;
  room.PathWidth = 2;
  room.FlightLength = 5;
  door.NoEvac = true;
  doc.EvacParams.StartDelay = 90;
  doc.SetNeedSave(true);
  doc.EvacParams.PersonArea = 0.125;
  doc.SetNeedSave(true);

  undo().DoUndo();
  EXPECT_EQ(doc.EvacParams.PersonArea, 0.1);
  EXPECT_EQ(doc.EvacParams.StartDelay, 90);
  undo().DoUndo();
  EXPECT_EQ(doc.EvacParams, TEvacParams{});
  EXPECT_EQ(doc.Rooms[0]->People, 0);
  EXPECT_FALSE(doc.Doors[0]->NoEvac);
  undo().DoRendo();
  EXPECT_EQ(doc.Rooms[0]->People, 30);
  EXPECT_EQ(doc.Rooms[0]->EvacKind, ekStair);
  EXPECT_EQ(doc.Rooms[0]->PathWidth, 2);
  EXPECT_EQ(doc.Rooms[0]->FlightLength, 5);
  EXPECT_TRUE(doc.Doors[0]->NoEvac);
}

class Clipboard : public ::testing::Test {
 protected:
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};
};

TEST_F(Clipboard, PastedFireRoomIsAPlainSelectedCopyOnTheActiveFloor) {
  doc.addFloor();
  TGraphicRoom& fire = AddRectRoom(doc, QRect(10, 20, 100, 50), 0, 2);
  fire.SetName(QStringLiteral("Очаг"));
  TCalcPoint* point = fire.CalcPointList().Add();
  point->SetPos(QPoint(30, 30));
  point->Name = QStringLiteral("7");
  AddRectRoom(doc, QRect(300, 300, 10, 10)).SetSelected(true);
  AddRectDoor(doc, QRect(105, 30, 10, 10)).SetSelected(true);
  doc.SetFireRoom(0);
  fire.SetSelected(true);
  doc.Rooms[1]->SetSelected(false);
  doc.CopyToClipboard();
  doc.SetActiveFloor(1);
  doc.SetNeedSave(false);

  doc.PasteFromClipboard();
  doc.PasteFromClipboard();
  ASSERT_EQ(doc.Rooms.size(), 4u);
  ASSERT_EQ(doc.Doors.size(), 3u);
  EXPECT_TRUE(doc.NeedSave());
  EXPECT_TRUE(fire.Fire) << "the original keeps its fire-seat mark";
  EXPECT_FALSE(fire.Selected());
  EXPECT_EQ(doc.FireRoom(), 0);
  for (std::size_t i : {2u, 3u}) {
    const TGraphicRoom& copy = *doc.Rooms[i];
    EXPECT_EQ(copy.GetName(), QString::number(i + 1)) << "named after its position";
    EXPECT_FALSE(copy.Fire);
    EXPECT_EQ(copy.Floor(), 1);
    EXPECT_EQ(copy.activeFloorCount, 2);
    EXPECT_EQ(copy.Bounds, fire.Bounds.translated(5, 5)) << "both pastes land at the same place";
    ASSERT_EQ(copy.CalcPointList().Count(), 1);
    EXPECT_EQ(copy.CalcPointList()[0]->Pos(), QPoint(30, 30)) << "points keep their coordinates";
    EXPECT_NE(copy.CalcPointList()[0], point);
  }
  EXPECT_FALSE(doc.Rooms[2]->Selected()) << "the second paste deselects the first";
  EXPECT_TRUE(doc.Rooms[3]->Selected());
  EXPECT_EQ(doc.Doors[2]->Floor(), 1);
  EXPECT_EQ(doc.Doors[2]->Bounds, doc.Doors[0]->Bounds.translated(5, 5));
  EXPECT_TRUE(doc.Doors[2]->Selected());
  EXPECT_FALSE(doc.Doors[0]->Selected());
}

TEST_F(Clipboard, CutRemovesTheSelectionAndPasteBringsItBack) {
  TGraphicRoom& a = AddRectRoom(doc, QRect(0, 0, 100, 100));
  a.CalcPointList().Add()->SetSelected(true);
  AddRectRoom(doc, QRect(100, 0, 100, 100)).SetSelected(true);
  AddRectDoor(doc, QRect(95, 10, 10, 10)).SetSelected(true);
  doc.CutToClipboard();
  ASSERT_EQ(doc.Rooms.size(), 1u);
  EXPECT_EQ(doc.Rooms[0]->CalcPointList().Count(), 0) << "selected points go with the cut";
  EXPECT_TRUE(doc.Doors.empty());

  doc.PasteFromClipboard();
  ASSERT_EQ(doc.Rooms.size(), 2u);
  EXPECT_EQ(doc.Rooms[1]->BoundsRect().topLeft(), QPoint(105, 5));
  EXPECT_EQ(doc.Doors.size(), 1u);
  EXPECT_EQ(doc.Doors[0]->BoundsRect().topLeft(), QPoint(100, 15));
}

TEST_F(Clipboard, PasteBeforeAnyCopyDoesNothingButAnEmptyCopyStillMarksModified) {
  AddRectRoom(doc, QRect(0, 0, 100, 100));
  doc.PasteFromClipboard();
  EXPECT_FALSE(doc.NeedSave());
  EXPECT_EQ(doc.Rooms.size(), 1u);

  doc.CopyToClipboard();  // nothing selected
  doc.PasteFromClipboard();
  EXPECT_TRUE(doc.NeedSave());
  EXPECT_EQ(doc.Rooms.size(), 1u);
}

}  // namespace
}  // namespace qx

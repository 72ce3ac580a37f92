#include <gtest/gtest.h>

#include <QLocale>

#include "plan/GraphicQX.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectRoom;

class PlanDocument : public ::testing::Test {
 protected:
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};

  // Draws an outline the way the mouse handling does: placed vertices and a trailing one.
  void DrawPolygonRoom(std::initializer_list<QPoint> placed) {
    for (QPoint p : placed) doc.Drawing().EditRoom->AddPoint(p);
    doc.Drawing().EditRoom->Bounds.append(*(placed.end() - 1));
  }
};

TEST_F(PlanDocument, NewDocumentStartsEmptyUnmodifiedOnOneFloorWithTheParameterDefaults) {
  EXPECT_EQ(doc.FireRoom(), -1);
  EXPECT_EQ(doc.FloorCount(), 1);
  EXPECT_EQ(doc.FloorList().Count(), 1);
  EXPECT_EQ(doc.ActiveFloor(), 0);
  EXPECT_FALSE(doc.NeedSave());
  EXPECT_EQ(doc.state(), stDraw);
  EXPECT_EQ(doc.ScenSize, QSize(3500, 2500));
  EXPECT_EQ(doc.Layers().Main.size(), QSize(3500, 2500));
  EXPECT_EQ(doc.Layers().Overlay.size(), QSize(3500, 2500));
  EXPECT_EQ(fakes.view.attachedMain, &doc.Layers().Main);
  EXPECT_EQ(doc.RoomCounter, 1);
  EXPECT_EQ(doc.CalcPointCounter, 1);
  // The values themselves: ModelParamsTest.NewDocumentStartsWithTheDocumentedDefaults.
  EXPECT_EQ(doc.ModelParams, TModelParams::NewDocumentDefaults());
  EXPECT_EQ(fakes.notifier.floorNames, QStringList({QStringLiteral("Этаж №1")}));
  EXPECT_EQ(fakes.notifier.status[3], QString());
}

TEST_F(PlanDocument, DrawingStatesStartAFreshObjectWithTheDefaults) {
  doc.ModelParams.DefaultRoomHeight = 3.5;
  doc.ModelParams.Defaulttz = 60;
  doc.Setstate(stAddNewRoomRect);
  ASSERT_TRUE(doc.Drawing().EditRoom);
  EXPECT_EQ(doc.Drawing().EditRoom->Height, 3.5);
  EXPECT_EQ(doc.Drawing().EditRoom->StartLux, 50);
  EXPECT_EQ(doc.Drawing().EditRoom->hr, 1.7);
  EXPECT_EQ(doc.Drawing().EditRoom->GetName(), "1");
  EXPECT_EQ(doc.Drawing().EditRoom->scen, &doc.Layers().Overlay);
  EXPECT_TRUE(fakes.view.overlayVisible);
  EXPECT_EQ(fakes.notifier.lastState, stAddNewRoomRect);

  doc.Setstate(stAddNewDoor);
  ASSERT_TRUE(doc.Drawing().EditDoor);
  EXPECT_EQ(doc.Drawing().EditDoor->ProemType, ptDoor);
  EXPECT_EQ(doc.Drawing().EditDoor->opened_percent, 100);
  EXPECT_EQ(doc.Drawing().EditDoor->Height, 2.0);
  EXPECT_EQ(doc.Drawing().EditDoor->Width, 0.8);
  EXPECT_EQ(doc.Drawing().EditDoor->Bottom, 0);
  EXPECT_EQ(doc.Drawing().EditDoor->Tv, 0);
  EXPECT_EQ(doc.Drawing().EditDoor->tz, 60);

  doc.Setstate(stAddNewWindowRect);
  EXPECT_EQ(doc.Drawing().EditDoor->ProemType, ptWindow);
  EXPECT_EQ(doc.Drawing().EditDoor->Bottom, 1.0);
  EXPECT_EQ(doc.Drawing().EditDoor->Tv, 573.0);
  EXPECT_EQ(doc.Drawing().EditDoor->tz, 0);
  EXPECT_GT(fakes.view.overlayToFront, 0);

  doc.Setstate(stDraw);
  EXPECT_FALSE(fakes.view.overlayVisible);
}

TEST_F(PlanDocument, SavedRoomDropsTheMouseVertexJoinsThePlanAndTheNextRoomStarts) {
  doc.SetActiveFloor(0);
  doc.Setstate(stAddNewRoom);
  DrawPolygonRoom({QPoint(0, 0), QPoint(100, 0), QPoint(100, 100)});
  doc.SaveRoom();
  ASSERT_EQ(doc.Rooms.size(), 1u);
  const TGraphicRoom& room = *doc.Rooms[0];
  EXPECT_EQ(room.Bounds.size(), 3);
  EXPECT_EQ(room.scen, &doc.Layers().Main);
  EXPECT_EQ(room.GetName(), "1");
  EXPECT_EQ(doc.state(), stAddNewRoom);
  ASSERT_TRUE(doc.Drawing().EditRoom) << "drawing goes on with the next room";
  EXPECT_EQ(doc.Drawing().EditRoom->GetName(), "2");
  EXPECT_EQ(doc.RoomCounter, 2);
  EXPECT_TRUE(doc.NeedSave());
  EXPECT_EQ(fakes.notifier.status[1], QStringLiteral(" Помещений: 1"));
}

TEST_F(PlanDocument, DegenerateOutlinesStayInTheEditSlotButMarkTheDocumentModified) {
  const QPolygon outlines[] = {
      QPolygon({QPoint(5, 5), QPoint(5, 5), QPoint(5, 5), QPoint(5, 5)}),
      QPolygon({QPoint(0, 0), QPoint(9, 0), QPoint(9, 9)}),
      QPolygon({QPoint(1, 1)}),
      QPolygon(),
  };
  for (const QPolygon& outline : outlines) {
    TGraphicQX d(nullptr, fakes.seams());
    d.Setstate(stAddNewRoomRect);
    d.Drawing().EditRoom->Bounds = outline;
    d.SaveRoom();
    EXPECT_TRUE(d.Rooms.empty());
    EXPECT_TRUE(d.Drawing().EditRoom);
    EXPECT_TRUE(d.NeedSave());
    EXPECT_EQ(fakes.notifier.status[3], QStringLiteral(" Изменен"));

    d.Setstate(stAddNewDoorRect);
    d.Drawing().EditDoor->Bounds = outline;
    d.SaveDoor();
    EXPECT_TRUE(d.Doors.empty());
    EXPECT_TRUE(d.Drawing().EditDoor);
  }
  // Nothing being drawn at all is no crash either.
  doc.SaveRoom();
  doc.SaveDoor();
  EXPECT_TRUE(doc.Rooms.empty());
}

TEST_F(PlanDocument, SavedDoorKeepsAllItsVerticesAndCancelDiscardsTheDrawnObject) {
  doc.Setstate(stAddNewDoorRect);
  doc.Drawing().EditDoor->Bounds =
      QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 4), QPoint(0, 4), QPoint(0, 2)});
  doc.SaveDoor();
  ASSERT_EQ(doc.Doors.size(), 1u);
  EXPECT_EQ(doc.Doors[0]->Bounds.size(), 5);
  EXPECT_EQ(doc.RoomCounter, 1);
  doc.CancelDoor();
  EXPECT_FALSE(doc.Drawing().EditDoor);
  doc.Setstate(stAddNewRoom);
  doc.CancelRoom();
  EXPECT_FALSE(doc.Drawing().EditRoom);
}

TEST_F(PlanDocument, NewRoomNameSkipsTakenNumbersIgnoringCase) {
  for (const char* name : {"1", "2", "4"}) AddRectRoom(doc, QRect(0, 0, 5, 5)).SetName(name);
  doc.RoomCounter = 1;
  EXPECT_EQ(doc.GetNewRoomName(), "3");
  doc.RoomCounter = -5;
  EXPECT_EQ(doc.GetNewRoomName(), "3");

  AddRectRoom(doc, QRect(0, 0, 5, 5)).SetName(QStringLiteral("Холл"));
  EXPECT_TRUE(doc.IsRoomExists(nullptr, QStringLiteral("ХОЛЛ")));
  EXPECT_FALSE(doc.IsRoomExists(doc.Rooms.back().get(), QStringLiteral("холл")));
}

TEST_F(PlanDocument, RoomNamesForMessagesFallBackToTheIndexAndShowTheFloorSpan) {
  AddRectRoom(doc, QRect(0, 0, 5, 5)).SetName("Hall");
  AddRectRoom(doc, QRect(0, 0, 5, 5), 1, 3);
  EXPECT_EQ(doc.GetRoomName(0), "Hall");
  EXPECT_EQ(doc.GetRoomName(1), "1");
  EXPECT_EQ(doc.GetRoomNameWithFloor(0), QStringLiteral("Hall (этаж 0)"));
  EXPECT_EQ(doc.GetRoomNameWithFloor(1), QStringLiteral("1 (этаж 1-3)"));
  EXPECT_EQ(doc.GetRoomName(7), "7") << "a stale index is no crash";
}

TEST_F(PlanDocument, CalcPointIsPlacedOnlyInsideARoomOfTheActiveFloor) {
  fakes.view.zoom = 2;
  fakes.view.scroll = QPoint(100, 0);
  AddRectRoom(doc, QRect(QPoint(100, 0), QPoint(300, 200)));
  AddRectRoom(doc, QRect(QPoint(400, 0), QPoint(600, 200)), /*floor*/ 1);
  doc.SetFloorCount(2);

  EXPECT_EQ(doc.AddCalcPoint(QPoint(700, 100)), nullptr) << "room of another floor";
  EXPECT_EQ(doc.AddCalcPoint(QPoint(1500, 100)), nullptr) << "outside every room";
  EXPECT_FALSE(doc.NeedSave());

  TCalcPoint* p = doc.AddCalcPoint(QPoint(100, 60));  // canvas (150, 30)
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Pos(), QPoint(150, 30));
  EXPECT_EQ(p->Hr, 1.7);
  EXPECT_EQ(p->Name, "1");
  EXPECT_EQ(doc.Rooms[0]->CalcPointList().Count(), 1);
  EXPECT_TRUE(doc.NeedSave());

  // Close to the room's lower-right corner the marker is pulled inside the rectangle.
  TCalcPoint* q = doc.AddCalcPoint(QPoint(398, 398));  // canvas (299, 199)
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Pos(), QPoint(290, 190));
  EXPECT_EQ(q->Name, "2");
  EXPECT_EQ(doc.CalcPointCount(), 2);
}

TEST_F(PlanDocument, StatusBarShowsScaleCountsModifiedFlagAndFileName) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  doc.Scale().Scale = 0.0212345678;
  AddRectRoom(doc, QRect(0, 0, 5, 5));
  test::AddRectDoor(doc, QRect(0, 0, 2, 2));
  doc.SavedFileName = "/home/u/house.qxt";
  doc.SetNeedSave(true);
  EXPECT_EQ(fakes.notifier.status,
            QStringList({QStringLiteral(" Масштаб: 0,021235 м/пикс"), QStringLiteral(" Помещений: 1"),
                         QStringLiteral(" Проемов: 1"), QStringLiteral(" Изменен"), "/home/u/house.qxt"}));
  doc.Scale().Scale = 0.5;
  doc.SetNeedSave(false);
  EXPECT_EQ(fakes.notifier.status[0], QStringLiteral(" Масштаб: 0,5 м/пикс"));
  EXPECT_EQ(fakes.notifier.status[3], QString());
  doc.Scale().Scale = 0;
  EXPECT_EQ(doc.StatusTexts()[0], QStringLiteral(" Масштаб: 0 м/пикс"));
  QLocale::setDefault(saved);
}

TEST(PlanDocumentHeadless, WorksWithoutAnyViewOrWindow) {
  TGraphicQX doc;
  doc.Setstate(stAddNewRoomRect);
  doc.Drawing().EditRoom->Bounds = QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 10)});
  doc.SaveRoom();
  EXPECT_EQ(doc.Rooms.size(), 1u);
  EXPECT_NE(doc.AddCalcPoint(QPoint(5, 5)), nullptr) << "without a view, mouse positions are canvas pixels";
  doc.Setstate(stSetScale);
  EXPECT_FALSE(doc.CheckErrors());
}

}  // namespace
}  // namespace qx

#include <gtest/gtest.h>

#include "engine/ZoneMath.h"
#include "plan/GraphicQX.h"
#include "plan/RoomBoxes.h"
#include "testsupport/FireLoad.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

using test::AddRectDoor;
using test::AddRectRoom;

// An opening matrix of n rooms as the source-data report sizes it.
TArrayOfArrayOfProems EmptyMatrix(int n) { return TArrayOfArrayOfProems(static_cast<std::size_t>(n)); }

TEST(ConnectingRooms, DoorAcrossAWallJoinsBothRoomsInIndexOrderWhicheverSideItStarts) {
  TGraphicQX doc;
  AddRectRoom(doc, QRect(QPoint(100, 0), QPoint(200, 100)));  // B, index 0, right
  AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)));    // A, index 1, left
  auto& door = AddRectDoor(doc, QRect(QPoint(95, 40), QPoint(105, 60)));
  EXPECT_EQ(doc.GetConnectingRooms(door), TConnectingRooms({0, 1}));
  door.Bounds = QPolygon({QPoint(105, 40), QPoint(95, 40), QPoint(95, 60), QPoint(105, 60)});
  EXPECT_EQ(doc.GetConnectingRooms(door), TConnectingRooms({0, 1}));
}

TEST(ConnectingRooms, EdgeRuleFloorsAndTheLimitOfFourRooms) {
  TGraphicQX doc;
  doc.SetFloorCount(3);
  AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)));
  auto& door = AddRectDoor(doc, QRect(QPoint(100, 40), QPoint(110, 60)));
  EXPECT_TRUE(doc.GetConnectingRooms(door).empty()) << "corners on the room's right edge are outside";
  door.Bounds.translate(-10, 0);
  EXPECT_EQ(doc.GetConnectingRooms(door), TConnectingRooms({0}));
  door.SetFloor(1);
  EXPECT_TRUE(doc.GetConnectingRooms(door).empty()) << "room of another floor";
  doc.Rooms[0]->activeFloorCount = 2;
  EXPECT_EQ(doc.GetConnectingRooms(door), TConnectingRooms({0})) << "upper floor of a two-floor room";

  // Six rooms around one point: the scan stops after the fourth.
  TGraphicQX crowded;
  for (int i = 0; i < 6; ++i) AddRectRoom(crowded, QRect(QPoint(0, 0), QPoint(100, 100)));
  auto& center = AddRectDoor(crowded, QRect(QPoint(40, 40), QPoint(60, 60)));
  EXPECT_EQ(crowded.GetConnectingRooms(center), TConnectingRooms({0, 1, 2, 3}));
}

// The boxes kept by their left edges find exactly the rooms a scan of every room finds: rooms
// of many widths (a long corridor among them), an outline not drawn yet, and probes that touch
// edges, fall between rooms or cover the whole plan.
TEST(ConnectingRooms, RoomBoxesFindWhatAScanOfEveryRoomFinds) {
  TGraphicQX doc;
  for (int i = 0; i < 40; ++i) {
    const int left = (i * 73) % 900, top = (i * 41) % 600;
    AddRectRoom(doc, QRect(left, top, 5 + (i * 29) % 140, 5 + (i * 17) % 90));
  }
  AddRectRoom(doc, QRect(QPoint(-50, 300), QPoint(1200, 330)));                   // the corridor
  doc.Rooms.push_back(std::make_unique<TGraphicRoom>(&doc.Layers().Main, &doc));  // no outline yet
  const TRoomBoxes boxes(doc.Rooms);
  std::vector<QRect> probes{QRect(QPoint(-100, -100), QPoint(2000, 2000))};
  for (int i = 0; i < 60; ++i)
    probes.emplace_back((i * 97) % 1000 - 20, (i * 59) % 650 - 10, (i * 13) % 50, (i * 7) % 40);
  for (const QRect& probe : probes) {
    std::vector<std::size_t> scanned;
    for (std::size_t j = 0; j < doc.Rooms.size(); ++j) {
      const QRect room = doc.Rooms[j]->BoundsRect();
      if (room.left() <= probe.right() && probe.left() <= room.right() && room.top() <= probe.bottom() &&
          probe.top() <= room.bottom())
        scanned.push_back(j);
    }
    EXPECT_EQ(boxes.Meeting(probe), scanned) << "probe at " << probe.x() << "," << probe.y();
  }
}

// An atrium over floors 0..2, 9 m high, and a corridor on floor 2, joined by a door there.
TEST(OpeningEntries, MultiFloorRoomSeesTheOpeningRaisedByItsStoreySlices) {
  TGraphicQX doc;
  doc.SetFloorCount(3);
  auto& atrium = AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)), 0, 3);
  atrium.Height = 9;
  AddRectRoom(doc, QRect(QPoint(100, 0), QPoint(200, 100)), 2);
  auto& door = AddRectDoor(doc, QRect(QPoint(95, 40), QPoint(105, 60)), 2);
  door.Bottom = 0;
  auto& window = AddRectDoor(doc, QRect(QPoint(10, 0), QPoint(30, 5)), 1, ptWindow);
  window.Bottom = 1;

  TArrayOfArrayOfProems proems = EmptyMatrix(2);
  doc.DoorToQalvexProems(proems);
  ASSERT_EQ(proems[0][1].proem.size(), 1u);
  ASSERT_EQ(proems[1][0].proem.size(), 1u);
  EXPECT_DOUBLE_EQ(proems[0][1].proem[0]->Bottom, 6);
  EXPECT_DOUBLE_EQ(proems[1][0].proem[0]->Bottom, 0);
  EXPECT_EQ(proems[0][1].proem[0]->floor, 2);
  ASSERT_EQ(proems[0][0].proem.size(), 1u) << "the window leads outside";
  EXPECT_DOUBLE_EQ(proems[0][0].proem[0]->Bottom, 1 + 3);
  EXPECT_TRUE(proems[1][1].proem.empty());
}

TEST(OpeningEntries, OpeningsWithoutRoomsAreSkippedAndOnlyTheFirstTwoRoomsCount) {
  TGraphicQX doc;
  for (int i = 0; i < 3; ++i) AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(100, 100)));
  AddRectDoor(doc, QRect(QPoint(40, 40), QPoint(60, 60)));
  AddRectDoor(doc, QRect(QPoint(500, 500), QPoint(510, 510)));
  AddRectDoor(doc, QRect(QPoint(40, 40), QPoint(60, 60)));
  TArrayOfArrayOfProems proems = EmptyMatrix(3);
  doc.DoorToQalvexProems(proems);
  EXPECT_EQ(proems[0][1].proem.size(), 2u) << "two openings between the same rooms: two entries";
  EXPECT_EQ(proems[1][0].proem.size(), 2u);
  for (int r1 = 0; r1 < 3; ++r1)
    for (int r2 = 0; r2 < 3; ++r2)
      if (!((r1 == 0 && r2 == 1) || (r1 == 1 && r2 == 0))) {
        EXPECT_TRUE(proems[r1][r2].proem.empty()) << r1 << r2;
      }
}

// Rooms A (fire seat, with a calculation point) and B side by side, C below A; doors A-B and
// A-C, a window in B's outer wall. Scale 0.05 m per pixel.
class TranslatedPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.Scale().Scale = 0.05;
    auto& a = AddRectRoom(doc, QRect(QPoint(0, 0), QPoint(200, 100)));
    a.SetName(QStringLiteral("Склад"));
    a.Gd = 500;
    a.AutoPAvl = true;
    TCalcPoint* p = a.CalcPointList().Add();
    p->Name = "T1";
    p->Hr = 1.5;
    p->SetPos(QPoint(50, 50));
    auto& b = AddRectRoom(doc, QRect(QPoint(200, 0), QPoint(400, 100)));
    b.SetName(QStringLiteral("Коридор"));
    b.SetS(42);
    b.Height = 2.7;
    auto& c = AddRectRoom(doc, QRect(QPoint(0, 100), QPoint(200, 200)));
    c.StartLux = 80;
    c.hr = 1.8;

    auto& ab = AddRectDoor(doc, QRect(QPoint(195, 40), QPoint(205, 60)));
    ab.tz = 30;
    auto& ac = AddRectDoor(doc, QRect(QPoint(90, 95), QPoint(110, 105)));
    ac.Width = 1.2;
    ac.opened_percent = 50;
    auto& window = AddRectDoor(doc, QRect(QPoint(390, 40), QPoint(400, 60)), 0, ptWindow);
    window.Height = 1.5;
    window.Width = 1.2;
    window.Bottom = 0.9;
    window.Tv = 573;
    doc.SetFireRoom(0);
    test::ApplyFireLoad(doc.ModelParams);
    doc.ModelParams.Tmodel = 2;
    doc.ModelParams.step = 0.001;
  }

  // The run command's order: fire seat, parameters, rooms, openings.
  void Translate() {
    TEngineInput input;
    input.FireRoom = doc.FireRoom();
    input.ModelParams = doc.ModelParams;
    doc.RoomToQalvex(input);
    doc.DoorToQalvex(input);
    engine.Load(input);
  }

  TGraphicQX doc;
  TZoneMath engine;
};

TEST_F(TranslatedPlan, RoomsReachTheEngineWithAreasPerimetersNamesAndPoints) {
  Translate();
  ASSERT_EQ(engine.RoomCount(), 3);
  struct Expected {
    double S, P, Height, Lux, Gd, hr;
    QString name;
    bool ochag;
    int records;
  } expected[] = {
      {20000 * 0.0025, 600 * 0.05, 3, 50, 500, 1.7, QStringLiteral("Склад"), true, 2},
      {42, 600 * 0.05, 2.7, 50, 0, 1.7, QStringLiteral("Коридор"), false, 1},
      {50, 30, 3, 80, 0, 1.8, QStringLiteral("2"), false, 1},
  };
  for (int r = 0; r < 3; ++r) {
    const auto& e = expected[r];
    const TRoom& room = *engine.Room[std::size_t(r)];
    ASSERT_EQ(room.DataListCount(), e.records) << r;
    const TRoomData& rec = room.GetItem(0);
    EXPECT_DOUBLE_EQ(rec.FS, e.S) << r;
    EXPECT_DOUBLE_EQ(rec.Fp, e.P) << r;
    EXPECT_EQ(rec.Height, e.Height) << r;
    EXPECT_EQ(rec.Lux, e.Lux) << r;
    EXPECT_EQ(rec.Gd, e.Gd) << r;
    EXPECT_EQ(rec.hr, e.hr) << r;
    EXPECT_EQ(rec.name, e.name) << r;
    EXPECT_EQ(rec.IsOchag, e.ochag) << r;
    EXPECT_EQ(rec.floor, 0);
  }
  const TRoomData& point = engine.Room[0]->GetItem(1);
  EXPECT_TRUE(point.IsCalcPoint);
  EXPECT_EQ(point.CalcPointName, "T1");
  EXPECT_EQ(point.hr, 1.5);
  EXPECT_EQ(doc.Rooms[0]->CalcPointList().Count(), 1) << "the plan keeps its own points";
}

TEST_F(TranslatedPlan, OpeningsBecomeMatrixEntriesFromBothSidesAndTheWindowLeadsOutside) {
  Translate();
  const auto& m = engine.Proems;
  ASSERT_EQ(m.size(), 3u);
  auto only = [&](int r1, int r2) -> const TProem& {
    EXPECT_EQ(m[std::size_t(r1)][std::size_t(r2)].proem.size(), 1u) << r1 << "->" << r2;
    return *m[std::size_t(r1)][std::size_t(r2)].proem.at(0);
  };
  for (auto [r1, r2] : {std::pair{0, 1}, std::pair{1, 0}}) {
    const TProem& ab = only(r1, r2);
    EXPECT_EQ(ab.Height, 2);
    EXPECT_EQ(ab.Width(), 0.8);
    EXPECT_EQ(ab.Tz, 30);
    EXPECT_EQ(ab.OpenPercent, 100);
  }
  for (auto [r1, r2] : {std::pair{0, 2}, std::pair{2, 0}}) {
    const TProem& ac = only(r1, r2);
    EXPECT_EQ(ac.Width(), 1.2);
    EXPECT_EQ(ac.OpenPercent, 50);
    EXPECT_DOUBLE_EQ(ac.Mu(), 0.64 * 50 / 100);
  }
  const TProem& window = only(1, 1);
  EXPECT_EQ(window.Height, 1.5);
  EXPECT_EQ(window.Bottom, 0.9);
  EXPECT_EQ(window.Tv, 573);
  EXPECT_TRUE(m[1][2].proem.empty());
  EXPECT_TRUE(m[0][0].proem.empty());
}

TEST_F(TranslatedPlan, CheckedPlanRunsThroughTheEngineAndTheFireRoomWarmsUp) {
  ASSERT_TRUE(doc.CheckErrors());
  Translate();
  ASSERT_TRUE(engine.iCalc());
  EXPECT_GT(engine.Currstep, 0);
  const TRoomData& fire = engine.Room[0]->GetItem(0);
  ASSERT_FALSE(fire.iParams_res.empty());
  double hottest = 0;
  for (const TiParams& entry : fire.iParams_res) hottest = std::max(hottest, entry.T2);
  EXPECT_GT(hottest, doc.ModelParams.T0) << "the smoke layer of the fire room is hotter than the air";
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// One vertex, four equal vertices, a line: no area, nothing hit, nothing joined, no crash.
TEST(DegenerateOutlines, HaveNoAreaCatchNothingAndStillTranslate) {
  const QPolygon outlines[] = {
      QPolygon({QPoint(50, 50)}),
      QPolygon({QPoint(50, 50), QPoint(50, 50), QPoint(50, 50), QPoint(50, 50)}),
      QPolygon({QPoint(0, 50), QPoint(100, 50)}),
  };
  for (const QPolygon& outline : outlines) {
    TGraphicQX doc;
    doc.Scale().Scale = 0.1;
    auto& room = AddRectRoom(doc, QRect());
    room.Bounds = outline;
    TCalcPoint* p = room.CalcPointList().Add();
    p->SetPos(QPoint(50, 50));
    p->SetSelected(true);
    auto& door = AddRectDoor(doc, QRect());
    door.Bounds = outline;

    EXPECT_EQ(room.GetS(), 0);
    EXPECT_EQ(doc.Selection().MouseInRoom(QPoint(50, 50)), nullptr);
    EXPECT_EQ(doc.Selection().MouseInDoor(QPoint(50, 50)), nullptr);
    EXPECT_EQ(doc.AddCalcPoint(QPoint(50, 50)), nullptr);
    EXPECT_TRUE(doc.GetConnectingRooms(door).empty());
    EXPECT_EQ(room.MoveCalcPoints(1, 1, true, 10, false), 0);
    doc.LocateAndSelectGraphicObject(&room);
    EXPECT_TRUE(room.Selected());

    TEngineInput input;
    doc.RoomToQalvex(input);
    doc.DoorToQalvex(input);
    TZoneMath engine;
    engine.Load(input);
    ASSERT_EQ(engine.RoomCount(), 1);
    EXPECT_EQ(engine.Room[0]->GetItem(0).FS, 0);
    EXPECT_TRUE(engine.Proems[0][0].proem.empty());
  }
}

}  // namespace
}  // namespace qx

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "engine/RoomDataList.h"
#include "engine/ZoneMath.h"
#include "testsupport/QtPrinters.h"

namespace qx {
namespace {

TEST(AddRoomTest, GivesOneRecordPerHeightWithTheRoomFirstAndPointsInListOrder) {
  TZoneMath engine;
  const TCalcPointInputList points = {{"A", 1.2}, {"B", 2.4}};
  engine.AddRoom(12, 14, 3.5, 75, 900, 1.7, "Зал", 2, true, true, points);

  TRoom& room = *engine.Room[0];
  ASSERT_EQ(room.DataListCount(), 3);
  EXPECT_EQ(room.CalcPointCount(), 2);
  EXPECT_TRUE(room.AutoPAvl);
  const double heights[] = {1.7, 1.2, 2.4};
  const char* names[] = {"", "A", "B"};
  for (int k = 0; k < 3; ++k) {
    const TRoomData& rec = room.GetItem(k);
    EXPECT_EQ(rec.S(), 12);
    EXPECT_EQ(rec.P(), 14);
    EXPECT_EQ(rec.Height, 3.5);
    EXPECT_EQ(rec.Lux, 75);
    EXPECT_EQ(rec.Gd, 900);
    EXPECT_EQ(rec.floor, 2);
    EXPECT_EQ(rec.name, "Зал");
    EXPECT_TRUE(rec.IsOchag);
    EXPECT_EQ(rec.hr, heights[k]) << k;
    EXPECT_EQ(rec.IsCalcPoint, k > 0) << k;
    EXPECT_EQ(rec.CalcPointName, names[k]) << k;
  }
  EXPECT_EQ(engine.RoomDataCount(), 3);
}

TEST(AddRoomTest, GrowsTheOpeningMatrixKeepingExistingOpenings) {
  TZoneMath engine;
  engine.AddRoom(10, 13, 3, 50, 0, 1.7, "a", 0, false, true, {});
  engine.AddProem(0, 0, 1.5, 1.2, 0.8, 573, 0, 50, 0);
  engine.AddRoom(10, 13, 3, 50, 0, 1.7, "b", 0, false, false, {});
  engine.AddRoom(10, 13, 3, 50, 0, 1.7, "c", 0, false, false, {{"1", 1.0}});

  ASSERT_EQ(engine.Proems.size(), 3u);
  EXPECT_TRUE(engine.Proems[1].Cells().empty());
  EXPECT_TRUE(engine.Proems[2].Cells().empty());
  ASSERT_EQ(engine.Proems[0][0].proem.size(), 1u);
  const TProem& window = *engine.Proems[0][0].proem[0];
  EXPECT_EQ(window.Width(), 1.2);
  EXPECT_EQ(window.Height, 1.5);
  EXPECT_EQ(window.Bottom, 0.8);
  EXPECT_EQ(window.Tv, 573);
  EXPECT_EQ(window.Mu(), 0.64 * 50 / 100);
  EXPECT_EQ(window.Gm_in, 0);
  EXPECT_EQ(engine.RoomDataCount(), 4);
}

TEST(AddProemTest, RefusesARoomIndexBeyondTheRoomsAdded) {
  TZoneMath engine;
  engine.AddRoom(10, 13, 3, 50, 0, 1.7, "a", 0, false, true, {});
  EXPECT_THROW(engine.AddProem(0, 1, 2, 0.8, 0, 0, 0, 100, 0), std::out_of_range);
  EXPECT_THROW(engine.AddProem(-1, 0, 2, 0.8, 0, 0, 0, 100, 0), std::out_of_range);
  EXPECT_TRUE(engine.Proems[0][0].proem.empty());
}

TEST(RoomDataTest, KeFollowsTheIlluminationAndIsCached) {
  TRoomData rec;
  rec.Lux = 50;
  const double expected = std::log(0.315 * 50) / 2.757;
  EXPECT_EQ(rec.Ke(), expected);
  EXPECT_NEAR(rec.Ke(), 0.99994, 1e-5);
  rec.Lux = 500;  // cached: the first value stays
  EXPECT_EQ(rec.Ke(), expected);
}

TEST(RoomDataTest, FullNamesShowPointRoomHeightAndFireMark) {
  QLocale::setDefault(QLocale::c());
  TRoomData room;
  room.name = "Коридор";
  room.hr = 1.7;
  EXPECT_EQ(room.FullName(), "Коридор / 1.7 м");
  EXPECT_EQ(room.FullNameWithOchag(), "Коридор / 1.7 м");

  TRoomData point = room;
  point.IsCalcPoint = true;
  point.CalcPointName = "3";
  point.hr = 1.5;
  point.IsOchag = true;
  EXPECT_EQ(point.FullName(), "3 / Коридор / 1.5 м");
  EXPECT_EQ(point.FullNameWithOchag(), "3 / Коридор / 1.5 м (очаг)");
}

TEST(RoomDataTest, MinimalCriticalTimeIsTheSmallestOfTheSevenAndEightyPercentOfItIsNeeded) {
  TRoomData rec;
  rec.t_OFP_T = rec.t_OFP_L = rec.t_OFP_RoO2 = rec.t_OFP_q = 200;
  rec.t_OFP_Roi = {200, 200, 200};
  EXPECT_EQ(rec.GetMinOFP_T(), 200);
  EXPECT_EQ(rec.GetMinOFP_T_Need(), 0.8 * 200);
  double* fields[] = {&rec.t_OFP_T,      &rec.t_OFP_L,      &rec.t_OFP_RoO2, &rec.t_OFP_Roi[0],
                      &rec.t_OFP_Roi[1], &rec.t_OFP_Roi[2], &rec.t_OFP_q};
  for (double* f : fields) {
    *f = 12.5;
    EXPECT_EQ(rec.GetMinOFP_T(), 12.5);
    *f = 200;
  }
}

TEST(RoomDataListTest, SortsNumericPointNamesByValueAndOthersAlphabeticallyWithoutCase) {
  QLocale::setDefault(QLocale::c());
  std::vector<TRoomData> recs(4);
  const char* names[] = {"10", "2", "b", "A"};
  TRoomDataList list;
  for (int i = 0; i < 4; ++i) {
    recs[i].CalcPointName = names[i];
    list.push_back(&recs[i]);
  }
  list.SortByCalcPointName();
  QStringList sorted;
  for (const TRoomData* r : list) sorted << r->CalcPointName;
  EXPECT_EQ(sorted.join(","), "2,10,A,b");
}

TEST(ModelParamsTest, NewDocumentStartsWithTheDocumentedDefaults) {
  // The parameter table's column for a new plan; every field it does not list starts at 0,
  // false, the first enumerator or the empty text.
  TModelParams documented;
  documented.step = 0.0001;
  documented.Tmodel = 200;
  documented.T0 = 293;
  documented.Dist2Evak = 3;
  documented.DefaultRoomHr = 1.7;
  documented.ProizvodKol = mccefry;
  documented.mf = 10;
  documented.Mu = 0.119;
  documented.DefaultRoomHeight = 3;
  documented.DefaultRoomStartLux = 50;
  documented.DefaultDoorHeight = 2;
  documented.DefaultDoorWidth = 0.8;
  documented.DefaultWindowBottom = 1.0;
  documented.DefaultTv = 573;
  documented.T_pred = 343;
  documented.RoO2_pred = 0.226;
  documented.Roi_pred = {0.00116, 0.11, 0.000023};
  documented.q_pred = 1400;
  EXPECT_EQ(TModelParams::NewDocumentDefaults(), documented);
  EXPECT_EQ(TModelParams().GorNagruzka, gnHard) << "the first enumerator is the solid load";
}

}  // namespace
}  // namespace qx

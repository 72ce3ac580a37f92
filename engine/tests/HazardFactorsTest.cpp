#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "EngineFixtures.h"

namespace qx {
namespace {

using test::AddDoor;
using test::AddPlainRoom;
using test::FireLoadParams;
using test::Rec;
using test::TStepProbe;

// A 50 m2, 3 m high room with a burning liquid and calculation points at the given heights.
// Its layer passes 2.5 m at about 5 s and 1.7 m at about 12 s.
void FillFire(TZoneMath& engine, int tmodel, const TCalcPointInputList& points) {
  engine.ModelParams = FireLoadParams();
  engine.ModelParams.step = 0.01;
  engine.ModelParams.Tmodel = tmodel;
  engine.ModelParams.GorNagruzka = gnAqua;
  engine.ModelParams.Qn = 4e7;
  engine.PpS = 10;
  engine.CommittedMemory = [] { return std::uint64_t{0}; };
  engine.AddRoom(50, 30, 3, 50, 0, 1.7, "fire", 0, false, true, points);
}

TEST(HazardFactorsTest, APointBelowTheLayerReportsOutsideAirAndReachesNothing) {
  TZoneMath engine;
  FillFire(engine, 10, {{"low", 0.5}});
  engine.ModelParams.Dist2Evak = 1000;  // keep the heat flux low
  TStepProbe probe(engine);
  int below = 0;
  probe.onStep = [&](const TZoneMath& e) {
    const TRoomData& p = *e.Room[0]->DataList()[1];
    const TiParams& s = p.iParams_i1;
    ASSERT_LT(p.hr, s.Yk);
    ++below;
    EXPECT_EQ(s.OFP_T, 293);
    EXPECT_EQ(s.OFP_L, 50);
    EXPECT_EQ(s.OFP_RoO2, 0.23 * e.ModelParams.Ro0);
    for (double roi : s.OFP_Roi) EXPECT_EQ(roi, 0);
  };
  ASSERT_TRUE(engine.iCalc());
  EXPECT_EQ(below, 1000);  // every step of the run
  const TRoomData& p = Rec(engine, 0, 1);
  EXPECT_EQ(p.GetMinOFP_T(), 10);
  EXPECT_EQ(p.t_OFP_max, 0);
}

TEST(HazardFactorsTest, InsideTheLayerFactorsFollowTheHeightProfileOrTheLayerMeans) {
  for (const bool mean : {false, true}) {
    TZoneMath engine;
    FillFire(engine, 10, {{"mid", 2.6}, {"top", 2.95}});
    engine.ModelParams.sredneobyem_ofp = mean;
    TStepProbe probe(engine);
    int inside = 0;
    probe.onStep = [&](const TZoneMath& e) {
      const double T0 = 293, ro0 = e.ModelParams.Ro0;
      for (int k = 1; k <= 2; ++k) {
        TRoomData& p = *e.Room[0]->DataList()[k];
        const TiParams& s = p.iParams_i1;
        if (p.hr < s.Yk) continue;
        ++inside;
        // z = d e^(1.4 d), d = (hr - Yk) / (H - Yk)
        const double d = (p.hr - s.Yk) / (3 - s.Yk);
        const double z = mean ? 1 : d * std::exp(1.4 * d);
        const double ke = std::log(0.315 * 50) / 2.757;
        if (mean) {
          EXPECT_EQ(s.OFP_T, s.T2);
          EXPECT_EQ(s.OFP_L, std::min(50.0, 2.38 / p.M * ke));
          EXPECT_EQ(s.OFP_RoO2, p.xO2 * s.Ro2);
          for (int a = 0; a < 3; ++a) EXPECT_EQ(s.OFP_Roi[a], p.xi[a] * s.Ro2);
        } else {
          EXPECT_EQ(s.OFP_T, T0 + (s.T2 - T0) * z);
          EXPECT_EQ(s.OFP_L, std::min(50.0, 2.38 / (p.M * z) * ke));
          EXPECT_EQ(s.OFP_RoO2, 0.23 * ro0 + (p.xO2 * s.Ro2 - 0.23 * ro0) * z);
          for (int a = 0; a < 3; ++a) EXPECT_EQ(s.OFP_Roi[a], p.xi[a] * s.Ro2 * z);
        }
      }
    };
    ASSERT_TRUE(engine.iCalc());
    EXPECT_GT(inside, 500) << mean;
    // Higher in the layer is worse with the profile; the same everywhere with the means.
    const TiParams& midEnd = Rec(engine, 0, 1).iParams_i1;
    const TiParams& topEnd = Rec(engine, 0, 2).iParams_i1;
    if (mean)
      EXPECT_EQ(midEnd.OFP_T, topEnd.OFP_T);
    else
      EXPECT_LT(midEnd.OFP_T, topEnd.OFP_T);
  }
}

TEST(HazardFactorsTest, CalculationPointsShareTheBalancesOfTheirRoom) {
  TZoneMath engine;
  FillFire(engine, 5, {{"a", 0.5}, {"b", 2.9}});
  TStepProbe probe(engine);
  ASSERT_TRUE(engine.iCalc());
  const TRoomData& room = Rec(engine, 0);
  for (int k = 1; k <= 2; ++k) {
    const TRoomData& p = Rec(engine, 0, k);
    EXPECT_EQ(p.Sopt, room.Sopt);
    EXPECT_EQ(p.M, room.M);
    EXPECT_EQ(p.mO2, room.mO2);
    EXPECT_EQ(p.xO2, room.xO2);
    EXPECT_EQ(p.mi, room.mi);
    EXPECT_EQ(p.xi, room.xi);
    EXPECT_EQ(p.iParams_i1.Yk, room.iParams_i1.Yk);
    EXPECT_EQ(p.iParams_i1.T2, room.iParams_i1.T2);
    EXPECT_EQ(p.Qpozh, room.Qpozh);
  }
  EXPECT_GT(room.Sopt, 0);
  EXPECT_GT(room.mi[0], 0);
}

TEST(HazardFactorsTest, CriticalTimeIsTheFirstStepReachedAndTheLatestOfThemIsKept) {
  TZoneMath engine;
  FillFire(engine, 20, {{"top", 2.9}});
  engine.ModelParams.T_pred = 320;  // reached, then the point stays hotter anyway
  TStepProbe probe(engine);
  int firstHot = 0, firstDim = 0;
  double latest = 0;
  probe.onStep = [&](const TZoneMath& e) {
    const TRoomData& p = *e.Room[0]->DataList()[1];
    if (firstHot == 0 && p.iParams_i1.OFP_T >= 320) firstHot = e.Currstep;
    if (firstDim == 0 && p.iParams_i1.OFP_L <= e.ModelParams.L_pred) firstDim = e.Currstep;
    if (firstHot) {
      EXPECT_EQ(p.t_OFP_T, firstHot * 0.01);
    }
    EXPECT_GE(p.t_OFP_max, latest);
    latest = p.t_OFP_max;
  };
  ASSERT_TRUE(engine.iCalc());
  ASSERT_GT(firstHot, 0);
  ASSERT_GT(firstDim, 0);
  const TRoomData& p = Rec(engine, 0, 1);
  EXPECT_EQ(p.t_OFP_T, firstHot * 0.01);
  EXPECT_EQ(p.t_OFP_L, firstDim * 0.01);
  const double reached[] = {p.t_OFP_T,      p.t_OFP_L,      p.t_OFP_RoO2, p.t_OFP_Roi[0],
                            p.t_OFP_Roi[1], p.t_OFP_Roi[2], p.t_OFP_q};
  double expectedMax = 0;
  for (double t : reached)
    if (t != 20) expectedMax = std::max(expectedMax, t);
  EXPECT_EQ(p.t_OFP_max, expectedMax);
  EXPECT_EQ(p.GetMinOFP_T(), *std::min_element(std::begin(reached), std::end(reached)));
}

TEST(HazardFactorsTest, HeatFluxComesFromTheFireRoomOnlyAsFromAPointSource) {
  TZoneMath engine;
  FillFire(engine, 3, {{"1", 1.0}});
  AddPlainRoom(engine, false);
  AddDoor(engine, 0, 1, 2.9);
  engine.ModelParams.Dist2Evak = 3;
  TStepProbe probe(engine);
  probe.onStep = [&](const TZoneMath& e) {
    for (int k = 0; k < 2; ++k) {
      const TRoomData& R = *e.Room[0]->DataList()[k];
      // q = 0.35 Qpozh / (4 pi d^2), d = Dist2Evak / 2
      EXPECT_EQ(R.iParams_i1.OFP_q, 0.35 * R.Qpozh / (4 * std::numbers::pi * (1.5 * 1.5)));
    }
    EXPECT_EQ(e.Room[1]->GetItem(0).iParams_i1.OFP_q, 0);
  };
  ASSERT_TRUE(engine.iCalc());
  const double q = Rec(engine, 0).iParams_i1.OFP_q;
  ASSERT_GT(q, 1400);  // the liquid fire is past the critical flux from the first steps
  EXPECT_LT(Rec(engine, 0).t_OFP_q, 3);
  EXPECT_EQ(Rec(engine, 0, 1).t_OFP_q, Rec(engine, 0).t_OFP_q);
  EXPECT_EQ(Rec(engine, 1).t_OFP_q, 3);
}

TEST(HazardFactorsTest, NeighboursGetSmokeAndGasesOnlyWithTheFlowsDepositedIntoThem) {
  TZoneMath engine;
  FillFire(engine, 15, {});
  AddPlainRoom(engine, false, 3, 60);  // joined by a door
  AddPlainRoom(engine, false, 3, 60);  // only a window to the outside
  AddDoor(engine, 0, 1, 2.9);
  engine.AddProem(2, 2, 1.5, 1.2, 0.8, 0, 0, 100, 0);
  TStepProbe probe(engine);
  bool checked = false;
  probe.onStep = [&](const TZoneMath& e) {
    const TRoomData& N = *e.Room[1]->DataList()[0];
    const TProem& side = *e.Proems[1][0].proem[0];
    if (!checked && side.Gm_in > 0) {
      // The first smoke: src = dt Gm_in M_fire / Ro2_fire, nothing has left yet.
      const TRoomData& fire = *e.Room[0]->DataList()[0];
      EXPECT_EQ(N.Sopt, 0.01 * (side.Gm_in * fire.M / fire.iParams_i1.Ro2));
      EXPECT_EQ(N.mO2, 0.01 * (side.Gm_in * fire.xO2));
      EXPECT_EQ(N.mi[1], 0.01 * (side.Gm_in * fire.xi[1]));
      checked = true;
    }
    const TRoomData& closed = *e.Room[2]->DataList()[0];
    EXPECT_EQ(closed.Sopt, 0);
    EXPECT_EQ(closed.mO2, 0);
    EXPECT_EQ(closed.mi, (std::array<double, 3>{0, 0, 0}));
  };
  ASSERT_TRUE(engine.iCalc());
  EXPECT_TRUE(checked);
  EXPECT_GT(Rec(engine, 1).Sopt, 0);
}

}  // namespace
}  // namespace qx

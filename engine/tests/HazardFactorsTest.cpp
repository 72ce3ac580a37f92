#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineFixtures.h"

namespace qx {
namespace {

using test::AddDoor;
using test::AddPlainRoom;
using test::FillLiquidFire;
using test::Rec;
using test::TStepProbe;

TEST(HazardFactorsTest, APointBelowTheLayerReportsOutsideAirAndReachesNothing) {
  TZoneMath engine;
  FillLiquidFire(engine, 10, {{"low", 0.5}});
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
  // A factor's excess over outside air is the layer's times the profile d e^(1.4 d), d the
  // height above the boundary as a part of the layer: at the ceiling e^1.4 = 4.055199967;
  // with the layer means it is 1 everywhere. The visibility 2.38 Ke / (M profile) with
  // Ke = ln(0.315 * 50) / 2.757 = 0.9999420984 is then 2.379862194 / M at the means and
  // 0.5868667917 / M at the ceiling.
  struct {
    bool mean;
    double profile;     // excess of the point over the layer's
    double visibility;  // OFP_L M
  } cases[] = {{false, 4.055199967, 0.5868667917}, {true, 1, 2.379862194}};
  for (const auto& c : cases) {
    TZoneMath engine;
    FillLiquidFire(engine, 10, {{"mid", 2.6}, {"ceiling", 3}});
    engine.ModelParams.sredneobyem_ofp = c.mean;
    TStepProbe probe(engine);
    int inside = 0;
    probe.onStep = [&](const TZoneMath& e) {
      const double T0 = 293, airO2 = 0.23 * e.ModelParams.Ro0;
      const TRoomData& p = *e.Room[0]->DataList()[2];
      const TiParams& s = p.iParams_i1;
      if (s.T2 - T0 < 1 || testing::Test::HasFailure()) return;  // too little excess to tell; or one report
      ++inside;
      EXPECT_NEAR((s.OFP_T - T0) / (s.T2 - T0), c.profile, 1e-9);
      if (s.OFP_L < 50) {
        EXPECT_NEAR(s.OFP_L * p.M, c.visibility, 1e-9);
      }
      EXPECT_NEAR((s.OFP_RoO2 - airO2) / (p.xO2 * s.Ro2 - airO2), c.profile, 1e-9);
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(s.OFP_Roi[a] / (p.xi[a] * s.Ro2), c.profile, 1e-9);
      // Lower in the layer: the profile lies between the boundary's 0 and the ceiling's.
      const TiParams& mid = e.Room[0]->DataList()[1]->iParams_i1;
      if (e.Room[0]->DataList()[1]->hr < mid.Yk) return;
      const double midProfile = (mid.OFP_T - T0) / (mid.T2 - T0);
      if (c.mean) {
        EXPECT_NEAR(midProfile, 1, 1e-9);
      } else {
        EXPECT_TRUE(midProfile > 0 && midProfile < c.profile) << midProfile;
      }
    };
    ASSERT_TRUE(engine.iCalc());
    EXPECT_GT(inside, 500) << c.mean;
  }
}

TEST(HazardFactorsTest, CalculationPointsShareTheBalancesOfTheirRoom) {
  TZoneMath engine;
  FillLiquidFire(engine, 5, {{"a", 0.5}, {"b", 2.9}});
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
  FillLiquidFire(engine, 20, {{"top", 2.9}});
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
  FillLiquidFire(engine, 3, {{"1", 1.0}});
  AddPlainRoom(engine, false);
  AddDoor(engine, 0, 1, 2.9);
  engine.ModelParams.Dist2Evak = 3;
  TStepProbe probe(engine);
  probe.onStep = [&](const TZoneMath& e) {
    for (int k = 0; k < 2; ++k) {
      const TRoomData& R = *e.Room[0]->DataList()[k];
      // 35 % of the heat radiated from a point 1.5 m (Dist2Evak / 2) away:
      // q / Qpozh = 0.35 / (4 pi 1.5^2) = 0.35 / 28.274334 = 0.0123787178 per m2
      EXPECT_NEAR(R.iParams_i1.OFP_q / R.Qpozh, 0.0123787178, 1e-10);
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
  FillLiquidFire(engine, 15, {});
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

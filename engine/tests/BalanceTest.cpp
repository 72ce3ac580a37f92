#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineFixtures.h"

namespace qx {
namespace {

using test::AddDoor;
using test::AddPlainRoom;
using test::FillLiquidFire;
using test::FireLoadParams;
using test::Rec;
using test::TStepProbe;

// The first step of a lone fire room, F = 30 m2, H = 3 m, T0 = 293 K, step 0.01 s, worked out
// by hand. Nothing has flowed or heated before it: only the fire, the plume and the layer move.
//   ro0 = 353.5138 / 293 = 1.2065317 kg/m3, C1 = ro0 T0 = 353.5138, C2 = 1040 C1 = 367654.35
//   burning rate per m2: 0.95 * 0.0145 = 0.013775 kg/(m2 s), half with extinguishing; a
//     liquid's times sqrt(tau / 1800) = 0.0023570226 at tau = 0.01 s
//   Q = Qn psi; the plume at z = H with all of Q convective (no wall loss yet), b = z / Qk^0.4
//     (McCaffrey) and the flame height 0.166 Qk^0.4 (NFPA 92B) choose the branch, Qk in kW
//   predictor drop H - YkP = Gk dt / (ro0 F) + Q dt / (C2 F)
//   corrector drop H - Yk  = Gk dt / (ro0 F) + 0.45 Q dt / (C2 F)   (0.55 Q goes to the walls)
//   T2 = C1 / Ro2 = C1 (H - Yk) F / (Gk dt)
// Worked through for the floor-wide solid fire under Tanaka's plume:
//   A = 30 m2, psi = 0.013775 * 30 = 0.41325 kg/s, Q = 13.8e6 * 0.41325 = 5702850 W
//   Gk = 0.21 (9.81 * 1.2065317^2 * 5702850 / (1040 * 293))^(1/3) (1.5 sqrt(30) + 3)^(5/3)
//      = 0.21 * 267.26218^(1/3) * 11.215838^(5/3) = 0.21 * 6.4413836 * 56.197833 = 76.018279 kg/s
//   Gk dt / (ro0 F) = 0.0210019, Q dt / (C2 F) = 0.0051705: drops 0.0261724 and 0.0233286 m
//   T2 = 353.5138 * 0.0233286 * 30 / 0.76018279 = 325.4603 K
struct TFirstStep {
  double Fp, PSIud, Qpozh, Gk;  // m2, kg/s, W, kg/s
  double dropP, drop;           // m, H - YkP and H - Yk
  double T2;                    // K
};

struct TFirstStepCase {
  const char* name;
  struct {
    TGorNagruzka load;
    TproizvodKol plume;
    double Qn, Vlin, mf, FpMax;
    bool autoPAvl;
  } in;
  TFirstStep expected;
};

TEST(FireRoomFirstStepTest, MatchesAHandCalculationForEveryPlumeAndLoadKind) {
  const TFirstStepCase cases[] = {
      // A = pi (Vlin tau)^2; b = 346.7
      {"solid circle, McCaffrey far field",
       {gnHard, mccefry, 13.8e6, 0.0108, 10, 0, false},
       {3.664353671e-08, 5.047647182e-10, 0.006965753111, 0.05617780129, 1.552047141e-05, 1.552046794e-05,
        293.0000537}},
      // ts = 6.897e-05 s, A = pi Vlin^2 ts (2 tau - ts)
      {"solid ring after burn-out, Tanaka",
       {gnHard, tanaka, 13.8e6, 0.0108, 1e-6, 0, false},
       {5.036852371e-10, 6.938264141e-12, 9.574804514e-05, 0.002161497133, 5.971655157e-07, 5.971654679e-07,
        293.0000192}},
      // ts = 0.0001379 s, A = pi Vlin^2 ts (2 tau - ts); flame 0.0002582 m
      {"solid with extinguishing, NFPA 92B above the flame",
       {gnHard, NFPA92B, 13.8e6, 0.0108, 1e-6, 0, true},
       {1.003884763e-09, 6.914256306e-12, 9.541673703e-05, 0.002024581809, 5.593393731e-07, 5.593393255e-07,
        293.0000204}},
      // A = pi (Vlin tau)^2 > F
      {"solid capped by the floor area, Tanaka",
       {gnHard, tanaka, 13.8e6, 1e4, 10, 0, false},
       {30, 0.41325, 5702850, 76.01827859, 0.02617235427, 0.02332858949, 325.4603421}},
      // A = pi (Vlin tau)^2 > F, capped at FpMax; b = 0.1932
      {"solid capped by FpMax, McCaffrey intermediate",
       {gnHard, mccefry, 13.8e6, 1e4, 10, 5, false},
       {5, 0.068875, 950475, 5.544189026, 0.002393462107, 0.001919501309, 367.1791485}},
      // A = F; b = 0.1233
      {"liquid on the whole floor, McCaffrey intermediate",
       {gnAqua, mccefry, 3e9, 0, 10, 0, false},
       {30, 0.0009740395911, 2922118.773, 11.33043776, 0.005779640335, 0.004322506013, 404.5913032}},
      // A = F, capped at FpMax; b = 0.04705
      {"liquid capped by FpMax, McCaffrey near field",
       {gnAqua, mccefry, 1e11, 0, 10, 10, false},
       {10, 0.0003246798637, 32467986.37, 63.31479105, 0.04692928672, 0.03073890536, 514.8857192}},
      // A = F; flame 10.15 m
      {"liquid, NFPA 92B below the flame height",
       {gnAqua, NFPA92B, 3e10, 0, 10, 0, false},
       {30, 0.0009740395911, 29221187.73, 45.88703026, 0.03917074408, 0.02459940085, 568.5415437}},
      // A = F; flame 0.4693 m
      {"liquid, NFPA 92B above the flame",
       {gnAqua, NFPA92B, 13.8e6, 0, 10, 0, false},
       {30, 0.0009740395911, 13441.74636, 1.077641289, 0.0003099111962, 0.0003032083783, 298.3971023}},
      // A = F
      {"liquid with a negative FpMax, Tanaka",
       {gnAqua, tanaka, 13.8e6, 0, 10, -1, false},
       {30, 0.0009740395911, 13441.74636, 10.11670951, 0.002807170605, 0.002800467787, 293.5749043}},
  };
  for (const TFirstStepCase& c : cases) {
    TZoneMath engine;
    engine.ModelParams = FireLoadParams();
    engine.ModelParams.step = 0.01;
    engine.ModelParams.GorNagruzka = c.in.load;
    engine.ModelParams.ProizvodKol = c.in.plume;
    engine.ModelParams.Qn = c.in.Qn;
    engine.ModelParams.Vlin = c.in.Vlin;
    engine.ModelParams.mf = c.in.mf;
    engine.ModelParams.FpMax = c.in.FpMax;
    engine.PpS = 10;
    engine.AddRoom(30, 22, 3, 50, 0, 1.7, "fire", 0, c.in.autoPAvl, true, {});
    TStepProbe probe(engine, 1);
    ASSERT_TRUE(engine.iCalc()) << c.name;

    const TFirstStep& e = c.expected;
    const TRoomData& R = Rec(engine, 0);
    const TiParams& s = R.iParams_i1;
    // Ten significant digits above; the engine's layer drop is 3 - Yk, exact to about 1e-9 of
    // the smallest drop here.
    const auto near = [](double expected) { return 1e-8 * expected; };
    EXPECT_NEAR(s.Fp, e.Fp, near(e.Fp)) << c.name;
    EXPECT_NEAR(s.PSIud, e.PSIud, near(e.PSIud)) << c.name;
    EXPECT_NEAR(R.Qpozh, e.Qpozh, near(e.Qpozh)) << c.name;
    EXPECT_NEAR(s.Gk, e.Gk, near(e.Gk)) << c.name;
    EXPECT_NEAR(3 - s.YkP, e.dropP, near(e.dropP)) << c.name;
    EXPECT_NEAR(3 - s.Yk, e.drop, near(e.drop)) << c.name;
    EXPECT_NEAR(s.T2, e.T2, near(e.T2)) << c.name;
    EXPECT_EQ(s.Gm, 0) << c.name;
    EXPECT_EQ(R.Gkm, s.Gk) << c.name;
    EXPECT_EQ(R.Gmm, 0) << c.name;
  }
}

TEST(OpeningFlowTest, AWindowPassesSmokeOnlyOnceTheLayerIsHotterThanItsOpeningTemperature) {
  TZoneMath engine;
  FillLiquidFire(engine, 15);
  engine.AddProem(0, 0, 1.5, 1.2, 1.0, 450, 0, 100, 0);  // window 1.0 to 2.5 m, opens at 450 K
  TStepProbe probe(engine);
  int closedBelowLayer = 0, open = 0;
  probe.onStep = [&](const TZoneMath& e) {
    const TRoomData& R = *e.Room[0]->DataList()[0];
    const bool reachable = R.iParams_i1.YkP < 2.5;
    const bool hot = R.T2P > 450;
    EXPECT_EQ(R.iParams_i1.Gm > 0, reachable && hot) << "step " << e.Currstep;
    closedBelowLayer += reachable && !hot;
    open += R.iParams_i1.Gm > 0;
  };
  ASSERT_TRUE(engine.iCalc());
  EXPECT_GT(closedBelowLayer, 100);
  EXPECT_GT(open, 100);
}

TEST(OpeningFlowTest, ADoorStopsPassingSmokeAtItsClosingTime) {
  for (const double tz : {0.0, 20.0}) {
    TZoneMath engine;
    FillLiquidFire(engine, 25);
    AddPlainRoom(engine, false, 3, 60);
    AddDoor(engine, 0, 1, 2, 0.8, 0, tz);
    TStepProbe probe(engine);
    int flowsBefore = 0, flowsAfter = 0;
    probe.onStep = [&](const TZoneMath& e) {
      const bool flows = e.Proems[1][0].proem[0]->Gm_in > 0 || e.Proems[0][1].proem[0]->Gm_in > 0;
      (e.Tau < 20 ? flowsBefore : flowsAfter) += flows;
    };
    ASSERT_TRUE(engine.iCalc());
    EXPECT_GT(flowsBefore, 100) << tz;
    if (tz == 0)
      EXPECT_GT(flowsAfter, 400) << "a door with Tz = 0 never closes";
    else
      EXPECT_EQ(flowsAfter, 0) << "closed from 20 s on";
  }
}

TEST(OpeningFlowTest, OnlyTheOpeningWhereARoomFirstEntersItsNeighbourCarriesFlowsBothWays) {
  // Two openings between the same rooms: a door (entered first) and a vent above it. After a
  // while smoke also flows back into the fire room. The neighbour computes its flows through
  // both openings inside the fire room's step; back in the fire room, the door is computed
  // from this side too, the vent only where the neighbour's flow was zero.
  TZoneMath engine;
  FillLiquidFire(engine, 60);
  AddPlainRoom(engine, false, 3, 20);
  AddDoor(engine, 0, 1, 2, 0.8, 0);
  AddDoor(engine, 0, 1, 0.4, 0.5, 2.5);
  TStepProbe probe(engine);
  int both[2] = {0, 0}, back[2] = {0, 0}, forth[2] = {0, 0};
  probe.onStep = [&](const TZoneMath& e) {
    for (int k = 0; k < 2; ++k) {
      const bool into0 = e.Proems[0][1].proem[k]->Gm_in > 0;
      const bool into1 = e.Proems[1][0].proem[k]->Gm_in > 0;
      back[k] += into0;
      forth[k] += into1;
      both[k] += into0 && into1;
    }
  };
  ASSERT_TRUE(engine.iCalc());
  EXPECT_GT(back[1], 100);   // the neighbour does push smoke back through the vent
  EXPECT_GT(forth[1], 100);  // and the fire room through the vent where the neighbour does not
  EXPECT_GT(both[0], 0);
  EXPECT_EQ(both[1], 0);
}

TEST(OpeningFlowTest, DepositedSmokeEntersTheNeighbourAtItsOwnVolumeInTheNextStep) {
  TZoneMath engine;
  FillLiquidFire(engine, 15);
  AddPlainRoom(engine, false, 3, 60);
  AddDoor(engine, 0, 1, 2.9, 0.8, 0);
  TStepProbe probe(engine);
  double depositGm = 0, depositT2 = 0;
  bool checked = false;
  probe.onStep = [&](const TZoneMath& e) {
    const TRoomData& N = *e.Room[1]->DataList()[0];
    const TProem& side = *e.Proems[1][0].proem[0];
    if (depositGm > 0 && !checked) {
      // Gk = (T2_in / T0) Gm_in, the mass counted at outside-air density
      EXPECT_EQ(N.iParams_i1.Gk, (depositT2 / 293) * depositGm);
      EXPECT_EQ(N.Gkm, depositGm);
      checked = true;
    }
    if (depositGm == 0 && side.Gm_in > 0) {
      depositGm = side.Gm_in;
      depositT2 = side.T2_in;
      EXPECT_EQ(depositT2, e.Room[0]->GetItem(0).T2P);
      EXPECT_EQ(N.Gkm, 0);  // not taken in within the step it was deposited
    }
  };
  ASSERT_TRUE(engine.iCalc());
  EXPECT_TRUE(checked);
}

TEST(LayerTest, ARoomWithoutOpeningsOrFireKeepsItsLayerAtTheCeiling) {
  TZoneMath engine;
  FillLiquidFire(engine, 5);
  AddPlainRoom(engine, false, 2.7, 40);
  TStepProbe probe(engine);
  probe.onStep = [&](const TZoneMath& e) {
    const TiParams& s = e.Room[1]->GetItem(0).iParams_i1;
    EXPECT_EQ(s.Yk, 2.7);
    EXPECT_EQ(s.YkP, 2.7);
    EXPECT_EQ(s.Ro2, e.ModelParams.Ro0);
    EXPECT_EQ(s.Gk, 0);
  };
  ASSERT_TRUE(engine.iCalc());
}

TEST(LayerTest, TheLeakLetsTheLayerOutNearTheFloorAndTheBoundaryNeverGoesBelowIt) {
  TZoneMath engine;
  FillLiquidFire(engine, 35);
  TStepProbe probe(engine);
  double lowestYkP = 3, lowestYk = 3;
  int leaking = 0;
  probe.onStep = [&](const TZoneMath& e) {
    const TiParams& s = e.Room[0]->GetItem(0).iParams_i1;
    if (s.Gm > 0) {
      ++leaking;
      EXPECT_LT(s.YkP, 0.2) << e.Currstep;
    }
    lowestYkP = std::min(lowestYkP, s.YkP);
    lowestYk = std::min(lowestYk, s.Yk);
  };
  ASSERT_TRUE(engine.iCalc());
  EXPECT_GT(leaking, 100);
  EXPECT_LT(lowestYkP, 0);
  EXPECT_EQ(lowestYk, 0);
  EXPECT_TRUE(engine.Proems[0][0].proem.empty());
}

TEST(ExhaustTest, StartsStrictlyAfterTdAndNeverTakesMoreThanTheInflow) {
  struct {
    double capacity;  // m3/h
    bool capped;      // whether some steps are limited by the inflow, some by the capacity
  } cases[] = {{2000, false}, {1e6, true}};
  for (const auto& c : cases) {
    TZoneMath engine;
    engine.ModelParams = FireLoadParams();
    engine.ModelParams.step = 0.5;  // model times 0.5, 1.0, ... hit Td = 5 exactly
    engine.ModelParams.Tmodel = 20;
    engine.ModelParams.Td = 5;
    engine.PpS = 1;
    engine.CommittedMemory = [] { return std::uint64_t{0}; };
    engine.AddRoom(30, 22, 3, 50, c.capacity, 1.7, "fire", 0, false, true, {});
    TStepProbe probe(engine);
    int byCapacity = 0, byInflow = 0;
    probe.onStep = [&](const TZoneMath& e) {
      const TiParams& s = e.Room[0]->GetItem(0).iParams_i1;
      if (e.Tau <= 5) {
        EXPECT_EQ(s.Gd, 0) << e.Tau;
        return;
      }
      const double byVolume = c.capacity * s.Ro2 / 3600;
      // A lone fire room's inflow is its plume.
      EXPECT_EQ(s.Gd, std::min(byVolume, s.Gk)) << e.Tau;
      EXPECT_GT(s.Gd, 0) << e.Tau;
      (byVolume > s.Gk ? byInflow : byCapacity) += 1;
    };
    ASSERT_TRUE(engine.iCalc());
    EXPECT_EQ(byInflow > 0, c.capped) << c.capacity;
    EXPECT_GT(byInflow + byCapacity, 20);
  }
}

}  // namespace
}  // namespace qx

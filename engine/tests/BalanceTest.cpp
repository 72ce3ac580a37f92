#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "EngineFixtures.h"

namespace qx {
namespace {

using test::AddDoor;
using test::AddPlainRoom;
using test::FireLoadParams;
using test::Rec;
using test::TStepProbe;

constexpr double g = 9.81;
constexpr double pi = std::numbers::pi;

struct TFirstStepCase {
  const char* name;
  TGorNagruzka load;
  TproizvodKol plume;
  double Qn;
  double Vlin;
  double mf;
  double FpMax;
  bool autoPAvl;
  const char* branches;
};

// The first step of a lone fire room (30 m2, 3 m high), worked out from the model's equations
// with step 0.01 s: nothing flows out yet, so only the fire, the plume and the layer move.
struct TFirstStep {
  double Fp, PSIud, Qpozh, Gk, YkP, Yk, Ro2, T2;
  std::string branches;  // which area and plume branch the case took
};

TFirstStep ExpectedFirstStep(const TFirstStepCase& c, const TModelParams& mp) {
  const double F = 30, H = 3, dt = mp.step, tau = dt;
  const double ro0 = 353.5138 / mp.T0;
  const double C1 = ro0 * mp.T0, C2 = ro0 * mp.T0 * 1040;
  const double psi = c.autoPAvl ? mp.PSIud_orig / 2 : mp.PSIud_orig;
  const double nuPsi = mp.Nu * psi;
  TFirstStep s{};
  // Burning area: circle pi (Vlin tau)^2, or ring pi Vlin^2 ts (2 tau - ts) after ts = mf / psi.
  if (c.load == gnAqua) {
    s.Fp = F;
    s.branches = "floor";
  } else {
    const double ts = mp.mf / psi;
    s.Fp =
        tau > ts ? pi * (mp.Vlin * mp.Vlin) * ts * (2 * tau - ts) : pi * ((mp.Vlin * tau) * (mp.Vlin * tau));
    s.branches = tau > ts ? "ring" : "circle";
    if (s.Fp > F) s.Fp = F, s.branches = "floor";
  }
  if (mp.FpMax > 0 && s.Fp > mp.FpMax) s.Fp = mp.FpMax, s.branches = "FpMax";
  s.PSIud = c.load == gnAqua ? std::sqrt(tau / 1800) * nuPsi * s.Fp : nuPsi * s.Fp;
  s.Qpozh = s.PSIud * mp.Qn;
  const double Qc = s.Qpozh;  // no heat release before the first step
  const double Qk = Qc / 1000, z = H;
  switch (c.plume) {
    case tanaka:
      s.branches += " Tanaka";
      s.Gk = 0.21 * std::pow(g * (ro0 * ro0) * Qc / (1040 * mp.T0), 1.0 / 3.0) *
             std::pow(1.5 * std::sqrt(s.Fp) + z, 5.0 / 3.0);
      break;
    case mccefry: {
      const double b = z / std::pow(Qk, 0.4);
      s.branches += b < 0.08 ? " b<0.08" : b < 0.2 ? " b<0.2" : " b>=0.2";
      s.Gk = b < 0.08  ? 0.011 * Qk * std::pow(b, 0.566)
             : b < 0.2 ? 0.026 * Qk * std::pow(b, 0.909)
                       : 0.124 * Qk * std::pow(b, 1.895);
      break;
    }
    case NFPA92B: {
      const double zl = 0.166 * std::pow(Qk, 0.4);
      s.branches += z > zl ? " above flame" : " in flame";
      s.Gk = z > zl ? 0.071 * std::pow(Qk, 1.0 / 3.0) * std::pow(z, 5.0 / 3.0) + 0.0000018 * Qc
                    : 0.032 * std::pow(Qk, 0.6) * z;
      break;
    }
  }
  // Predictor with no earlier outflow and no earlier heat; corrector with this step's heat.
  s.YkP = H - s.Gk * dt / (ro0 * F) + 0 * dt / (C1 * F) + 0 * dt / (C2 * F) - s.Qpozh * dt / (C2 * F);
  const double Qw2 = 0.55 * s.Qpozh;
  s.Yk = H - s.Gk * dt / (ro0 * F) + 0 * dt / (C1 * F) + Qw2 * dt / (C2 * F) - s.Qpozh * dt / (C2 * F);
  s.Ro2 = (H - s.Yk > 1e-11 && s.Gk > 1e-11) ? (s.Gk * dt - 0 * dt) / ((H - s.Yk) * F) : ro0;
  s.T2 = C1 / s.Ro2;
  return s;
}

TEST(FireRoomFirstStepTest, MatchesTheEquationsForEveryPlumeAndLoadKind) {
  const TFirstStepCase cases[] = {
      {"solid circle, McCaffrey far field", gnHard, mccefry, 13.8e6, 0.0108, 10, 0, false, "circle b>=0.2"},
      {"solid ring after burn-out, Tanaka", gnHard, tanaka, 13.8e6, 0.0108, 1e-6, 0, false, "ring Tanaka"},
      {"solid with extinguishing, NFPA 92B above the flame", gnHard, NFPA92B, 13.8e6, 0.0108, 1e-6, 0, true,
       "ring above flame"},
      {"solid capped by the floor area, Tanaka", gnHard, tanaka, 13.8e6, 1e4, 10, 0, false, "floor Tanaka"},
      {"solid capped by FpMax, McCaffrey intermediate", gnHard, mccefry, 13.8e6, 1e4, 10, 5, false,
       "FpMax b<0.2"},
      {"liquid on the whole floor, McCaffrey intermediate", gnAqua, mccefry, 3e9, 0, 10, 0, false,
       "floor b<0.2"},
      {"liquid capped by FpMax, McCaffrey near field", gnAqua, mccefry, 1e11, 0, 10, 10, false,
       "FpMax b<0.08"},
      {"liquid, NFPA 92B below the flame height", gnAqua, NFPA92B, 3e10, 0, 10, 0, false, "floor in flame"},
      {"liquid, NFPA 92B above the flame", gnAqua, NFPA92B, 13.8e6, 0, 10, 0, false, "floor above flame"},
      {"liquid with a negative FpMax, Tanaka", gnAqua, tanaka, 13.8e6, 0, 10, -1, false, "floor Tanaka"},
  };
  for (const TFirstStepCase& c : cases) {
    TZoneMath engine;
    engine.ModelParams = FireLoadParams();
    engine.ModelParams.step = 0.01;
    engine.ModelParams.GorNagruzka = c.load;
    engine.ModelParams.ProizvodKol = c.plume;
    engine.ModelParams.Qn = c.Qn;
    engine.ModelParams.Vlin = c.Vlin;
    engine.ModelParams.mf = c.mf;
    engine.ModelParams.FpMax = c.FpMax;
    engine.PpS = 10;
    engine.AddRoom(30, 22, 3, 50, 0, 1.7, "fire", 0, c.autoPAvl, true, {});
    TStepProbe probe(engine, 1);
    ASSERT_TRUE(engine.iCalc()) << c.name;

    const TFirstStep e = ExpectedFirstStep(c, engine.ModelParams);
    const TRoomData& R = Rec(engine, 0);
    const TiParams& s = R.iParams_i1;
    EXPECT_EQ(e.branches, c.branches) << c.name;
    EXPECT_EQ(s.Fp, e.Fp) << c.name;
    EXPECT_EQ(s.PSIud, e.PSIud) << c.name;
    EXPECT_EQ(R.Qpozh, e.Qpozh) << c.name;
    EXPECT_EQ(R.Qw2, 0.55 * e.Qpozh) << c.name;
    EXPECT_EQ(s.Gk, e.Gk) << c.name;
    EXPECT_GT(s.Gk, 0) << c.name;
    EXPECT_EQ(s.YkP, e.YkP) << c.name;
    EXPECT_EQ(s.Yk, e.Yk) << c.name;
    EXPECT_EQ(s.Ro2, e.Ro2) << c.name;
    EXPECT_EQ(s.T2, e.T2) << c.name;
    EXPECT_EQ(s.Gm, 0) << c.name;
    EXPECT_EQ(R.Gkm, e.Gk) << c.name;
    EXPECT_EQ(R.Gmm, 0) << c.name;
  }
}

// A 50 m2 fire room with a burning liquid: its layer passes 2.5 m at about 5 s, reaches 450 K
// at about 10 s and the floor-level leak at about 27 s.
void FillLiquidFire(TZoneMath& engine, int tmodel) {
  engine.ModelParams = FireLoadParams();
  engine.ModelParams.step = 0.01;
  engine.ModelParams.Tmodel = tmodel;
  engine.ModelParams.GorNagruzka = gnAqua;
  engine.ModelParams.Qn = 4e7;
  engine.PpS = 10;
  engine.CommittedMemory = [] { return std::uint64_t{0}; };
  engine.AddRoom(50, 30, 3, 50, 0, 1.7, "fire", 0, false, true, {});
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

#include <gtest/gtest.h>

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
    s.Fp = tau > ts ? pi * (mp.Vlin * mp.Vlin) * ts * (2 * tau - ts) : pi * ((mp.Vlin * tau) * (mp.Vlin * tau));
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
      {"solid with extinguishing, NFPA 92B above the flame", gnHard, NFPA92B, 13.8e6, 0.0108, 1e-6, 0, true, "ring above flame"},
      {"solid capped by the floor area, Tanaka", gnHard, tanaka, 13.8e6, 1e4, 10, 0, false, "floor Tanaka"},
      {"solid capped by FpMax, McCaffrey intermediate", gnHard, mccefry, 13.8e6, 1e4, 10, 5, false, "FpMax b<0.2"},
      {"liquid on the whole floor, McCaffrey intermediate", gnAqua, mccefry, 3e9, 0, 10, 0, false, "floor b<0.2"},
      {"liquid capped by FpMax, McCaffrey near field", gnAqua, mccefry, 1e11, 0, 10, 10, false, "FpMax b<0.08"},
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

}  // namespace
}  // namespace qx

#include "bench/BalanceAlone.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/PlumeFlow.h"

namespace qx::bench {

TBalanceEnd OneRoomBalanceAlone(const TEngineInput& input, int steps) {
  if (input.RoomCount() != 1) throw std::invalid_argument("the balance alone is the balance of one room");
  if (!input.Openings.empty()) throw std::invalid_argument("the balance alone has no openings");
  const TEngineRoomInput& room = input.Rooms[0];
  TModelParams mp = input.ModelParams;
  mp.Ro0 = kAirRoT / mp.T0;
  const double psi = room.AutoPAvl ? mp.PSIud_orig / 2 : mp.PSIud_orig;
  const double nuMulPsi = mp.Nu * psi;
  const double dt = mp.step;
  const double ro0 = mp.Ro0;
  const double C1 = mp.Ro0 * mp.T0;
  const double C2 = mp.Ro0 * mp.T0 * kAirHeatCapacity;
  const double H = room.Height;
  const double F = room.S;
  const double leakTop = 0.2;  // the floor-level leak every room has
  TPlumePowers powers;

  // The state a step carries on: its start (the last step's output) and the balances.
  double Yk = H, YkP = H, Gm = 0, Gd = 0, T2 = mp.T0;
  double Gkm = 0, Gmm = 0, Qpozh = 0;
  double tau = 0;
  TBalanceEnd end;
  for (int n = 1; n <= steps; ++n) {
    tau = tau + dt;
    double Qw2 = 0.55 * Qpozh;
    double A;
    if (mp.GorNagruzka == gnAqua) {
      A = F;
    } else {
      const double ts = mp.mf / psi;
      if (tau > ts)
        A = std::numbers::pi * (mp.Vlin * mp.Vlin) * ts * (2 * tau - ts);
      else
        A = std::numbers::pi * ((mp.Vlin * tau) * (mp.Vlin * tau));
      if (A > F) A = F;
    }
    if (mp.FpMax > 0 && A > mp.FpMax) A = mp.FpMax;
    const double PSIud = mp.GorNagruzka == gnAqua ? std::sqrt(tau / 1800) * nuMulPsi * A : nuMulPsi * A;
    Qpozh = PSIud * mp.Qn;
    const double Gk = PlumeMassFlow(mp, powers, Qpozh - Qw2, Yk, A);
    const double inflow = Gk;

    const double inflowDrop = Gk * dt / (ro0 * F);
    const double fireDrop = room.IsOchag ? Qpozh * dt / (C2 * F) : 0;
    double predicted = YkP - inflowDrop + (Gm + Gd) * T2 * dt / (C1 * F) + Qw2 * dt / (C2 * F);
    if (room.IsOchag) predicted = predicted - fireDrop;
    double Ro2P = ro0;
    if (H - predicted > 1e-11 && Gkm - Gmm > 1e-11) Ro2P = (Gkm * dt - Gmm * dt) / ((H - predicted) * F);
    const double T2P = C1 / Ro2P;
    if (leakTop > predicted) {  // smoke would leave through the leak from here on
      end.leaked = true;
      break;
    }

    const double outflow = 0;
    Gmm = Gmm + outflow + Gd;
    Gkm = Gkm + inflow;
    Qw2 = 0.55 * Qpozh;
    double corrected = YkP - inflowDrop + outflow * T2P * dt / (C1 * F) + Qw2 * dt / (C2 * F);
    if (room.IsOchag) corrected = corrected - fireDrop;
    double Ro2 = ro0;
    if (H - corrected > 1e-11 && Gkm - Gmm > 1e-11) Ro2 = (Gkm * dt - Gmm * dt) / ((H - corrected) * F);
    T2 = C1 / Ro2;
    Gd = 0;
    if (tau > mp.Td) {
      Gd = room.Gd * Ro2 / 3600;
      if (Gd > inflow) Gd = inflow;
    }
    if (corrected < 0) corrected = 0;

    Yk = corrected;
    YkP = predicted;
    Gm = outflow;
    end.steps = n;
  }
  end.Yk = Yk;
  end.YkP = YkP;
  return end;
}

}  // namespace qx::bench

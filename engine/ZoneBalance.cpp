// The balance of one room over one time step: fire, plume, layer boundary, openings, exhaust.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/CalcErrors.h"
#include "engine/ZoneLoop.h"

namespace qx {

namespace {

constexpr double g = kGravity;
constexpr double kPi = std::numbers::pi;

// The burning area at time tau of a fire in a room of floor area F: a circle spreading at Vlin,
// a ring once its centre has burnt out after ts = mf / psi (psi halved while the room's
// extinguishing works); a liquid spill covers the floor at once. Never more than the floor,
// nor than FpMax where that is set.
inline double BurningArea(const TModelParams& mp, double tau, double F, bool extinguishing) {
  double A;
  if (mp.GorNagruzka == gnAqua) {
    A = F;
  } else {
    double psi = mp.PSIud_orig;
    if (extinguishing) psi = mp.PSIud_orig / 2;
    const double ts = mp.mf / psi;
    if (tau > ts)
      A = kPi * (mp.Vlin * mp.Vlin) * ts * (2 * tau - ts);
    else
      A = kPi * ((mp.Vlin * tau) * (mp.Vlin * tau));
    if (A > F) A = F;
  }
  if (mp.FpMax > 0 && A > mp.FpMax) A = mp.FpMax;
  return A;
}

// Flow of one zone: mu W sqrt(2 roA p h) h.
inline double ZoneFlow(double muW, double roA, double p, double h) {
  return muW * std::sqrt(2 * roA * p * h) * h;
}

// What the openings of a room share in a step: its predicted boundary and layer.
struct TOutflowSide {
  double ro0;
  double Y;    // predicted boundary
  double roA;  // predicted layer density
  double TA;   // predicted layer temperature
  double dRo;  // rise of the layer density over the step, at least 0
};

// Smoke flow out of the layer through an opening with bottom B, top T and mu W `muW`, towards
// a boundary at Yn (the own height for the outside) behind which the layer has density roN.
// Inlined: the room's values then stay in registers across its openings.
__attribute__((always_inline)) inline double OpeningFlow(const TOutflowSide& a, double B, double T,
                                                         double muW, double Yn, double roN) {
  const double ro0 = a.ro0;
  const double Y = a.Y;
  const double roA = a.roA;
  const double TA = a.TA;
  const double dRo = a.dRo;
  const double dRoN = std::max(0.0, roN - roA);

  // Pressure factors (times a height they give the driving pressure difference).
  const auto pb = [&] { return std::max(0.0, g * (ro0 - roA)); };
  const auto pe = [&] { return std::max(0.0, g * (ro0 - roA) + kAirGasConstant * dRo * TA); };
  const auto pn = [&] { return std::max(0.0, g * Yn * (ro0 - roA) + g * dRoN); };
  const auto pne = [&] {
    return std::max(0.0, g * Yn * (ro0 - roA) + kAirGasConstant * dRo * TA + g * dRoN);
  };
  const auto px = [&] { return std::max(0.0, kAirGasConstant * dRo * TA + g * dRoN); };

  if (Y <= 0) {
    // The layer fills the room: the overpressure of the denser layer drives the flow.
    if (Yn >= T) return ZoneFlow(muW, roA, pe(), T - B - Y);
    if (B < Yn && Yn < T && Yn > 0)
      return muW * std::sqrt(2 * roA * pe() * (Yn - B - Y)) * (Yn - B) + ZoneFlow(muW, roA, pne(), T - Yn);
    if (0 < Yn && Yn < B) return ZoneFlow(muW, roA, pne(), T - B - Y);
    if (Yn <= 0) return ZoneFlow(muW, roA, px(), T - B - Y);
    return 0;
  }
  if (Y > 0) {
    if (B <= Y && Y < T && Yn >= T) return ZoneFlow(muW, roA, pb(), T - Y);
    if (Y < B && Yn >= T) return ZoneFlow(muW, roA, pb(), T - B);
    if (B <= Y && Y < T && Y < Yn && Yn < T)
      return ZoneFlow(muW, roA, pb(), Yn - Y) + ZoneFlow(muW, roA, pn(), T - Yn);
    if (Y < B && B < Yn && Yn < T) return ZoneFlow(muW, roA, pb(), Yn - B) + ZoneFlow(muW, roA, pn(), T - Yn);
    if (Y < B && Y < Yn && Yn <= B) return ZoneFlow(muW, roA, pn(), T - B);
  }
  return 0;
}

}  // namespace

void TZoneMath::calcForIter(int roomnum) {
  if (!FLoop) throw std::logic_error("calcForIter is a step of a running calculation (iCalc)");
  TLoop::TRoomLoop& loop = FLoop->rooms[roomnum];
  const int n = Currstep;
  loop.room->calculated_step = n;
  if (loop.quiet) {
    if (loop.RepeatsItself(n, FLoop->exhaustOn)) return;
    // Deposits to take in or the exhaust starting: the room computes again, from zeros.
    FLoop->AddPendingSteps(loop, false);
    loop.quiet = false;
    for (TRoomData* rec : loop.records) ClearParams(rec->iParams_i0);
  }
  loop.candidate = roomnum != ochag_room && loop.depositStep != n - 1 && !loop.flowed;
  if (loop.candidate) loop.TakeStartStates();
  loop.flowed = false;

  TRoomData& R = *loop.r0;
  TiParams& i0 = R.iParams_i0;
  const TiParams& i1 = R.iParams_i1;
  const TModelParams& mp = ModelParams;
  const double dt = mp.step;
  const double ro0 = mp.Ro0;
  const double T0 = mp.T0;
  const double C1 = CalcConstants.Ro0MulT0;
  const double C2 = CalcConstants.Ro0MulT0Mul1040;
  const double H = R.Height;
  const double F = R.FS;
  const double tau = Tau;

  R.Qw2 = 0.55 * R.Qpozh;

  double inflow = 0;
  if (roomnum == ochag_room) {
    const double A = BurningArea(mp, tau, F, loop.room->AutoPAvl);
    i0.Fp = A;
    if (mp.GorNagruzka == gnAqua)
      i0.PSIud = std::sqrt(tau / 1800) * CalcConstants.NuMulPsi * A;
    else
      i0.PSIud = CalcConstants.NuMulPsi * A;
    R.Qpozh = i0.PSIud * mp.Qn;
    i0.Gk = PlumeMassFlow(mp, FLoop->plumePowers, R.Qpozh - R.Qw2, i1.Yk, i0.Fp);
    inflow = i0.Gk;
  }

  // Take in the smoke the neighbours deposited during the previous step, at its own volume.
  if (loop.depositStep == n - 1) {
    for (const TLoop::TLink& link : loop.neighbours) {
      TProem& P = *link.side;
      i0.Gk = i0.Gk + (P.T2_in / T0) * P.Gm_in;
      inflow = inflow + P.Gm_in;
      P.Gm_in = 0;
      P.T2_in = 0;
    }
  }

  // What the inflow and, in the fire room, the heat release of this step take off the boundary:
  // the same in the predictor and the corrector (neither changes in between).
  const double inflowDrop = i0.Gk * dt / (ro0 * F);
  const double fireDrop = R.IsOchag ? R.Qpozh * dt / (C2 * F) : 0;

  // Predictor: inflow and convective heat lower the boundary, last step's outflow raises it.
  i0.YkP = i1.YkP - inflowDrop + (i1.Gm + i1.Gd) * i1.T2 * dt / (C1 * F) + R.Qw2 * dt / (C2 * F);
  if (R.IsOchag) i0.YkP = i0.YkP - fireDrop;

  if (H - i0.YkP > 1e-11 && R.Gkm - R.Gmm > 1e-11)
    R.Ro2P = (R.Gkm * dt - R.Gmm * dt) / ((H - i0.YkP) * F);
  else
    R.Ro2P = ro0;
  R.T2P = C1 / R.Ro2P;

  // Outflow through the openings. The neighbours computed on the way read only their own
  // state and this room's predicted boundary and layer, never its outflow.
  const TOutflowSide side{ro0, i0.YkP, R.Ro2P, R.T2P, std::max(0.0, R.Ro2P - i1.Ro2)};
  double outflow = 0;
  bool flowed = false;
  for (const TLoop::TLink& link : loop.links) {
    if (!(link.top > side.Y && side.TA > link.Tv && tau < link.closesAt)) continue;
    flowed = true;
    if (link.j == roomnum) {
      outflow = outflow + OpeningFlow(side, link.bottom, link.top, link.muW, H, side.roA);
    } else if (link.side->Gm_in == 0) {
      // The neighbour must have its predicted boundary before the flow between us is known.
      TLoop::TRoomLoop& neighbour = *link.other;
      if (neighbour.room->calculated_step < n) calcForIter(link.j);
      const TRoomData& N = *neighbour.r0;
      const double v =
          OpeningFlow(side, link.bottom, link.top, link.muW, N.iParams_i0.YkP + link.bottom, N.Ro2P);
      outflow = outflow + v;
      link.opposite->Gm_in = v;
      link.opposite->T2_in = side.TA;
      neighbour.depositStep = n;
      if (neighbour.quiet) FLoop->activeStale = true;  // its factors change in this step
    }
    // A non-zero deposit: the neighbour already carried this opening's flow in this step.
  }
  i0.Gm = outflow;
  loop.flowed = flowed;

  R.Gmm = R.Gmm + i0.Gm + i1.Gd;
  R.Gkm = R.Gkm + inflow;
  R.Qw2 = 0.55 * R.Qpozh;

  // Corrector: from the same start, with this step's outflow and the predicted temperature.
  i0.Yk = i1.YkP - inflowDrop + i0.Gm * R.T2P * dt / (C1 * F) + R.Qw2 * dt / (C2 * F);
  if (R.IsOchag) i0.Yk = i0.Yk - fireDrop;

  if (H - i0.Yk > 1e-11 && R.Gkm - R.Gmm > 1e-11)
    i0.Ro2 = (R.Gkm * dt - R.Gmm * dt) / ((H - i0.Yk) * F);
  else
    i0.Ro2 = ro0;
  i0.T2 = C1 / i0.Ro2;

  if (tau > mp.Td) {
    i0.Gd = R.Gd * i0.Ro2 / 3600;
    if (i0.Gd > inflow) i0.Gd = inflow;
  }
  if (i0.Yk < 0) i0.Yk = 0;
}

}  // namespace qx

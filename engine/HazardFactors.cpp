// Hazardous fire factors at a record's evaluation height and the moments they become critical.
#include <array>
#include <cmath>
#include <numbers>

#include "engine/ZoneLoop.h"

namespace qx {

namespace {

// Below this ratio the height factor d e^(1.4 d) stays far inside the double range.
constexpr double kNoOverflowRatio = 500;

// The first moment a factor is reached is kept; Tmodel marks "not reached yet".
inline void RecordCriticalTime(double& t, bool reached, double tmodel, double now, double& tMax) {
  if (t == tmodel && reached) {
    t = now;
    if (t > tMax) tMax = t;
  }
}

}  // namespace

// Inlined into the evaluation of the room's own record, its one caller.
__attribute__((always_inline)) inline void TZoneMath::UpdateLayerBalance(int roomIdx, TRoomData& rec) {
  const TModelParams& mp = ModelParams;
  const TLoop::TRoomLoop& loop = FLoop->rooms[roomIdx];
  const TiParams& p = rec.iParams_i0;
  const double dt = mp.step;
  const double H = rec.Height;
  const double F = rec.FS;
  const double Yk = p.Yk;
  const double ro2 = p.Ro2;
  const bool fireRoom = roomIdx == ochag_room;

  // Other rooms receive smoke and gases only with the flows deposited into them in this step,
  // at the neighbour's present composition. One pass gathers all five sums, each in the order
  // of the neighbours.
  double smokeIn = 0, oxygenIn = 0;
  std::array<double, 3> gasIn{0, 0, 0};
  if (!fireRoom && loop.depositStep == Currstep)
    for (const TLoop::TLink& link : loop.neighbours)
      if (link.side->Gm_in > 0) {
        const TRoomData& N = *link.other->r0;
        const double gm = link.side->Gm_in;
        smokeIn = smokeIn + gm * N.M / N.iParams_i0.Ro2;
        oxygenIn = oxygenIn + gm * N.xO2;
        for (std::size_t a = 0; a < 3; ++a) gasIn[a] = gasIn[a] + gm * N.xi[a];
      }

  // Smoke.
  const double src = fireRoom ? p.PSIud * mp.D * dt : dt * smokeIn;
  double out = p.Gm * dt * rec.M / ro2;
  rec.Sopt = rec.Sopt + src - out;
  if (H - Yk > 0) rec.M = rec.Sopt / ((H - Yk) * F);

  // Oxygen.
  const double o2src = fireRoom ? 0.23 * (p.Gk - p.PSIud * mp.Lo2) * dt : dt * oxygenIn;
  out = (p.Gm + p.Gd) * dt * rec.xO2;
  rec.mO2 = rec.mO2 + o2src - out;
  if (rec.Gkm - rec.Gmm > 0) rec.xO2 = rec.mO2 / ((rec.Gkm - rec.Gmm) * dt);

  // Toxic gases CO, CO2, HCl, each completely before the next.
  for (std::size_t a = 0; a < 3; ++a) {
    const double gsrc = fireRoom ? p.PSIud * mp.Li[a] * dt : dt * gasIn[a];
    out = (p.Gm + p.Gd) * rec.xi[a] * dt;
    rec.mi[a] = rec.mi[a] + gsrc - out;
    if (rec.Gkm - rec.Gmm > 0) rec.xi[a] = rec.mi[a] / ((rec.Gkm - rec.Gmm) * dt);
  }
}

void TZoneMath::EvaluateHazards(int roomIdx, TRoomData& rec, const TRoomData* room) {
  const TModelParams& mp = ModelParams;
  TiParams& p = rec.iParams_i0;
  const double dt = mp.step;
  const double ro0 = mp.Ro0;
  const double T0 = mp.T0;
  const double H = rec.Height;
  const double Yk = p.Yk;
  const double ro2 = p.Ro2;
  const double hr = rec.hr;
  const bool fireRoom = roomIdx == ochag_room;
  const bool mean = mp.sredneobyem_ofp;
  const bool below = hr < Yk;
  const double tmodel = mp.Tmodel;
  const double now = Currstep * dt;

  if (room) {
    // A calculation point holds the balance of its room's layer, which does not depend on
    // the height: the same sums of the same values as the room's own record.
    rec.Sopt = room->Sopt;
    rec.M = room->M;
    rec.mO2 = room->mO2;
    rec.xO2 = room->xO2;
    rec.mi = room->mi;
    rec.xi = room->xi;
  } else {
    UpdateLayerBalance(roomIdx, rec);
  }

  // Height factor: 0 at the layer boundary, e^1.4 at the ceiling. The layer means do not use
  // it, so there the exponential is left out wherever it cannot overflow: its faults, like
  // those of the ratio, still end the run.
  double z = 0;
  if (!below) {
    const double d = (hr - Yk) / (H - Yk);
    if (!(mean && d < kNoOverflowRatio)) z = d * std::exp(1.4 * d);
  }

  // Temperature.
  if (below)
    p.OFP_T = T0;
  else if (mean)
    p.OFP_T = p.T2;
  else
    p.OFP_T = T0 + (p.T2 - T0) * z;
  RecordCriticalTime(rec.t_OFP_T, p.OFP_T >= mp.T_pred, tmodel, now, rec.t_OFP_max);

  // Visibility.
  if (below)
    p.OFP_L = 50;
  else if (mean)
    p.OFP_L = 2.38 / rec.M * rec.Ke();
  else
    p.OFP_L = 2.38 / (rec.M * z) * rec.Ke();
  if (p.OFP_L > 50) p.OFP_L = 50;
  RecordCriticalTime(rec.t_OFP_L, p.OFP_L <= mp.L_pred, tmodel, now, rec.t_OFP_max);

  // Oxygen.
  if (below)
    p.OFP_RoO2 = kAirOxygenFraction * ro0;
  else if (mean)
    p.OFP_RoO2 = rec.xO2 * ro2;
  else
    p.OFP_RoO2 = kAirOxygenFraction * ro0 + (rec.xO2 * ro2 - kAirOxygenFraction * ro0) * z;
  RecordCriticalTime(rec.t_OFP_RoO2, p.OFP_RoO2 <= mp.RoO2_pred, tmodel, now, rec.t_OFP_max);

  // Toxic gases CO, CO2, HCl.
  for (std::size_t a = 0; a < 3; ++a) {
    if (below)
      p.OFP_Roi[a] = 0;
    else if (mean)
      p.OFP_Roi[a] = rec.xi[a] * ro2;
    else
      p.OFP_Roi[a] = rec.xi[a] * ro2 * z;
    RecordCriticalTime(rec.t_OFP_Roi[a], p.OFP_Roi[a] >= mp.Roi_pred[a], tmodel, now, rec.t_OFP_max);
  }

  // Heat flux radiated from the fire, as from a point source.
  if (fireRoom) {
    if (p.Fp <= 0) {
      p.OFP_q = 0;
    } else {
      const double d = mp.Dist2Evak / 2;
      p.OFP_q = 0.35 * rec.Qpozh / (4 * std::numbers::pi * (d * d));
    }
    RecordCriticalTime(rec.t_OFP_q, p.OFP_q >= mp.q_pred, tmodel, now, rec.t_OFP_max);
  }
}

}  // namespace qx

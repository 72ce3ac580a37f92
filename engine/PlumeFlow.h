#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/ModelParams.h"

namespace qx {

// pow(base, exponent) for one fixed exponent that remembers its last base. Once the burning
// area has reached its limit, the heat release repeats from step to step, and so do the
// plume's powers of it: the same base gives the same bits (and had its faults been raised,
// the run would have ended at its first call).
class TRememberedPower {
 public:
  explicit TRememberedPower(double exponent) : FExponent(exponent) {}
  double operator()(double base) {
    const auto bits = std::bit_cast<std::uint64_t>(base);
    if (!FKnown || bits != FBase) {
      FResult = std::pow(base, FExponent);
      FBase = bits;
      FKnown = true;
    }
    return FResult;
  }

 private:
  double FExponent;
  std::uint64_t FBase = 0;
  double FResult = 0;
  bool FKnown = false;
};

// The powers in the plume formulas: of the heat release, and of the boundary height, which
// stays put once the layer has come down to the floor or settled.
struct TPlumePowers {
  TRememberedPower tanakaRelease{1.0 / 3.0};  // of g ro0^2 Qc / (1040 T0)
  TRememberedPower tanakaHeight{5.0 / 3.0};   // of 1.5 sqrt(A) + z
  TRememberedPower releasePointFour{0.4};     // Qk^0.4
  std::array<TRememberedPower, 3> mccefryHeight{TRememberedPower(0.566), TRememberedPower(0.909),
                                                TRememberedPower(1.895)};  // b^0.566, b^0.909, b^1.895
  TRememberedPower releaseCubeRoot{1.0 / 3.0};                             // Qk^(1/3)
  TRememberedPower nfpaHeight{5.0 / 3.0};                                  // z^(5/3)
  TRememberedPower releasePointSix{0.6};                                   // Qk^0.6
};

// Plume mass flow (kg/s) for convective heat release Qc (W) above boundary height z (m) over
// burning area A (m2).
inline double PlumeMassFlow(const TModelParams& mp, TPlumePowers& powers, double Qc, double z, double A) {
  const double Qk = Qc / 1000;  // kW
  switch (mp.ProizvodKol) {
    case tanaka:
      // Gk = 0.21 (g ro0^2 Qc / (1040 T0))^(1/3) (1.5 sqrt(A) + z)^(5/3)
      return 0.21 * powers.tanakaRelease(kGravity * (mp.Ro0 * mp.Ro0) * Qc / (1040 * mp.T0)) *
             powers.tanakaHeight(1.5 * std::sqrt(A) + z);
    case mccefry: {
      const double b = z / powers.releasePointFour(Qk);
      if (b < 0) return 0;
      if (b < 0.08) return 0.011 * Qk * powers.mccefryHeight[0](b);
      if (b < 0.2) return 0.026 * Qk * powers.mccefryHeight[1](b);
      return 0.124 * Qk * powers.mccefryHeight[2](b);
    }
    case NFPA92B: {
      const double zl = 0.166 * powers.releasePointFour(Qk);  // flame height
      if (z > zl) return 0.071 * powers.releaseCubeRoot(Qk) * powers.nfpaHeight(z) + 0.0000018 * Qc;
      return 0.032 * powers.releasePointSix(Qk) * z;
    }
  }
  return 0;
}

}  // namespace qx

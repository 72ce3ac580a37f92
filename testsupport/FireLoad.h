#pragma once

#include <QLocale>
#include <QString>
#include <array>

#include "engine/ModelParams.h"

namespace qx::test {

// The solid fire load of the tests and benchmarks, and of the one-room engine input that the
// golden results and the engine benchmark run (a test holds that input to it).
struct TFireLoad {
  double Qn;                 // J/kg
  double Vlin;               // m/s
  double PSIud_orig;         // kg/(m2 s)
  double D;                  // Np m2/kg
  double Lo2;                // kg/kg
  std::array<double, 3> Li;  // kg/kg of CO, CO2, HCl
  double Nu;
};
inline constexpr TFireLoad kFireLoad{13.8e6, 0.0108, 0.0145, 53, 1.03, {0.024, 0.203, 0.0001}, 0.95};

inline void ApplyFireLoad(TModelParams& p, const TFireLoad& load = kFireLoad) {
  p.Qn = load.Qn;
  p.Vlin = load.Vlin;
  p.PSIud_orig = load.PSIud_orig;
  p.D = load.D;
  p.Lo2 = load.Lo2;
  p.Li = load.Li;
  p.Nu = load.Nu;
}

// The same load burning as a fast liquid fire over the whole floor.
inline void ApplyLiquidFire(TModelParams& p) {
  ApplyFireLoad(p);
  p.GorNagruzka = gnAqua;
  p.Qn = 4e7;
}

// The same fields as members of an engine input's "params" object, for a test to write into
// its input: "Qn": 13800000, "Vlin": 0.0108, ... (the shortest text that reads back exactly).
inline QString FireLoadJsonFields(const TFireLoad& load = kFireLoad) {
  const auto number = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
  return QStringLiteral(
             R"("Qn": %1, "Vlin": %2, "PSIud_orig": %3, "D": %4, "Lo2": %5, "Li": [%6, %7, %8], "Nu": %9)")
      .arg(number(load.Qn), number(load.Vlin), number(load.PSIud_orig), number(load.D), number(load.Lo2),
           number(load.Li[0]), number(load.Li[1]), number(load.Li[2]), number(load.Nu));
}

}  // namespace qx::test

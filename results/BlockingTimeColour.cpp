#include "results/BlockingTimeColour.h"

#include <algorithm>
#include <cmath>

namespace qx {

QColor BlockingTimeColour(double time, int tmodel) {
  if (tmodel <= 0 || time >= tmodel) return {};
  // Light enough at both ends for black text on it.
  static const QColor early(230, 60, 40), late(255, 236, 110);
  const double f = std::clamp(time / tmodel, 0.0, 1.0);
  // The mix lies between two channel values, never below 0: floor(x + 0.5) rounds halves up.
  auto mix = [f](int a, int b) { return int(std::floor(a + (b - a) * f + 0.5)); };
  return QColor(mix(early.red(), late.red()), mix(early.green(), late.green()),
                mix(early.blue(), late.blue()));
}

}  // namespace qx

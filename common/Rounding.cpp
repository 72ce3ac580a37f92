#include "common/Rounding.h"

#include <cmath>
#include <limits>

namespace qx {

ENoNearestInt::ENoNearestInt() : std::range_error("No integer is nearest to this value") {}

int RoundHalfEven(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode: halves to even
  if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())) throw ENoNearestInt();
  return static_cast<int>(r);
}

}  // namespace qx

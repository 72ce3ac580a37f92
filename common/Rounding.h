#pragma once

#include <stdexcept>

namespace qx {

// NaN or a value beyond the int range: no int is nearest to it.
class ENoNearestInt : public std::range_error {
 public:
  ENoNearestInt();
};

// The nearest int, halves to the even neighbour as the floating-point unit rounds by default:
// 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2. Throws ENoNearestInt for NaN or a value beyond the
// int range, where a plain conversion would be undefined.
int RoundHalfEven(double value);

}  // namespace qx

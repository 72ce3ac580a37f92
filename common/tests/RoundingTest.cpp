#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/Rounding.h"

using namespace qx;

TEST(RoundHalfEven, RoundsToTheNearestIntAndHalvesToTheEvenOne) {
  const struct {
    double value;
    int rounded;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {2.4999999999999996, 2},
      {2.5000000000000004, 3},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-2.6, -3},
      {-0.4, 0},
      {1e9 + 0.5, 1000000000},
      {2147483646.5, 2147483646},
      {2147483647.4, std::numeric_limits<int>::max()},
      {-2147483648.5, std::numeric_limits<int>::min()},  // the even neighbour is still an int
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, RefusesWhatNoIntHolds) {
  const double beyond[] = {
      2147483647.5, -2147483649.0, 1e300, -1e300, std::numeric_limits<double>::infinity(), std::nan("")};
  for (double value : beyond) EXPECT_THROW(RoundHalfEven(value), ENoNearestInt) << value;
}

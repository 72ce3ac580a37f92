/*
 * Checks the table lookups for four path types: speed and intensity by density, and the figures
 * derived from them, such as the peak intensity, the speed for an arriving intensity and the
 * congested flow. Both tests fill a list of cases by calling the functions, then compare the list
 * in one loop. The comparison is exact, so expected values are spelled out as interpolation
 * arithmetic rather than as rounded results.
 */
#include <gtest/gtest.h>

#include "evac/EvacFlowTable.h"

namespace qx {
namespace {

using T = TEvacPathType;

// Got is computed while the case list is built; Name serves only to identify the row when its
// comparison fails.
struct TTableCase {
  const char* Name;
  double Got;
  double Expected;
};

// At a column the column's value exactly; between two columns a + (b − a) × (D − D₁) / (D₂ − D₁);
// below 0.01 the first column, from 0.9 on the last.
TEST(EvacFlowTable, InterpolatesAndClamps) {
  // For example, horizontal speed at 0.15 is 80 − 20 × 0.05 / 0.1 = 70, and stairs up intensity at
  // 0.03 is 0.6 + 2.4 × 0.02 / 0.04 = 1.8.
  const TTableCase cases[] = {
      {"horizontal v at 0.1", FlowSpeed(T::Horizontal, 0.1), 80},
      {"horizontal v at 0.15", FlowSpeed(T::Horizontal, 0.15), 80 + (60.0 - 80) * (0.15 - 0.1) / (0.2 - 0.1)},
      {"horizontal q at 0.55", FlowIntensity(T::Horizontal, 0.55),
       16.5 + (16.3 - 16.5) * (0.55 - 0.5) / (0.6 - 0.5)},
      {"horizontal v below 0.01", FlowSpeed(T::Horizontal, 0.001), 100},
      {"horizontal q at 0", FlowIntensity(T::Horizontal, 0), 1},
      {"horizontal v at 0.9", FlowSpeed(T::Horizontal, 0.9), 15},
      {"horizontal q above 0.9", FlowIntensity(T::Horizontal, 3), 13.5},
      {"doorway q at 0.5", FlowIntensity(T::Doorway, 0.5), 19.6},
      {"doorway q at 0.85", FlowIntensity(T::Doorway, 0.85),
       17.3 + (8.5 - 17.3) * (0.85 - 0.8) / (0.9 - 0.8)},
      {"stairs down v at 0.65", FlowSpeed(T::StairsDown, 0.65),
       24.5 + (18.0 - 24.5) * (0.65 - 0.6) / (0.7 - 0.6)},
      {"stairs down q at 0.01", FlowIntensity(T::StairsDown, 0.01), 1},
      {"stairs up v at 0.03", FlowSpeed(T::StairsUp, 0.03), 60},
      {"stairs up q at 0.03", FlowIntensity(T::StairsUp, 0.03),
       0.6 + (3.0 - 0.6) * (0.03 - 0.01) / (0.05 - 0.01)},
      {"stairs up v beyond", FlowSpeed(T::StairsUp, 1.5), 11},
  };
  // EXPECT_EQ has no tolerance and does not stop the loop, so one run reports each wrong row.
  for (const TTableCase& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Name;
}

// q_max, the free speed of an arriving intensity on the row's rising part, and the congested flow.
TEST(EvacFlowTable, FreeAndCongestedFlow) {
  // The intensity row is inverted to a density first, which then goes into the speed row: here D =
  // 0.15, giving a speed of 70.
  const double dHorizontal = 0.1 + (0.2 - 0.1) * (10 - 8.0) / (12 - 8.0);  // q 10 between 8 and 12
  const double dDown = 0.05 + (0.1 - 0.05) * (7 - 5.0) / (9.5 - 5.0);      // q 7 between 5 and 9.5
  // The doorway formula meets its constant at 1.6 m, as 2.5 + 3.75 × 1.6 = 8.5, so the flow has no
  // jump there.
  const TTableCase cases[] = {
      {"q_max horizontal", MaxIntensity(T::Horizontal), 16.5},
      {"q_max doorway", MaxIntensity(T::Doorway), 19.6},
      {"q_max stairs down", MaxIntensity(T::StairsDown), 16},
      {"q_max stairs up", MaxIntensity(T::StairsUp), 11},
      {"Vq horizontal below the first q", FreeSpeed(T::Horizontal, 0.5), 100},
      {"Vq stairs up below the first q", FreeSpeed(T::StairsUp, 0.3), 60},
      {"Vq horizontal at a column's q", FreeSpeed(T::Horizontal, 12), 60},
      {"Vq horizontal between", FreeSpeed(T::Horizontal, 10),
       80 + (60.0 - 80) * (dHorizontal - 0.1) / (0.2 - 0.1)},
      {"Vq stairs down between", FreeSpeed(T::StairsDown, 7),
       100 + (95.0 - 100) * (dDown - 0.05) / (0.1 - 0.05)},
      // At q_max the rising part ends: 16.5 is reached at 0.5, not again on the falling part.
      {"Vq horizontal at q_max", FreeSpeed(T::Horizontal, 16.5), 33},
      {"Vq stairs down at q_max", FreeSpeed(T::StairsDown, 16), 40},
      {"Vq stairs up at q_max", FreeSpeed(T::StairsUp, 11), 22},
      {"qc horizontal", CongestedIntensity(T::Horizontal, 3), 13.5},
      {"qc stairs down", CongestedIntensity(T::StairsDown, 3), 7.2},
      {"qc stairs up", CongestedIntensity(T::StairsUp, 3), 9.9},
      {"qc doorway 0.8 m", CongestedIntensity(T::Doorway, 0.8), 2.5 + 3.75 * 0.8},
      {"qc doorway just below 1.6 m", CongestedIntensity(T::Doorway, 1.59), 2.5 + 3.75 * 1.59},
      {"qc doorway 1.6 m", CongestedIntensity(T::Doorway, 1.6), 8.5},
      {"vc horizontal", CongestedSpeed(T::Horizontal), 15},
      {"vc stairs down", CongestedSpeed(T::StairsDown), 8},
      {"vc stairs up", CongestedSpeed(T::StairsUp), 11},
  };
  for (const TTableCase& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Name;
}

}  // namespace
}  // namespace qx

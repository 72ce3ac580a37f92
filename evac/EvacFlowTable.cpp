/*
 * Answers speed and intensity questions for four path types from tables over crowd density.
 * FlowSpeed and FlowIntensity interpolate by density, while FreeSpeed goes the other way, from an
 * intensity back to a density and then to a speed. The congested values are kept apart as
 * constants and, for doorways, a formula in the width.
 */
#include "evac/EvacFlowTable.h"

#include <array>
#include <cstddef>

namespace qx {
namespace {

constexpr std::size_t kColumns = 11;
using TRow = std::array<double, kColumns>;

// Must stay ascending, with each value lined up with the same column of kRows.
constexpr TRow kDensity = {0.01, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};

struct TFlowRows {
  TRow Speed;
  TRow Intensity;
};

// Indexed by TEvacPathType. The doorway's speed row is never read.
constexpr std::array<TFlowRows, 4> kRows = {{
    {{100, 100, 80, 60, 47, 40, 33, 28, 23, 19, 15}, {1, 5, 8, 12, 14.1, 16, 16.5, 16.3, 16.1, 15.2, 13.5}},
    {{}, {1, 5, 8.7, 13.4, 16.5, 18.4, 19.6, 19.05, 18.5, 17.3, 8.5}},
    {{100, 100, 95, 68, 52, 40, 31, 24.5, 18, 13, 8},
     {1, 5, 9.5, 13.6, 15.6, 16, 15.6, 14.1, 12.6, 10.4, 7.2}},
    {{60, 60, 53, 40, 32, 26, 22, 18.5, 15, 13, 11}, {0.6, 3, 5.3, 8, 9.6, 10.4, 11, 10.75, 10.5, 10.4, 9.9}},
}};

const TFlowRows& RowsOf(TEvacPathType type) { return kRows[static_cast<std::size_t>(type)]; }

// Densities outside the table take its end values; the upper check also keeps the search below
// from running past the last column. Horizontal speed at density 0.15 is 80 + (60 - 80) * 0.05 /
// 0.1 = 70.
double Interpolate(const TRow& row, double density) {
  if (density < kDensity.front()) return row.front();
  if (density >= kDensity.back()) return row.back();
  std::size_t i = 0;
  while (density >= kDensity[i + 1]) ++i;
  const double d1 = kDensity[i], d2 = kDensity[i + 1];
  const double a = row[i], b = row[i + 1];
  return a + (b - a) * (density - d1) / (d2 - d1);
}

// The column of the row's largest intensity: the end of its rising part.
std::size_t PeakColumn(const TRow& intensity) {
  std::size_t peak = 0;
  for (std::size_t i = 1; i < kColumns; ++i)
    if (intensity[i] > intensity[peak]) peak = i;
  return peak;
}

}  // namespace

double FlowSpeed(TEvacPathType type, double density) { return Interpolate(RowsOf(type).Speed, density); }

double FlowIntensity(TEvacPathType type, double density) {
  return Interpolate(RowsOf(type).Intensity, density);
}

double MaxIntensity(TEvacPathType type) {
  const TRow& q = RowsOf(type).Intensity;
  return q[PeakColumn(q)];
}

// Intensity rises to a peak and then falls, so one value can belong to two densities; only the
// rising part is searched, which gives the faster, less crowded one. Horizontal intensity 10 lies
// between 8 and 12, so the density is 0.15 and the speed 70.
double FreeSpeed(TEvacPathType type, double intensity) {
  const TRow& q = RowsOf(type).Intensity;
  if (intensity < q.front()) return RowsOf(type).Speed.front();
  const std::size_t peak = PeakColumn(q);
  for (std::size_t i = 0; i < peak; ++i) {
    const double q1 = q[i], q2 = q[i + 1];
    if (q1 <= intensity && intensity <= q2) {
      const double d1 = kDensity[i], d2 = kDensity[i + 1];
      return FlowSpeed(type, d1 + (d2 - d1) * (intensity - q1) / (q2 - q1));
    }
  }
  // Above the row's peak the flow is congested and walks at the congested speed instead.
  return FlowSpeed(type, kDensity[peak]);
}

double CongestedIntensity(TEvacPathType type, double width) {
  switch (type) {
    case TEvacPathType::Horizontal:
      return 13.5;
    case TEvacPathType::Doorway:
      // The two branches meet at 1.6 m, where the formula also gives 8.5; a 0.8 m doorway gets
      // 5.5.
      return width < 1.6 ? 2.5 + 3.75 * width : 8.5;
    case TEvacPathType::StairsDown:
      return 7.2;
    case TEvacPathType::StairsUp:
      return 9.9;
  }
  return 0;
}

// These equal the last speed column, at density 0.9, just as the fixed values in
// CongestedIntensity equal the last intensity column. Change them together.
double CongestedSpeed(TEvacPathType type) {
  switch (type) {
    case TEvacPathType::Horizontal:
      return 15;
    case TEvacPathType::StairsDown:
      return 8;
    case TEvacPathType::StairsUp:
      return 11;
    case TEvacPathType::Doorway:
      break;  // a doorway is passed in no time
  }
  return 0;
}

}  // namespace qx

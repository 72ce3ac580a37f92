#pragma once

#include <memory>
#include <vector>

namespace qx {

// One opening as seen from one room. An opening between two rooms appears in both rooms'
// lists at the same position, each side with its own Bottom.
class TProem {
 public:
  double FWidth = 0;  // m
  double FMu = 0;     // discharge coefficient 0.64 * OpenPercent / 100
  double Gm_in = 0;   // kg/s deposited into the owning room by the other side, not taken in yet
  double T2_in = 0;   // K of that deposit
  int floor = 0;
  double Height = 0;  // m
  double Bottom = 0;  // m above the owning room's floor
  double Tv = 0;      // K, passes smoke only while the layer is hotter
  double Tz = 0;      // s, closes at this model time; 0 never closes
  int OpenPercent = 0;

  double Width() const { return FWidth; }
  double Mu() const { return FMu; }
};

struct TProems {
  std::vector<std::unique_ptr<TProem>> proem;
};

// Proems[r1][r2]: openings from room r1 towards room r2; Proems[r][r]: room r to the outside.
using TArrayOfArrayOfProems = std::vector<std::vector<TProems>>;

// Appends an opening to Proems[r1][r2]. Throws std::out_of_range when the matrix has no such
// cell, so a bad index never writes outside the matrix.
TProem& AddProemToMatrix(TArrayOfArrayOfProems& proems, int r1, int r2, double height, double width,
                         double bottom, double tv, double tz, int openPercent, int floor);

}  // namespace qx

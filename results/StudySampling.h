#pragma once

#include <cstdint>
#include <vector>

#include "results/StudyFile.h"

// The random draws of a study. Every sample has its own streams, fixed by the seed, the sample
// number and the quantity drawn alone, so a sample gets the same values bit for bit whatever
// the number of threads or processes and whatever the number of samples of the study. The
// generator and the distributions are written out here: the standard library's distributions
// differ between implementations.
namespace qx {

// splitmix64 from a hash of (seed, sample number, slot). Slot 0 draws the fire room, slot
// k + 1 the parameter of StudyParameterIndex k.
class TSampleStream {
 public:
  TSampleStream(std::uint64_t seed, std::uint64_t sample, std::uint64_t slot);
  std::uint64_t Next();
  double Open01();  // uniform in (0, 1), 53 random bits

 private:
  std::uint64_t FState;
};

// One value of the distribution from one draw of the stream: inverse distribution functions
// throughout (a normal or log-normal cut to Min..Max is inverted within the cut), the result
// kept within Min..Max against rounding.
double DrawValue(const TDistribution& dist, TSampleStream& stream);

// The standard normal distribution function and its inverse (double precision).
double NormalCdf(double x);
double NormalQuantile(double p);  // 0 < p < 1

struct TSampleDraw {
  int FireRoom = 0;            // index into the fire-room list
  std::vector<double> Values;  // one per setup.Parameters, in that order
};

// The values of sample `number` (1 to setup.Samples) with `fireRooms` from StudyFireRooms.
TSampleDraw DrawSample(const TStudySetup& setup, const std::vector<TFireRoomWeight>& fireRooms, int number);

}  // namespace qx

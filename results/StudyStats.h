#pragma once

#include <QByteArray>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "results/Study.h"

// The statistics of a study per place. Percentiles follow the nearest-rank rule over the done
// samples, a place not blocked counting as later than any time; their confidence intervals are
// the distribution-free ones of order statistics.
namespace qx {

inline constexpr double kStudyConfidence = 0.95;
inline constexpr std::array<int, 3> kStudyPercents = {5, 50, 95};

// The rank (1 to n) of the p-th percentile of n values by the nearest-rank rule: ceil(p n / 100).
int NearestRank(int percent, int n);

// Ranks l < u of the order statistics with P(X(l) <= x_q <= X(u)) >= confidence for the
// q-quantile x_q of any continuous distribution, each side taking at most (1 - confidence) / 2:
// l the largest with P(B <= l - 1) <= (1 - confidence) / 2 and u the smallest with
// P(B <= u - 1) >= (1 + confidence) / 2, B ~ Binomial(n, q). 0 for a side that n samples cannot
// give.
struct TRankInterval {
  int Low = 0, High = 0;
};
TRankInterval QuantileConfidenceRanks(double q, int n, double confidence = kStudyConfidence);
// The fewest samples whose interval for the q-quantile has its lower (`low`) or upper side.
int SamplesForConfidenceRank(double q, bool low, double confidence = kStudyConfidence);

struct TStudyPercentile {
  int Percent = 0;
  int Rank = 0;                // 0: no done sample
  std::optional<double> Time;  // nothing: not reached (or no rank)
  TRankInterval Ranks;         // of the confidence interval
  std::optional<double> Low, High;
};

struct TStudyPlaceSummary {
  TStudyPlace Place;
  int Samples = 0;  // done samples
  int Blocked = 0;  // of them, where the place was blocked within the modelled time
  double BlockedFraction() const { return Samples > 0 ? double(Blocked) / Samples : 0; }
  std::array<TStudyPercentile, kStudyPercents.size()> Percentiles;
  int BlockedBeforeEvacuation = 0;  // blocked earlier than the evacuation time, when one is given
};

// The times of one place over the done samples, ascending, not reached (nothing) last; what a
// distribution chart of the place shows.
std::vector<std::optional<double>> SortedPlaceTimes(const std::vector<TStudySampleResult>& samples,
                                                    int place);

// One summary per place of `places`, from the done samples.
std::vector<TStudyPlaceSummary> SummarisePlaces(const std::vector<TStudyPlace>& places,
                                                const std::vector<TStudySampleResult>& samples,
                                                std::optional<double> evacuationTime = std::nullopt);

// The per-place table, shared by the window and the CSV file; the evacuation column only when
// a time is given.
QStringList StudyPlacesHeader(std::optional<double> evacuationTime);
QStringList StudyPlacesCells(const TStudyPlaceSummary& row, std::optional<double> evacuationTime);
// The table as a UTF-8 CSV file with a byte-order mark.
QByteArray StudyPlacesCsv(const std::vector<TStudyPlaceSummary>& rows, std::optional<double> evacuationTime);

}  // namespace qx

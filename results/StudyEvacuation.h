#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "evac/EvacInput.h"
#include "evac/EvacResult.h"
#include "plan/RunPreparation.h"
#include "results/StudyFile.h"

namespace qx {

class TGraphicQX;
struct TEngineResult;

// The evacuation a study checks in every sample: none for a project without people, else the
// evacuation's input or the first reason it cannot be computed (PrepareEvacuation).
using TStudyEvacPreparation = std::variant<std::optional<TEvacInput>, TRunProblem>;
TStudyEvacPreparation PrepareStudyEvacuation(TGraphicQX& plan);

// What the check of one sample found.
struct TStudyEvacOutcome {
  bool Ok = true;                // every room with people evacuated in time
  long long PeopleFailed = 0;    // the people of the rooms that are not
  std::vector<int> RoomsFailed;  // those rooms, plan room indices ascending
  bool operator==(const TStudyEvacOutcome&) const = default;
};

// A room with people in the project, whose failure the study counts.
struct TStudyEvacRoom {
  int Room = 0;  // plan room index
  QString Name;
  bool operator==(const TStudyEvacRoom&) const = default;
};

// The rooms' people of a sample: the project's multiplied by `factor`, rounded half to even,
// kept within the allowed range.
int ScaledPeople(int people, double factor);

// The evacuation of a study: the project's input and which values the samples vary. The routes
// do not depend on a fire; when neither the people factor nor the person area is varied the
// flows are computed once (with no start delay, which only shifts every time) and each sample
// only adds its start delay before the check.
class TStudyEvacuation {
 public:
  TStudyEvacuation(const TStudySetup& setup, TEvacInput project);

  const std::vector<TStudyEvacRoom>& Rooms() const { return FRooms; }
  // The most people a sample can fail: every room at the largest factor its distribution gives.
  long long MostPeople() const { return FMostPeople; }
  // The sample's evacuation input: `values` as TSampleDraw::Values.
  TEvacInput SampleInput(const std::vector<double>& values) const;
  // Checks the sample's evacuation against the blocking times of its run.
  TStudyEvacOutcome Check(const std::vector<double>& values, const TEngineResult& run) const;

 private:
  double Value(int at, double project, const std::vector<double>& values) const;

  TEvacInput FProject;
  int FFactorAt = -1, FDelayAt = -1, FAreaAt = -1;  // index into the setup's Parameters
  std::optional<TEvacResult> FFlows;                // with StartDelay 0, when computed once
  std::vector<TStudyEvacRoom> FRooms;
  long long FMostPeople = 0;
};

// The exact (Clopper–Pearson) interval of a probability from k events in n trials: the lower
// end the p at which P(X >= k) = (1 - confidence) / 2 (0 when k = 0), the upper end the p at
// which P(X <= k) = (1 - confidence) / 2 (1 when k = n), X ~ Binomial(n, p); by bisection to
// 1e-12. n = 0 gives [0, 1].
struct TProbabilityInterval {
  double Low = 0, High = 1;
};
TProbabilityInterval ClopperPearsonInterval(int k, int n, double confidence);

struct TStudyEvacRoomSummary {
  TStudyEvacRoom Room;
  int Failed = 0;
  std::optional<double> Probability;  // none without a sample that ran
};

// The failure of the evacuation over the samples that ran.
struct TStudyEvacSummary {
  int Samples = 0;  // that ran
  int Failed = 0;
  std::optional<double> Probability;  // Failed / Samples; none without a sample
  TProbabilityInterval Interval;
  std::vector<TStudyEvacRoomSummary> Rooms;  // as `rooms`
};

struct TStudySampleResult;
TStudyEvacSummary SummariseEvacuation(const std::vector<TStudyEvacRoom>& rooms,
                                      const std::vector<TStudySampleResult>& samples);

}  // namespace qx

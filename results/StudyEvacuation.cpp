/*
 * Turns a sample's drawn values into an evacuation, checks it against the blocking times of that
 * sample's fire run, and counts the failures over all samples into a probability with its
 * interval. PrepareStudyEvacuation gives the project's input, a TStudyEvacuation is built on it,
 * Check yields one outcome per call, and SummariseEvacuation adds the outcomes up. The constructor
 * looks up where the three evacuation parameters stand in the setup, so the values handed in later
 * must keep the order of the setup's Parameters.
 */
#include "results/StudyEvacuation.h"

#include <algorithm>
#include <cmath>

#include "common/Rounding.h"
#include "engine/EngineResult.h"
#include "evac/EvacCheck.h"
#include "evac/EvacPreparation.h"
#include "plan/GraphicQX.h"
#include "results/Study.h"
#include "results/StudyStats.h"

namespace qx {

namespace {

// Where parameter `name` stands in the setup's Parameters; -1 when it is not varied.
int ParameterAt(const TStudySetup& setup, const char* name) {
  const int index = StudyParameterIndex(QString::fromLatin1(name));
  for (std::size_t i = 0; i < setup.Parameters.size(); ++i)
    if (setup.Parameters[i].Index == index) return int(i);
  return -1;
}

// Max is the upper cut of every kind but fixed, so it bounds the draws of a normal or log-normal
// too.
double LargestValue(const TDistribution& d) { return d.Kind == TDistribution::dkFixed ? d.Value : d.Max; }

// The terms of Binomial(n, p), 0 < p < 1, from k on up (`upward`) or down to the end, each from
// the one before; they fall off away from the middle, so the sum stops once they no longer
// count.
double TermsFrom(int k, int n, double p, bool upward) {
  const double logP = std::log(p), logQ = std::log1p(-p);
  // The first term is built from logarithms, since n! leaves the range of a double beyond n = 170.
  double term = std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) + k * logP +
                         (n - k) * logQ);
  double sum = 0;
  for (int m = k; m >= 0 && m <= n; m += upward ? 1 : -1) {
    sum += term;
    // Ratio of the next term to this one: for n = 10, p = 0.5, going up from m = 5 it is 5/6. At
    // the last m it is 0.
    const double ratio =
        upward ? (n - m) / (m + 1.0) * std::exp(logP - logQ) : m / (n - m + 1.0) * std::exp(logQ - logP);
    term *= ratio;
    // The rest is below term / (1 - ratio): the ratios only shrink from here.
    if (ratio < 1 && term <= sum * 1e-17 * (1 - ratio)) break;
  }
  return sum;
}

// P(X >= k) (`upward`) or P(X <= k) for X ~ Binomial(n, p), 0 < p < 1; a tail that holds the
// middle as one minus the other side.
double BinomialTail(int k, int n, double p, bool upward) {
  const double middle = (n + 1) * p;
  double tail = 0;
  // k = 0 and k = n are answered directly, as k - 1 or k + 1 would leave 0..n. With n = 10, p =
  // 0.5 the middle is 5.5: P(X >= 8) is summed as 56/1024, P(X >= 3) is 1 - P(X <= 2), about
  // 0.945.
  if (upward)
    tail = k == 0 ? 1 : k >= middle ? TermsFrom(k, n, p, true) : 1 - TermsFrom(k - 1, n, p, false);
  else
    tail = k == n ? 1 : k <= middle ? TermsFrom(k, n, p, false) : 1 - TermsFrom(k + 1, n, p, true);
  return std::clamp(tail, 0.0, 1.0);
}

// The p of (0, 1) at which `tail` (monotonic in p) equals `target`, to 1e-12.
template <class Tail>
double Bisect(double target, bool increasing, const Tail& tail) {
  double lo = 0, hi = 1;
  // Takes 40 halvings; mid stays strictly inside (0, 1), so the logarithms in TermsFrom remain
  // finite.
  while (hi - lo > 1e-12) {
    const double mid = (lo + hi) / 2;
    if ((tail(mid) < target) == increasing)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace

TStudyEvacPreparation PrepareStudyEvacuation(TGraphicQX& plan) {
  // Tested before PrepareEvacuation, so a project without people gets no evacuation instead of a
  // problem it need not solve.
  const bool anyPeople =
      std::any_of(plan.Rooms.begin(), plan.Rooms.end(), [](const auto& room) { return room->People > 0; });
  if (!anyPeople) return std::optional<TEvacInput>();
  TEvacPreparation prepared = PrepareEvacuation(plan);
  if (auto* problem = std::get_if<TRunProblem>(&prepared)) return *problem;
  return std::optional<TEvacInput>(std::move(std::get<TEvacInput>(prepared)));
}

int ScaledPeople(int people, double factor) {
  // The cap is applied while the product is still a double, so a large factor cannot overflow the
  // int. Below the cap, 5 people at 1.5 give 7.5 and so 8, 3 give 4.5 and so 4.
  const double scaled = std::min(double(people) * factor, double(kMaxRoomPeople));
  return std::clamp(RoundHalfEven(scaled), 0, kMaxRoomPeople);
}

TStudyEvacuation::TStudyEvacuation(const TStudySetup& setup, TEvacInput project)
    : FProject(std::move(project)),
      FFactorAt(ParameterAt(setup, "evac.PeopleFactor")),
      FDelayAt(ParameterAt(setup, "evac.StartDelay")),
      FAreaAt(ParameterAt(setup, "evac.PersonArea")) {
  const double mostFactor =
      FFactorAt >= 0 ? LargestValue(setup.Parameters[std::size_t(FFactorAt)].Dist) : 1.0;
  for (std::size_t r = 0; r < FProject.Rooms.size(); ++r) {
    const TEvacRoomInput& room = FProject.Rooms[r];
    if (room.People <= 0) continue;
    FRooms.push_back({int(r), room.Name});
    FMostPeople += ScaledPeople(room.People, mostFactor);
  }
  // A parameter listed with a fixed distribution counts as varied too, since its value may differ
  // from the project's.
  if (FFactorAt < 0 && FAreaAt < 0) {
    TEvacInput undelayed = FProject;
    undelayed.Params.StartDelay = 0;
    FFlows = ComputeEvacuation(undelayed);
  }
}

double TStudyEvacuation::Value(int at, double project, const std::vector<double>& values) const {
  return at >= 0 ? values[std::size_t(at)] : project;
}

TEvacInput TStudyEvacuation::SampleInput(const std::vector<double>& values) const {
  TEvacInput input = FProject;
  input.Params.StartDelay = Value(FDelayAt, FProject.Params.StartDelay, values);
  input.Params.PersonArea = Value(FAreaAt, FProject.Params.PersonArea, values);
  // Scales the project's count in a fresh copy, so factors of different samples never multiply up.
  if (FFactorAt >= 0)
    for (TEvacRoomInput& room : input.Rooms)
      room.People = ScaledPeople(room.People, values[std::size_t(FFactorAt)]);
  return input;
}

TStudyEvacOutcome TStudyEvacuation::Check(const std::vector<double>& values, const TEngineResult& run) const {
  const TEvacBlocking blocking = BlockingOfRun(run.Summary(), run.ModelParams);
  TEvacCheck check;
  // Works on a copy: FFlows keeps its zero delay for the next sample.
  if (FFlows) {
    // Only the start delay differs from the project: it moves every time a room is left.
    TEvacResult result = *FFlows;
    const double delay = Value(FDelayAt, FProject.Params.StartDelay, values);
    for (TEvacRoomResult& room : result.Rooms)
      for (TEvacPass& pass : room.Passes) pass.LeaveTime = delay + pass.LeaveTime;
    check = CheckEvacuation(result, FProject, blocking);
  } else {
    const TEvacInput input = SampleInput(values);
    check = CheckEvacuation(ComputeEvacuation(input), input, blocking);
  }
  TStudyEvacOutcome outcome;
  outcome.Ok = check.Ensured;
  outcome.PeopleFailed = check.PeopleNotEnsured;
  // Keeps the order of check.Rooms; SummariseEvacuation searches this list by bisection, so it has
  // to be ascending.
  for (const TEvacRoomCheck& room : check.Rooms)
    if (room.Verdict != TEvacVerdict::Ok) outcome.RoomsFailed.push_back(room.Room);
  return outcome;
}

TProbabilityInterval ClopperPearsonInterval(int k, int n, double confidence) {
  // Each side gets half of what the confidence leaves over: 0.025 at 0.95. For k = 0, n = 10 Low
  // then stays 0 and High solves (1 - p)^10 = 0.025, about 0.31.
  const double tail = (1 - confidence) / 2;
  TProbabilityInterval interval;
  if (n <= 0) return interval;
  if (k > 0) interval.Low = Bisect(tail, true, [&](double p) { return BinomialTail(k, n, p, true); });
  if (k < n) interval.High = Bisect(tail, false, [&](double p) { return BinomialTail(k, n, p, false); });
  return interval;
}

TStudyEvacSummary SummariseEvacuation(const std::vector<TStudyEvacRoom>& rooms,
                                      const std::vector<TStudySampleResult>& samples) {
  TStudyEvacSummary summary;
  for (const TStudyEvacRoom& room : rooms) summary.Rooms.push_back({room, 0, std::nullopt});
  for (const TStudySampleResult& s : samples) {
    // A sample that failed to run or has no evacuation counts neither as failed nor in the
    // denominator.
    if (!s.Ok() || !s.Evac) continue;
    ++summary.Samples;
    if (!s.Evac->Ok) ++summary.Failed;
    for (TStudyEvacRoomSummary& room : summary.Rooms)
      if (std::binary_search(s.Evac->RoomsFailed.begin(), s.Evac->RoomsFailed.end(), room.Room.Room))
        ++room.Failed;
  }
  if (summary.Samples > 0) {
    summary.Probability = double(summary.Failed) / summary.Samples;
    for (TStudyEvacRoomSummary& room : summary.Rooms)
      room.Probability = double(room.Failed) / summary.Samples;
  }
  // Also right without samples: the interval is then [0, 1] while the probabilities stay empty.
  summary.Interval = ClopperPearsonInterval(summary.Failed, summary.Samples, kStudyConfidence);
  return summary;
}

}  // namespace qx

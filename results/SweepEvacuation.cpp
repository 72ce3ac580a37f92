/*
 * Checks the evacuation of the project's people against the blocking times of each finished fire
 * and picks the worst fire. SweepEvacuationOf obtains the routes once from the plan;
 * SweepEvacuation then repeats only the check per scenario, reducing each to an outcome and
 * ranking it with Worse. The text functions turn outcomes into the wording shown to the user.
 */
#include "results/SweepEvacuation.h"

#include <tuple>

#include "evac/EvacCheck.h"
#include "evac/EvacTable.h"
#include "plan/GraphicQX.h"
#include "results/EvacReport.h"

namespace qx {

namespace {

TSweepEvacOutcome Outcome(const TSweepScenario& s, const TEvacCheck& check) {
  TSweepEvacOutcome outcome{
      s.FireRoom, s.FireRoomName, check.Ensured, check.RoomsNotEnsured, check.PeopleNotEnsured, std::nullopt};
  // Rooms without a margin are passed over, so MinMargin stays empty if no room has one. It may be
  // negative, and the smallest value wins.
  for (const TEvacRoomCheck& room : check.Rooms)
    if (room.Margin && (!outcome.MinMargin || *room.Margin < *outcome.MinMargin))
      outcome.MinMargin = room.Margin;
  return outcome;
}

// True when `a` is the worse fire for the evacuation.
bool Worse(const TSweepEvacOutcome& a, const TSweepEvacOutcome& b) {
  // People outweigh margin: 10 people not ensured with a margin of -5 s is worse than 3 people
  // with -60 s.
  if (a.PeopleNotEnsured != b.PeopleNotEnsured) return a.PeopleNotEnsured > b.PeopleNotEnsured;
  if (a.MinMargin.has_value() != b.MinMargin.has_value()) return a.MinMargin.has_value();
  // Past the line above both margins are present or both absent, so testing one makes it right to
  // read the other.
  if (a.MinMargin && *a.MinMargin != *b.MinMargin) return *a.MinMargin < *b.MinMargin;
  return a.FireRoom < b.FireRoom;
}

}  // namespace

const TSweepEvacOutcome* TSweepEvacuation::Of(int fireRoom) const {
  for (const std::optional<TSweepEvacOutcome>& outcome : Scenarios)
    if (outcome && outcome->FireRoom == fireRoom) return &*outcome;
  return nullptr;
}

TSweepEvacuation SweepEvacuation(const TSweepResult& sweep, const TReportEvacuation& evacuation,
                                 const TModelParams& params) {
  TSweepEvacuation result;
  result.Scenarios.reserve(sweep.Scenarios.size());
  for (const TSweepScenario& s : sweep.Scenarios) {
    // The slot is added before the state is tested, so that indices stay in step with the sweep's
    // scenarios even where one did not finish.
    std::optional<TSweepEvacOutcome>& outcome = result.Scenarios.emplace_back();
    if (s.State != TSweepScenario::ssDone) continue;
    // Input is dereferenced without a test here; the caller must pass an evacuation that has it,
    // as SweepEvacuationOf does.
    outcome = Outcome(s, CheckEvacuation(evacuation.Result, *evacuation.Input, BlockingOfRun(s.Run, params)));
    if (!result.Worst || Worse(*outcome, *result.Worst)) result.Worst = outcome;
  }
  return result;
}

TSweepEvacSummary SweepEvacuationOf(TGraphicQX& plan, const TSweepResult& sweep) {
  TSweepEvacSummary summary;
  const std::optional<TReportEvacuation> routes = ReportEvacuationOf(plan);
  // Without routes both the checks and the note stay empty; otherwise exactly one branch below
  // applies, depending on whether the routes have an input.
  if (!routes) return summary;
  if (routes->Input)
    summary.Checks = SweepEvacuation(sweep, *routes, plan.ModelParams);
  else
    summary.Note = routes->Problem;
  return summary;
}

QString SweepEvacMarginText(const std::optional<double>& margin) {
  return margin ? EvacTimeText(*margin) + QStringLiteral(" с") : QStringLiteral("-");
}

QString SweepEvacWorstText(const TSweepEvacOutcome& worst) {
  // Rooms are indexed from 0 inside and shown from 1.
  return QStringLiteral(
             "Худший пожар для эвакуации: помещение %1 \"%2\", людей под угрозой %3, наименьший запас %4")
      .arg(worst.FireRoom + 1)
      .arg(worst.FireRoomName)
      .arg(worst.PeopleNotEnsured)
      .arg(SweepEvacMarginText(worst.MinMargin));
}

QString SweepEvacVerdictText(const TSweepEvacOutcome& outcome) {
  return outcome.Ensured ? QStringLiteral("обеспечена")
                         : QStringLiteral("не обеспечена: %1 чел.").arg(outcome.PeopleNotEnsured);
}

}  // namespace qx

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/ModelParams.h"
#include "results/Sweep.h"

namespace qx {

class TGraphicQX;
struct TReportEvacuation;

// The evacuation of the project's people checked against one finished scenario's blocking
// times (CheckEvacuation with BlockingOfRun of its run).
struct TSweepEvacOutcome {
  int FireRoom = 0;  // plan room index
  QString FireRoomName;
  bool Ensured = true;
  int RoomsNotEnsured = 0;
  long long PeopleNotEnsured = 0;
  std::optional<double> MinMargin;  // s, the least margin of the rooms with people; none: no room has one
};

// The evacuation in every scenario of a sweep. The routes are the project's and do not depend
// on the fire, so they are computed once and only the check is made per scenario.
struct TSweepEvacuation {
  std::vector<std::optional<TSweepEvacOutcome>> Scenarios;  // as TSweepResult::Scenarios; none: not done
  // The worst fire for the evacuation: the most people not ensured, then the least margin (none
  // counts as the largest), then the lower room number; none when no scenario finished.
  std::optional<TSweepEvacOutcome> Worst;
  // The outcome of the fire in plan room `fireRoom`; null when that scenario did not finish.
  const TSweepEvacOutcome* Of(int fireRoom) const;
};

// `evacuation` holds the routes (ReportEvacuationOf without a problem); `params` are the
// project's calculation parameters the scenarios ran with.
TSweepEvacuation SweepEvacuation(const TSweepResult& sweep, const TReportEvacuation& evacuation,
                                 const TModelParams& params);

// What a sweep's window says of the evacuation: the checks of a project with people, or why
// their evacuation cannot be computed (the sweep stands without it); neither for a project
// without people.
struct TSweepEvacSummary {
  std::optional<TSweepEvacuation> Checks;
  QString Note;
};

// The sweep of `plan` (its document as the sweep ran it) with its people's evacuation.
TSweepEvacSummary SweepEvacuationOf(TGraphicQX& plan, const TSweepResult& sweep);

// "Худший пожар для эвакуации: помещение N "…", людей под угрозой M, наименьший запас X с"
QString SweepEvacWorstText(const TSweepEvacOutcome& worst);
// A scenario's evacuation in one cell: "обеспечена" or "не обеспечена: N чел."
QString SweepEvacVerdictText(const TSweepEvacOutcome& outcome);
// The least margin as the evacuation's tables give times ("12.50 с"), or "-" when there is none.
QString SweepEvacMarginText(const std::optional<double>& margin);

}  // namespace qx

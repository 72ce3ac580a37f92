#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "evac/EvacCheck.h"
#include "evac/EvacInput.h"
#include "evac/EvacResult.h"
#include "results/ReportProgress.h"
#include "results/ReportSources.h"
#include "results/RtfStream.h"

namespace qx {

class TEngineResult;
class TGraphicQX;

// The evacuation of a report's project: the routes and times of the plan's people, or the
// problem that keeps them from being computed. The routes do not depend on the fire; the
// section checks them against the report's own run.
struct TReportEvacuation {
  std::optional<TEvacInput> Input;  // none: Problem says why
  TEvacResult Result;               // of Input
  QString Problem;
};

// None when no room of the plan has people: the report then has no evacuation section.
std::optional<TReportEvacuation> ReportEvacuationOf(TGraphicQX& plan);

// What the run says about the rooms for the check. A run stopped before its model time says
// nothing past the moment it reached, so that moment stands for the model time.
TEvacBlocking BlockingOfReportRun(const TEngineResult& run);

// The section "Расчет времени эвакуации": the parameters, the rooms' table, the segments of every
// route, the storeys the routes pass with the routes drawn (when `routes` is given; each picture
// counted in `progress`) and the verdict line. When the evacuation cannot be computed, the heading
// and the problem's text.
void WriteEvacuationSection(const TReportEvacuation& evacuation, const TEngineResult& run, RtfStream& stream,
                            IRoutePictures* routes, TReportProgressCount& progress);

// The lines of a storey's picture: every route's stretch on the floor, coloured by its verdict,
// with an arrow at the exit.
std::vector<TPlanPolyline> EvacRouteLines(const TEvacInput& input, const TEvacResult& result,
                                          const TEvacCheck& check, int floor);

// A route's colour: ensured green, not ensured red, not determined amber.
QColor EvacVerdictColour(TEvacVerdict verdict);

}  // namespace qx

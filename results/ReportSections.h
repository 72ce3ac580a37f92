#pragma once

#include "results/ReportProgress.h"
#include "results/ReportSources.h"
#include "results/RtfStream.h"
#include "settings/SettingsRecords.h"

// Sections shared by the RTF report and the XML result report.
namespace qx {

class TEngineResult;

// The table of blocking times of the listed result sets, in seconds or minutes.
void WriteResultTable(const TEngineResult& result, RtfStream& stream, bool includeRooms,
                      bool includeCalcPoints, TTbUnits tbUnits);

// Chart pictures of the sets in the report (or of all of them in one chart per quantity).
// The progress, when given, learns the number of pictures first and then each one drawn;
// a cancel (EReportCancelled) leaves a partial stream that the caller discards.
void WriteChartSections(bool showCharts, bool showAvgCharts, bool allInOne, RtfStream& stream,
                        const TEngineResult& result, bool includeRooms, IChartPictures& charts,
                        TReportProgressCount* progress = nullptr);

}  // namespace qx

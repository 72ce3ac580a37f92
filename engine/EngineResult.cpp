#include "engine/EngineResult.h"

#include <algorithm>

#include "common/Rounding.h"

namespace qx {

namespace {

int EntryToShow(double latestCritical, double step, int StepsInPoint, int ResultPoints,
                const THistoryExtent& history, bool MulFivePercent) {
  if (!history.Kept) return 0;
  double x = latestCritical / step / StepsInPoint;
  if (MulFivePercent) x = x * 1.05;
  const int k = RoundHalfEven(x);
  const int shown = (k == 0 || k > ResultPoints) ? ResultPoints : k;
  if (!history.StoppedEarly || StepsInPoint <= 0) return shown;
  // Past the last complete interval an entry holds an undivided partial sum and the rest are
  // zero: drawn, they would read as a spike and a collapse that never happened.
  const int complete = (history.LastSampledStep + 1) / StepsInPoint + 1;
  return std::max(1, std::min(shown, complete));
}

}  // namespace

int HistoryEntryToShow(const TRoomData& record, double step, int StepsInPoint, int ResultPoints,
                       const THistoryExtent& history, bool MulFivePercent) {
  return EntryToShow(record.t_OFP_max, step, StepsInPoint, ResultPoints, history, MulFivePercent);
}

int TEngineResult::RoomDataCount() const { return CountRecords(Room); }

void TEngineResult::ClearRoomInReport() { ClearInReport(Room); }

int TEngineResult::Get_step_ofp_max(int RoomIdx, int CpIdx, bool MulFivePercent) const {
  return HistoryEntryToShow(Room.at(static_cast<std::size_t>(RoomIdx))->GetItem(CpIdx), ModelParams.step,
                            StepsInPoint, ResultPoints, History, MulFivePercent);
}

int TEngineResult::WholeRunEntries() const {
  // Every entry up to that of Tmodel itself; after a stop, no further than the complete ones.
  return EntryToShow(0, ModelParams.step, StepsInPoint, ResultPoints + 1, History, false);
}

TRunSummary TEngineResult::Summary() const {
  TRunSummary run;
  run.ok = ok();
  run.error = Error;
  run.Currstep = Currstep;
  run.steps = steps;
  run.StepsInPoint = StepsInPoint;
  run.ResultPoints = ResultPoints;
  run.PpS = PpS;
  run.Rooms = RoomTimesOf(Room);
  return run;
}

}  // namespace qx

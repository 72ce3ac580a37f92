#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ModelParams.h"
#include "engine/Proem.h"
#include "engine/Room.h"
#include "engine/RunSummary.h"

namespace qx {

// How far the histories of a run reach: whether it kept them at all, whether it ended before
// its last step, and the last step added into them.
struct THistoryExtent {
  bool Kept = true;
  bool StoppedEarly = false;
  int LastSampledStep = 0;
};

// The history entry up to which a record is worth showing (TZoneMath::Get_step_ofp_max): the
// entry of its latest critical moment, 5 % later when asked, the whole history when nothing
// became critical; after a run that stopped early no further than the last complete entry.
int HistoryEntryToShow(const TRoomData& record, double step, int StepsInPoint, int ResultPoints,
                       const THistoryExtent& history, bool MulFivePercent);

// What one run leaves: its rooms with every record's blocking times and histories, the opening
// matrix, the parameters as the run used them (Ro0 and L_pred worked out), the counters, and the
// message of the failure that ended it. The viewer, the reports, the charts and the command line
// read it; the fields keep the engine's names. A run that fails part way keeps what it computed.
class TEngineResult {
 public:
  TModelParams ModelParams;
  QString GorNagruzkaLiteratura;
  TCalcConstants CalcConstants;
  double Tau = 0;
  int Currstep = 0;
  int ResultPoints = 0;
  int StepsInPoint = 0;
  int steps = 0;
  int ochag_room = 0;
  std::vector<std::unique_ptr<TRoom>> Room;
  TArrayOfArrayOfProems Proems;
  int PpS = 100;
  std::uint32_t StartTickCount = 0;
  std::uint32_t EndTickCount = 0;
  THistoryExtent History;
  QString Error;  // the failure that ended the run; empty when it ran to its end or was stopped

  bool ok() const { return Error.isEmpty(); }
  int RoomCount() const { return static_cast<int>(Room.size()); }
  int RoomDataCount() const;
  void ClearRoomInReport();
  int Get_step_ofp_max(int RoomIdx, int CpIdx, bool MulFivePercent) const;
  // The number of history entries that show the whole run, from 0 to Tmodel; after a run that
  // stopped early, up to its last complete entry (HistoryEntryToShow).
  int WholeRunEntries() const;
  // The counters and blocking times, kept when the histories go.
  TRunSummary Summary() const;
};

}  // namespace qx

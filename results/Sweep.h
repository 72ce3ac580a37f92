#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/RunSummary.h"

namespace qx {

class ICalcProgress;
class TSweepInput;

// One fire location of a sweep.
struct TSweepScenario {
  enum TState { ssNotRun, ssDone, ssFailed };
  int FireRoom = 0;  // plan room index
  QString FireRoomName;
  TState State = ssNotRun;
  // Failed: the engine's message (Run.error) or the plan check's refusal; the blocking
  // times computed before a fault stay in Run but count for nothing.
  QString Error;
  TRunSummary Run;
};

// A room at its working height or one of its calculation points: what the sweep's tables list.
struct TSweepPlace {
  int Room = 0;   // plan room index
  int CpIdx = 0;  // 0 the room, k >= 1 its calculation point k - 1
  QString Name;   // the record's full name
};

struct TSweepResult {
  std::vector<TSweepScenario> Scenarios;  // in the order of the candidates
  bool Stopped = false;                   // asked to stop before every scenario had started
  int Tmodel = 0;                         // s; a blocking time equal to it was not reached
  int FailedCount() const;
  int NotRunCount() const;
  // The blocking times of the fire in plan room `fireRoom` (Rooms[room][CpIdx]); null when the
  // sweep has no such scenario or it did not finish.
  const TRunSummary* FinishedRun(int fireRoom) const;
  // Every place in room and CpIdx order, as the finished scenarios list them; empty when none
  // finished.
  std::vector<TSweepPlace> Places() const;
};

// How far a sweep is, for a progress display.
struct TSweepStatus {
  int Total = 0;
  int Finished = 0;  // done or failed
  int Failed = 0;
  std::vector<int> Running;  // scenario indices under way, ascending
  double Fraction = 0;       // of the whole work, counting the steps of the scenarios under way
  std::uint32_t ElapsedMs = 0;
  // Estimated milliseconds left; 0 until something has been measured.
  std::uint32_t RemainingMs() const;
};

// The sweep's display and stop request. Called only on the thread that called RunSweep:
// about four times a second and once more at the end.
class ISweepProgress {
 public:
  virtual ~ISweepProgress() = default;
  virtual void Update(const TSweepStatus& status) = 0;
  // True: no further scenario starts; the ones under way finish and are kept.
  virtual bool ShouldStop() = 0;
};

// Worker threads for `jobs` <= 0: one per processor core.
int DefaultSweepJobs();

// The scenario `index` of the input on an engine of its own, as RunSweep computes it; `steps`
// follows the engine's progress.
TSweepScenario RunSweepScenario(const TSweepInput& input, int index, ICalcProgress* steps = nullptr);

// A sweep continued from an earlier one of the same input: its finished scenarios (done or
// failed) are kept and not computed again; `finished` gets each scenario computed as it is
// done, on the worker that computed it, one at a time.
struct TSweepContinuation {
  const TSweepResult* Earlier = nullptr;
  std::function<void(int index, const TSweepScenario& scenario)> Finished;
};

// Runs every scenario of the input, each on its own engine, on `jobs` worker threads. The
// result does not depend on the number of threads: every scenario is the calculation its
// fire room gives alone. Only the blocking times are kept, not the histories.
TSweepResult RunSweep(const TSweepInput& input, int jobs, ISweepProgress* progress = nullptr,
                      const TSweepContinuation& continuation = {});

}  // namespace qx

#include "results/Sweep.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/CalcProgress.h"
#include "engine/EngineRun.h"
#include "results/ProgressPool.h"
#include "results/SweepInput.h"

namespace qx {

int TSweepResult::FailedCount() const {
  return int(std::count_if(Scenarios.begin(), Scenarios.end(),
                           [](const TSweepScenario& s) { return s.State == TSweepScenario::ssFailed; }));
}

int TSweepResult::NotRunCount() const {
  return int(std::count_if(Scenarios.begin(), Scenarios.end(),
                           [](const TSweepScenario& s) { return s.State == TSweepScenario::ssNotRun; }));
}

const TRunSummary* TSweepResult::FinishedRun(int fireRoom) const {
  for (const TSweepScenario& s : Scenarios)
    if (s.FireRoom == fireRoom && s.State == TSweepScenario::ssDone) return &s.Run;
  return nullptr;
}

std::vector<TSweepPlace> TSweepResult::Places() const {
  std::vector<TSweepPlace> places;
  for (const TSweepScenario& s : Scenarios) {
    if (s.State != TSweepScenario::ssDone) continue;
    for (std::size_t r = 0; r < s.Run.Rooms.size(); ++r)
      for (std::size_t k = 0; k < s.Run.Rooms[r].size(); ++k)
        places.push_back({int(r), int(k), s.Run.Rooms[r][k].FullName});
    break;
  }
  return places;
}

std::uint32_t TSweepStatus::RemainingMs() const {
  if (Fraction <= 0) return 0;
  return std::uint32_t(ElapsedMs * (1 - Fraction) / Fraction);
}

TSweepScenario RunSweepScenario(const TSweepInput& input, int index, ICalcProgress* steps) {
  TSweepScenario s;
  s.FireRoom = input.FireRoom(index);
  s.FireRoomName = input.RoomName(s.FireRoom);
  if (!input.Refusal(index).isEmpty()) {
    s.State = TSweepScenario::ssFailed;
    s.Error = input.Refusal(index);
    return s;
  }
  QString error;
  try {
    const TEngineResult run =
        RunEngine(input.ScenarioInput(index), {.BlockingTimesOnly = true, .Progress = steps});
    s.Run = run.Summary();
    error = run.Error;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
    s.Run.error = error;
  }
  const bool ok = error.isEmpty();
  s.State = ok ? TSweepScenario::ssDone : TSweepScenario::ssFailed;
  s.Error = error;
  return s;
}

int DefaultSweepJobs() { return std::max(1, int(std::thread::hardware_concurrency())); }

TSweepResult RunSweep(const TSweepInput& input, int jobs, ISweepProgress* progress,
                      const TSweepContinuation& continuation) {
  const int total = input.ScenarioCount();
  TSweepResult result;
  result.Tmodel = input.Tmodel();
  result.Scenarios.resize(std::size_t(total));
  std::vector<int> missing;
  for (int i = 0; i < total; ++i) {
    TSweepScenario& s = result.Scenarios[std::size_t(i)];
    if (continuation.Earlier &&
        continuation.Earlier->Scenarios[std::size_t(i)].State != TSweepScenario::ssNotRun) {
      s = continuation.Earlier->Scenarios[std::size_t(i)];
      continue;
    }
    s.FireRoom = input.FireRoom(i);
    s.FireRoomName = input.RoomName(input.FireRoom(i));
    missing.push_back(i);
  }
  std::mutex lock;
  const bool stopped = RunJobsWithProgress(
      int(missing.size()), jobs,
      [&](int job, ICalcProgress& steps) {
        const int index = missing[std::size_t(job)];
        TSweepScenario scenario = RunSweepScenario(input, index, &steps);
        const bool done = scenario.State == TSweepScenario::ssDone;
        std::lock_guard guard(lock);
        if (continuation.Finished) continuation.Finished(index, scenario);
        result.Scenarios[std::size_t(index)] = std::move(scenario);
        return done;
      },
      [&](int job) { return missing[std::size_t(job)]; }, progress);
  result.Stopped = stopped && result.NotRunCount() > 0;
  return result;
}

}  // namespace qx

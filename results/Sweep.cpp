#include "results/Sweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "common/WorkerPool.h"
#include "engine/CalcProgress.h"
#include "engine/RunCapture.h"
#include "engine/ZoneMath.h"
#include "results/SweepInput.h"

namespace qx {

namespace {

// Where the scenario of one worker stands; the coordinating thread reads it without a lock.
class TWorkerSteps : public ICalcProgress {
 public:
  std::atomic<int> maximum{0};
  std::atomic<int> position{0};

  void SetMaximum(int value) override { maximum = value; }
  bool ShouldStop() override { return false; }
  void SetStep(int value, const QString&, const QString&, const QString&) override { position = value; }
  void SetTimes(const QString&, const QString&, const QString&) override {}
  void ProcessMessages() override {}

  double Fraction() const {
    const int m = maximum.load();
    return m > 0 ? std::min(1.0, double(position.load()) / m) : 0.0;
  }
  void Reset() {
    maximum = 0;
    position = 0;
  }
};

TSweepScenario RunScenario(const TSweepInput& input, int index, TWorkerSteps& steps) {
  TSweepScenario s;
  s.FireRoom = input.FireRoom(index);
  s.FireRoomName = input.RoomName(s.FireRoom);
  if (!input.Refusal(index).isEmpty()) {
    s.State = TSweepScenario::ssFailed;
    s.Error = input.Refusal(index);
    return s;
  }
  TZoneMath engine;
  engine.Progress = &steps;
  QString error;
  try {
    input.FillEngine(index, engine);
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (error.isEmpty()) error = RunCapturingError(engine);
  const bool ok = error.isEmpty();
  engine.Progress = nullptr;
  s.Run = SummariseRun(engine, ok, error);
  s.State = ok ? TSweepScenario::ssDone : TSweepScenario::ssFailed;
  s.Error = error;
  return s;
}

std::uint32_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::uint32_t(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
          .count());
}

}  // namespace

int TSweepResult::FailedCount() const {
  return int(std::count_if(Scenarios.begin(), Scenarios.end(),
                           [](const TSweepScenario& s) { return s.State == TSweepScenario::ssFailed; }));
}

int TSweepResult::NotRunCount() const {
  return int(std::count_if(Scenarios.begin(), Scenarios.end(),
                           [](const TSweepScenario& s) { return s.State == TSweepScenario::ssNotRun; }));
}

std::uint32_t TSweepStatus::RemainingMs() const {
  if (Fraction <= 0) return 0;
  return std::uint32_t(ElapsedMs * (1 - Fraction) / Fraction);
}

int DefaultSweepJobs() { return std::max(1, int(std::thread::hardware_concurrency())); }

TSweepResult RunSweep(const TSweepInput& input, int jobs, ISweepProgress* progress) {
  const int total = input.ScenarioCount();
  TSweepResult result;
  result.Tmodel = input.Tmodel();
  result.Scenarios.resize(std::size_t(total));
  for (int i = 0; i < total; ++i) {
    result.Scenarios[std::size_t(i)].FireRoom = input.FireRoom(i);
    result.Scenarios[std::size_t(i)].FireRoomName = input.RoomName(input.FireRoom(i));
  }
  const int workers = std::min(jobs > 0 ? jobs : DefaultSweepJobs(), std::max(total, 1));

  // What the display reads: the scenario of each worker (-1: none) and the finished count.
  std::mutex lock;
  std::vector<TWorkerSteps> steps(static_cast<std::size_t>(workers));
  std::vector<int> running(std::size_t(workers), -1);
  int finished = 0, failed = 0;
  const auto start = std::chrono::steady_clock::now();
  TWorkerPool pool(workers, total, [&](int index, int w) {
    {
      std::lock_guard guard(lock);
      running[std::size_t(w)] = index;
      steps[std::size_t(w)].Reset();
    }
    TSweepScenario scenario = RunScenario(input, index, steps[std::size_t(w)]);
    std::lock_guard guard(lock);
    if (scenario.State == TSweepScenario::ssFailed) ++failed;
    result.Scenarios[std::size_t(index)] = std::move(scenario);
    running[std::size_t(w)] = -1;
    ++finished;
  });

  // The calling thread keeps the display and passes on the stop request.
  bool stop = false;
  for (bool working = true; working;) {
    working = pool.WaitWhileWorking(std::chrono::milliseconds(250));
    TSweepStatus status;
    status.Total = total;
    {
      std::lock_guard guard(lock);
      status.Finished = finished;
      status.Failed = failed;
      double work = finished;
      for (int w = 0; w < workers; ++w)
        if (running[std::size_t(w)] >= 0) {
          status.Running.push_back(running[std::size_t(w)]);
          work += steps[std::size_t(w)].Fraction();
        }
      std::sort(status.Running.begin(), status.Running.end());
      status.Fraction = total > 0 ? work / total : 1;
    }
    status.ElapsedMs = MillisecondsSince(start);
    if (!progress) continue;
    progress->Update(status);
    if (working && progress->ShouldStop()) {
      pool.Stop();
      stop = true;
    }
  }
  result.Stopped = stop && result.NotRunCount() > 0;
  return result;
}

}  // namespace qx

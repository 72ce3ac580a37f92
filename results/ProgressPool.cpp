#include "results/ProgressPool.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "common/WorkerPool.h"
#include "engine/CalcProgress.h"
#include "results/Sweep.h"

namespace qx {

namespace {

// Where the calculation of one worker stands; the reporting thread reads it without a lock.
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

}  // namespace

bool RunJobsWithProgress(int total, int jobs, const std::function<bool(int, ICalcProgress&)>& run,
                         const std::function<int(int)>& label, ISweepProgress* progress) {
  const int workers = std::min(jobs > 0 ? jobs : DefaultSweepJobs(), std::max(total, 1));
  std::mutex lock;
  std::vector<TWorkerSteps> steps(static_cast<std::size_t>(workers));
  std::vector<int> running(std::size_t(workers), -1);
  int started = 0, finished = 0, failed = 0;
  const auto start = std::chrono::steady_clock::now();
  TWorkerPool pool(workers, total, [&](int job, int w) {
    {
      std::lock_guard guard(lock);
      running[std::size_t(w)] = job;
      steps[std::size_t(w)].Reset();
      ++started;
    }
    const bool ok = run(job, steps[std::size_t(w)]);
    std::lock_guard guard(lock);
    if (!ok) ++failed;
    running[std::size_t(w)] = -1;
    ++finished;
  });

  bool stop = false;
  for (bool working = true; working;) {
    working = pool.WaitWhileWorking(std::chrono::milliseconds(250));
    if (!progress) continue;
    TSweepStatus status;
    status.Total = total;
    {
      std::lock_guard guard(lock);
      status.Finished = finished;
      status.Failed = failed;
      double work = finished;
      for (int w = 0; w < workers; ++w)
        if (running[std::size_t(w)] >= 0) {
          status.Running.push_back(label(running[std::size_t(w)]));
          work += steps[std::size_t(w)].Fraction();
        }
      std::sort(status.Running.begin(), status.Running.end());
      status.Fraction = total > 0 ? work / total : 1;
    }
    status.ElapsedMs = std::uint32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
    progress->Update(status);
    if (working && progress->ShouldStop()) {
      pool.Stop();
      stop = true;
    }
  }
  std::lock_guard guard(lock);
  return stop && started < total;
}

}  // namespace qx

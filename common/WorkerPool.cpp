#include "common/WorkerPool.h"

#include <stdexcept>
#include <system_error>

namespace qx {

ENoThread::ENoThread()
    : std::runtime_error("системе не хватает памяти или потоков: поток расчета не запускается") {}

TWorkerPool::TWorkerPool(int threads, int jobCount, std::function<void(int, int)> run)
    : FJobCount(jobCount), FRun(std::move(run)) {
  std::lock_guard guard(FLock);  // the workers wait until every thread is counted
  for (int w = 0; w < threads; ++w) {
    try {
      FThreads.emplace_back(&TWorkerPool::Work, this, w);
    } catch (const std::system_error&) {  // the system gives no more threads: go on with fewer
      break;
    }
    ++FWorking;
  }
  if (FThreads.empty()) throw ENoThread();
}

TWorkerPool::~TWorkerPool() {
  Stop();
  for (std::thread& thread : FThreads) thread.join();
}

void TWorkerPool::Work(int worker) {
  for (;;) {
    int job;
    {
      std::lock_guard guard(FLock);
      if (FStop || FNext >= FJobCount) break;
      job = FNext++;
    }
    FRun(job, worker);
    {
      std::lock_guard guard(FLock);
      ++FJobsEnded;
    }
    FChanged.notify_all();
  }
  {
    std::lock_guard guard(FLock);
    --FWorking;
  }
  FChanged.notify_all();
}

bool TWorkerPool::WaitWhileWorking(std::chrono::milliseconds timeout) {
  std::unique_lock guard(FLock);
  const int seen = FJobsEnded;
  FChanged.wait_for(guard, timeout, [&] { return FWorking == 0 || FJobsEnded != seen; });
  return FWorking > 0;
}

void TWorkerPool::Stop() {
  std::lock_guard guard(FLock);
  FStop = true;
}

}  // namespace qx

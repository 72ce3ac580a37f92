#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qx {

// The system gave no thread to calculate on: it is out of memory or of threads.
class ENoThread : public std::runtime_error {
 public:
  ENoThread();
};

// Worker threads that take numbered jobs in order while a watching thread waits for them in
// short intervals, keeping a display or asking them to stop.
class TWorkerPool {
 public:
  // run(job, worker) is called once for every job from 0 to jobCount - 1, in that order as
  // workers come free; `worker` (0 to Workers() - 1) names the thread running it. Starts
  // `threads` workers, fewer when the system gives no more; none throws ENoThread.
  TWorkerPool(int threads, int jobCount, std::function<void(int job, int worker)> run);
  // Stops and waits for the jobs under way.
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  int Workers() const { return int(FThreads.size()); }
  // Waits until a job ends or `timeout` passes; false once every worker has ended.
  bool WaitWhileWorking(std::chrono::milliseconds timeout);
  // No further job starts; the ones under way finish.
  void Stop();

 private:
  void Work(int worker);

  const int FJobCount;
  const std::function<void(int, int)> FRun;
  std::mutex FLock;
  std::condition_variable FChanged;
  int FNext = 0;
  int FWorking = 0;
  int FJobsEnded = 0;
  bool FStop = false;
  std::vector<std::thread> FThreads;
};

}  // namespace qx

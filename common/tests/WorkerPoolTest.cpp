#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <vector>

#include "common/WorkerPool.h"

namespace qx {
namespace {

TEST(WorkerPoolTest, EveryJobRunsOnceOnTheWorkersAskedAndOneWorkerKeepsTheOrder) {
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    std::mutex lock;
    std::vector<int> started;
    std::set<int> workers;
    {
      TWorkerPool pool(threads, 20, [&](int job, int worker) {
        std::lock_guard guard(lock);
        started.push_back(job);
        workers.insert(worker);
      });
      EXPECT_EQ(pool.Workers(), threads);
      while (pool.WaitWhileWorking(std::chrono::milliseconds(10))) {
      }
    }
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) expected[std::size_t(i)] = i;
    // Several workers take the jobs in order, but one may be held up between taking its job
    // and getting here: only a single worker's record shows the order.
    if (threads > 1) std::sort(started.begin(), started.end());
    EXPECT_EQ(started, expected) << "every job runs once";
    EXPECT_LE(workers.size(), std::size_t(threads));
    EXPECT_GE(*workers.begin(), 0);
    EXPECT_LT(*workers.rbegin(), threads);
  }
}

TEST(WorkerPoolTest, StopLetsTheJobsUnderWayFinishAndStartsNoMore) {
  std::atomic<int> finished{0};
  std::atomic<bool> release{false};
  TWorkerPool pool(2, 10, [&](int, int) {
    while (!release) std::this_thread::yield();
    ++finished;
  });
  pool.Stop();
  release = true;
  while (pool.WaitWhileWorking(std::chrono::milliseconds(10))) {
  }
  EXPECT_LE(finished.load(), 2) << "at most the two jobs already taken";
}

TEST(WorkerPoolTest, NoJobsEndsAtOnce) {
  TWorkerPool pool(2, 0, [](int, int) { FAIL() << "no job to run"; });
  EXPECT_FALSE(pool.WaitWhileWorking(std::chrono::seconds(5)));
}

}  // namespace
}  // namespace qx

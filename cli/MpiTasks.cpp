#include "cli/MpiTasks.h"

#include <cstdlib>
#include <stdexcept>

#ifdef QX_HAVE_MPI
#include <mpi.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>
#endif

namespace qx::cli {

#ifndef QX_HAVE_MPI

bool MpiBuilt() { return false; }
TMpiSession::TMpiSession() { throw std::runtime_error("built without MPI"); }
TMpiSession::~TMpiSession() = default;
void TMpiSession::Abort(int exitCode) const { std::exit(exitCode); }
void DistributeTasks(const TMpiSession&, const TMpiTasks&) { throw std::runtime_error("built without MPI"); }

#else

namespace {

// A worker's message to rank 0 carries the results of its last batch (none at first) and asks
// for the next; rank 0 answers with task numbers, an empty list meaning "no more".
constexpr int kResultsTag = 1;
constexpr int kTasksTag = 2;

// Results as bytes: per result the task number, the length and the bytes.
void Append(QByteArray& out, int task, const QByteArray& result) {
  const std::int32_t head[2] = {task, std::int32_t(result.size())};
  out.append(reinterpret_cast<const char*>(head), sizeof head);
  out.append(result);
}

std::vector<std::pair<int, QByteArray> > Split(const QByteArray& in) {
  std::vector<std::pair<int, QByteArray> > results;
  for (qsizetype at = 0; at + qsizetype(2 * sizeof(std::int32_t)) <= in.size();) {
    std::int32_t head[2];
    std::memcpy(head, in.constData() + at, sizeof head);
    at += sizeof head;
    results.emplace_back(head[0], in.mid(at, head[1]));
    at += head[1];
  }
  return results;
}

void Work(const TMpiTasks& tasks) {
  QByteArray results;
  for (;;) {
    MPI_Send(results.constData(), int(results.size()), MPI_BYTE, 0, kResultsTag, MPI_COMM_WORLD);
    MPI_Status status;
    MPI_Probe(0, kTasksTag, MPI_COMM_WORLD, &status);
    int count = 0;
    MPI_Get_count(&status, MPI_INT, &count);
    std::vector<int> batch(std::size_t(count > 0 ? count : 1));
    MPI_Recv(batch.data(), count, MPI_INT, 0, kTasksTag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    if (count == 0) return;
    results.clear();
    for (int i = 0; i < count; ++i)
      Append(results, batch[std::size_t(i)], tasks.Compute(batch[std::size_t(i)]));
  }
}

// Rank 0: the next tasks for whoever asks, rank 0's own thread or a worker.
class TDispatcher {
 public:
  explicit TDispatcher(const TMpiTasks& tasks) : FTasks(tasks) {}
  std::vector<int> Next() {
    std::lock_guard guard(FLock);
    std::vector<int> batch;
    while (!FStopped && FNext < FTasks.Tasks.size() && int(batch.size()) < FTasks.Batch)
      batch.push_back(FTasks.Tasks[FNext++]);
    return batch;
  }
  void Stop() {
    std::lock_guard guard(FLock);
    FStopped = true;
  }

 private:
  const TMpiTasks& FTasks;
  std::mutex FLock;
  std::size_t FNext = 0;
  bool FStopped = false;
};

void Coordinate(const TMpiSession& session, const TMpiTasks& tasks) {
  TDispatcher dispatcher(tasks);
  std::mutex lock;
  std::deque<std::pair<int, QByteArray> > local;  // rank 0's own results, for the calling thread
  bool localDone = false;
  std::thread own([&] {
    for (std::vector<int> batch = dispatcher.Next(); !batch.empty(); batch = dispatcher.Next())
      for (int task : batch) {
        QByteArray result = tasks.Compute(task);
        std::lock_guard guard(lock);
        local.emplace_back(task, std::move(result));
      }
    std::lock_guard guard(lock);
    localDone = true;
  });

  int workersLeft = session.Size() - 1;
  for (bool ownRunning = true; workersLeft > 0 || ownRunning;) {
    if (tasks.ShouldStop()) dispatcher.Stop();
    bool idle = true;
    int arrived = 0;
    MPI_Status status;
    MPI_Iprobe(MPI_ANY_SOURCE, kResultsTag, MPI_COMM_WORLD, &arrived, &status);
    if (arrived) {
      idle = false;
      int size = 0;
      MPI_Get_count(&status, MPI_BYTE, &size);
      QByteArray bytes(size, Qt::Uninitialized);
      MPI_Recv(bytes.data(), size, MPI_BYTE, status.MPI_SOURCE, kResultsTag, MPI_COMM_WORLD,
               MPI_STATUS_IGNORE);
      for (const auto& [task, result] : Split(bytes)) tasks.Received(task, result);
      const std::vector<int> batch = dispatcher.Next();
      MPI_Send(batch.data(), int(batch.size()), MPI_INT, status.MPI_SOURCE, kTasksTag, MPI_COMM_WORLD);
      if (batch.empty()) --workersLeft;
    }
    std::deque<std::pair<int, QByteArray> > mine;
    {
      std::lock_guard guard(lock);
      mine.swap(local);
      ownRunning = !localDone;
    }
    for (const auto& [task, result] : mine) tasks.Received(task, result);
    if (!mine.empty()) idle = false;
    // MPI waits by spinning: sleep instead, so that rank 0's own thread keeps its core.
    if (idle) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  own.join();
  std::lock_guard guard(lock);
  for (const auto& [task, result] : local) tasks.Received(task, result);
}

}  // namespace

bool MpiBuilt() { return true; }

TMpiSession::TMpiSession() {
  int provided = 0;
  MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided);
  MPI_Comm_rank(MPI_COMM_WORLD, &FRank);
  MPI_Comm_size(MPI_COMM_WORLD, &FSize);
}

TMpiSession::~TMpiSession() { MPI_Finalize(); }

void TMpiSession::Abort(int exitCode) const {
  MPI_Abort(MPI_COMM_WORLD, exitCode);
  std::exit(exitCode);
}

void DistributeTasks(const TMpiSession& session, const TMpiTasks& tasks) {
  if (session.Rank() == 0)
    Coordinate(session, tasks);
  else
    Work(tasks);
}

#endif

}  // namespace qx::cli

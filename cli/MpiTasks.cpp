#include "cli/MpiTasks.h"

#include <cstdlib>
#include <stdexcept>

#ifdef QX_HAVE_MPI
#include <mpi.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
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
std::vector<int> DistributeTasks(const TMpiSession&, const TMpiTasks&) {
  throw std::runtime_error("built without MPI");
}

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

using TClock = std::chrono::steady_clock;

// Rank 0: the next tasks for whoever asks, rank 0's own thread or a worker; the tasks of a
// process given up come first. Closed once every task is received or the job is stopped.
class TDispatcher {
 public:
  explicit TDispatcher(const TMpiTasks& tasks) : FTasks(tasks) {}
  std::vector<int> Next() {
    std::lock_guard guard(FLock);
    std::vector<int> batch;
    while (!FClosed && int(batch.size()) < FTasks.Batch) {
      if (!FReturned.empty()) {
        batch.push_back(FReturned.front());
        FReturned.pop_front();
      } else if (FNext < FTasks.Tasks.size()) {
        batch.push_back(FTasks.Tasks[FNext++]);
      } else {
        break;
      }
    }
    return batch;
  }
  void GiveBack(const std::vector<int>& tasks) {
    std::lock_guard guard(FLock);
    FReturned.insert(FReturned.end(), tasks.begin(), tasks.end());
  }
  void Close() {
    std::lock_guard guard(FLock);
    FClosed = true;
  }
  bool Closed() {
    std::lock_guard guard(FLock);
    return FClosed;
  }
  // The slowest task so far, for the default worker timeout.
  void Took(TClock::duration time, int tasks) {
    std::lock_guard guard(FLock);
    FSlowest = std::max(FSlowest, time / std::max(tasks, 1));
  }
  TClock::duration Slowest() {
    std::lock_guard guard(FLock);
    return FSlowest;
  }

 private:
  const TMpiTasks& FTasks;
  std::mutex FLock;
  std::size_t FNext = 0;
  std::deque<int> FReturned;
  bool FClosed = false;
  TClock::duration FSlowest{};
};

// What rank 0 knows of a worker.
struct TWorker {
  std::vector<int> Handed;  // the tasks it computes now
  TClock::time_point HandedAt;
  bool Done = false;    // told "no more"
  bool Silent = false;  // given up
};

TClock::duration WorkerTimeout(const TMpiTasks& tasks, TDispatcher& dispatcher) {
  using namespace std::chrono;
  if (tasks.WorkerTimeoutSeconds > 0)
    return duration_cast<TClock::duration>(duration<double>(tasks.WorkerTimeoutSeconds));
  return std::max<TClock::duration>(20 * dispatcher.Slowest(), minutes(1));
}

std::vector<int> Coordinate(const TMpiSession& session, const TMpiTasks& tasks) {
  TDispatcher dispatcher(tasks);
  std::mutex lock;
  std::deque<std::pair<int, QByteArray> > local;  // rank 0's own results, for the calling thread
  bool localDone = false;
  // Rank 0 keeps computing until the dispatcher closes: the tasks of a process given up may
  // come back after the others have ended.
  std::thread own([&] {
    while (!dispatcher.Closed()) {
      const std::vector<int> batch = dispatcher.Next();
      if (batch.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      for (int task : batch) {
        const auto start = TClock::now();
        QByteArray result = tasks.Compute(task);
        dispatcher.Took(TClock::now() - start, 1);
        std::lock_guard guard(lock);
        local.emplace_back(task, std::move(result));
      }
    }
    std::lock_guard guard(lock);
    localDone = true;
  });

  std::set<int> received;
  const auto receive = [&](int task, const QByteArray& result) {
    if (!received.insert(task).second) return;  // also computed by the process that took it over
    tasks.Received(task, result);
    if (received.size() == tasks.Tasks.size()) dispatcher.Close();
  };
  if (tasks.Tasks.empty()) dispatcher.Close();
  std::vector<TWorker> workers(std::size_t(session.Size()));
  const auto answering = [&] {
    return std::count_if(workers.begin() + 1, workers.end(),
                         [](const TWorker& w) { return !w.Done && !w.Silent; });
  };
  for (bool ownRunning = true; answering() > 0 || ownRunning;) {
    if (tasks.ShouldStop()) dispatcher.Close();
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
      TWorker& worker = workers[std::size_t(status.MPI_SOURCE)];
      if (!worker.Silent) {  // a process given up gets no answer: the job is ended without it
        if (!worker.Handed.empty())
          dispatcher.Took(TClock::now() - worker.HandedAt, int(worker.Handed.size()));
        for (const auto& [task, result] : Split(bytes)) receive(task, result);
        worker.Handed = dispatcher.Next();
        worker.HandedAt = TClock::now();
        worker.Done = worker.Handed.empty();
        MPI_Send(worker.Handed.data(), int(worker.Handed.size()), MPI_INT, status.MPI_SOURCE, kTasksTag,
                 MPI_COMM_WORLD);
      }
    }
    const TClock::duration timeout = WorkerTimeout(tasks, dispatcher);
    for (int rank = 1; rank < session.Size(); ++rank) {
      TWorker& worker = workers[std::size_t(rank)];
      if (worker.Done || worker.Silent || worker.Handed.empty() || TClock::now() - worker.HandedAt < timeout)
        continue;
      worker.Silent = true;
      std::vector<int> unfinished;
      for (int task : worker.Handed)
        if (!received.count(task)) unfinished.push_back(task);
      dispatcher.GiveBack(unfinished);
      if (tasks.Silent) tasks.Silent(rank, std::chrono::duration<double>(timeout).count());
    }
    std::deque<std::pair<int, QByteArray> > mine;
    {
      std::lock_guard guard(lock);
      mine.swap(local);
      ownRunning = !localDone;
    }
    for (const auto& [task, result] : mine) receive(task, result);
    if (!mine.empty()) idle = false;
    // MPI waits by spinning: sleep instead, so that rank 0's own thread keeps its core.
    if (idle) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  own.join();
  std::lock_guard guard(lock);
  for (const auto& [task, result] : local) receive(task, result);
  std::vector<int> silent;
  for (int rank = 1; rank < session.Size(); ++rank)
    if (workers[std::size_t(rank)].Silent) silent.push_back(rank);
  return silent;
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

std::vector<int> DistributeTasks(const TMpiSession& session, const TMpiTasks& tasks) {
  if (session.Rank() == 0) return Coordinate(session, tasks);
  Work(tasks);
  return {};
}

#endif

}  // namespace qx::cli

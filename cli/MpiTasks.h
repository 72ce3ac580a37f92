#pragma once

#include <QByteArray>
#include <functional>
#include <vector>

// Numbered tasks spread over the processes of an MPI job (mpirun -np N qalvex-cli ...). Rank 0
// hands the task numbers out as the processes ask for them and gathers their results; it
// computes tasks itself on a thread of its own, so that one process alone also does the work.
namespace qx::cli {

// Whether this program was built with MPI.
bool MpiBuilt();

// The MPI library for the life of the object (every process of the job makes one).
class TMpiSession {
 public:
  TMpiSession();  // throws std::runtime_error when built without MPI
  ~TMpiSession();
  TMpiSession(const TMpiSession&) = delete;
  TMpiSession& operator=(const TMpiSession&) = delete;
  int Rank() const { return FRank; }
  int Size() const { return FSize; }
  // Ends every process of the job with this exit code: for a process that cannot go on while
  // the others wait for it.
  [[noreturn]] void Abort(int exitCode) const;

 private:
  int FRank = 0, FSize = 1;
};

struct TMpiTasks {
  // Rank 0: the task numbers to hand out, in this order; the other processes compute what
  // they are handed.
  std::vector<int> Tasks;
  int Batch = 1;  // tasks handed out per request
  // Runs on every process, on rank 0 on its computing thread.
  std::function<QByteArray(int task)> Compute;
  // Rank 0, on the calling thread: a result as it arrives (in any order).
  std::function<void(int task, const QByteArray& result)> Received;
  // Rank 0, on the calling thread, every few milliseconds: true, and no further task is handed
  // out; the ones handed out are still computed and received.
  std::function<bool()> ShouldStop;
  // A process that has not answered for this many seconds is given up and its tasks handed
  // to the others; 0: 20 times the slowest task so far, at least a minute.
  double WorkerTimeoutSeconds = 0;
  // Rank 0, on the calling thread: process `rank` was given up after `seconds` of silence.
  std::function<void(int rank, double seconds)> Silent;
};

// Every process of the job calls it; it returns on every process once all tasks handed out
// have been received by rank 0, on rank 0 with the ranks it gave up (ascending). A process
// given up may still wait for an answer: the job is then ended with TMpiSession::Abort, as
// MPI's end would wait for it.
std::vector<int> DistributeTasks(const TMpiSession& session, const TMpiTasks& tasks);

}  // namespace qx::cli

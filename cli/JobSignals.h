#pragma once

#include <csignal>

namespace qx::cli {

// The signals that end a sweep or a study the way Ctrl+C does, so that what is finished is
// saved: Ctrl+C (a second one too), SIGTERM (a batch system's time limit, mpirun passing on
// Ctrl+C), SIGHUP (the terminal closed) and SIGPIPE (standard output or error closed: the
// write then fails instead of ending the program). For the life of the object; once one has
// arrived, the program ignores them while it closes.
class TJobEndSignals {
 public:
  TJobEndSignals();
  ~TJobEndSignals();
  TJobEndSignals(const TJobEndSignals&) = delete;
  TJobEndSignals& operator=(const TJobEndSignals&) = delete;

  // How many of them have arrived; nonzero once the job is to end.
  static const volatile std::sig_atomic_t& Received();
};

}  // namespace qx::cli

#pragma once

#include <QString>
#include <QTextStream>
#include <chrono>
#include <csignal>
#include <functional>

#include "results/Sweep.h"

namespace qx::cli {

// The progress of a sweep or a study as one line on a terminal, rewritten at every report and
// ended when the job is; a stop is asked for once `interrupted` is set (by Ctrl+C).
class TTerminalJobProgress : public ISweepProgress {
 public:
  // `show` false: no line is rewritten (standard error is no terminal, or another process
  // shows it). `logCommand` ("study"): the job also says, on a line of its own, how long it
  // will take once the first results tell it is more than an hour, and, when `show` is false,
  // its progress every 10 s, for a log file or a batch system's output.
  TTerminalJobProgress(std::function<QString(const TSweepStatus&)> line, bool show,
                       const volatile std::sig_atomic_t& interrupted, const char* logCommand = nullptr);
  ~TTerminalJobProgress() override;

  void Update(const TSweepStatus& status) override;
  bool ShouldStop() override { return FInterrupted != 0; }

 private:
  void Log(const QString& text);

  std::function<QString(const TSweepStatus&)> FLine;
  bool FShow;
  const volatile std::sig_atomic_t& FInterrupted;
  const char* FLogCommand;
  bool FPrinted = false;
  bool FLongJobSaid = false;
  std::chrono::steady_clock::time_point FLastLog = std::chrono::steady_clock::now();
  QTextStream FErr{stderr};
};

}  // namespace qx::cli

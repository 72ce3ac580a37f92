#pragma once

#include <QString>
#include <QTextStream>
#include <csignal>
#include <functional>

#include "results/Sweep.h"

namespace qx::cli {

// The progress of a sweep or a study as one line on a terminal, rewritten at every report and
// ended when the job is; a stop is asked for once `interrupted` is set (by Ctrl+C).
class TTerminalJobProgress : public ISweepProgress {
 public:
  // `show` false: nothing is printed (standard error is no terminal, or another process shows it).
  TTerminalJobProgress(std::function<QString(const TSweepStatus&)> line, bool show,
                       const volatile std::sig_atomic_t& interrupted);
  ~TTerminalJobProgress() override;

  void Update(const TSweepStatus& status) override;
  bool ShouldStop() override { return FInterrupted != 0; }

 private:
  std::function<QString(const TSweepStatus&)> FLine;
  bool FShow;
  const volatile std::sig_atomic_t& FInterrupted;
  bool FPrinted = false;
  QTextStream FErr{stderr};
};

}  // namespace qx::cli

#include "cli/JobProgress.h"

namespace qx::cli {

TTerminalJobProgress::TTerminalJobProgress(std::function<QString(const TSweepStatus&)> line, bool show,
                                           const volatile std::sig_atomic_t& interrupted)
    : FLine(std::move(line)), FShow(show), FInterrupted(interrupted) {}

TTerminalJobProgress::~TTerminalJobProgress() {
  if (FPrinted) FErr << "\n";
}

void TTerminalJobProgress::Update(const TSweepStatus& status) {
  if (!FShow) return;
  FErr << "\r\x1b[K" << FLine(status);  // back to the line's start and clear it
  FErr.flush();
  FPrinted = true;
}

}  // namespace qx::cli

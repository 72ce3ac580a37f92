/*
 * Writes a running job's progress to standard error, either as one line redrawn in place or as
 * separate log lines. Update is the entry point for both; Log also clears a line already drawn,
 * and FPrinted records that there is one to clear or to end.
 */
#include "cli/JobProgress.h"

namespace qx::cli {

namespace {

constexpr auto kLogInterval = std::chrono::seconds(10);
constexpr std::uint32_t kLongJobMs = 3600 * 1000;

// "3 h 05 min"
QString HoursAndMinutes(std::uint32_t ms) {
  // Adding half a minute rounds to the nearest minute: 11,100,000 ms gives 185 minutes, printed as
  // 3 h 05 min.
  const std::uint32_t minutes = (ms + 30000) / 60000;
  return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

TTerminalJobProgress::TTerminalJobProgress(std::function<QString(const TSweepStatus&)> line, bool show,
                                           const volatile std::sig_atomic_t& interrupted,
                                           const char* logCommand)
    : FLine(std::move(line)), FShow(show), FInterrupted(interrupted), FLogCommand(logCommand) {}

TTerminalJobProgress::~TTerminalJobProgress() {
  if (FPrinted) FErr << "\n";
}

void TTerminalJobProgress::Log(const QString& text) {
  if (FPrinted) FErr << "\r\x1b[K";  // the progress line is drawn again below
  FErr << "qalvex-cli " << FLogCommand << ": " << text << "\n";
  FErr.flush();
}

void TTerminalJobProgress::Update(const TSweepStatus& status) {
  if (FLogCommand && !FLongJobSaid && status.Finished > 0 && status.Finished < status.Total) {
    // Set before the estimate is looked at, so the length is judged once, from the first results;
    // a later, longer estimate is not announced.
    FLongJobSaid = true;
    if (status.RemainingMs() > kLongJobMs)
      Log(QStringLiteral("about %1 left, estimated from the first %2 finished")
              .arg(HoursAndMinutes(status.RemainingMs()))
              .arg(status.Finished));
  }
  if (!FShow) {
    const auto now = std::chrono::steady_clock::now();
    if (FLogCommand && now - FLastLog >= kLogInterval) {
      FLastLog = now;
      Log(FLine(status));
    }
    return;
  }
  FErr << "\r\x1b[K" << FLine(status);  // back to the line's start and clear it
  FErr.flush();
  FPrinted = true;
}

}  // namespace qx::cli

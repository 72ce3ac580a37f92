#pragma once

#include <QString>
#include <QTextStream>
#include <csignal>

#include "engine/CalcProgress.h"

namespace qx::cli {

// While it lives, the first Ctrl+C asks the calculation to stop (the results so far are kept);
// a second one ends the program at once. The previous handler comes back at its end.
class TInterruptRequest {
 public:
  TInterruptRequest();
  ~TInterruptRequest();
  TInterruptRequest(const TInterruptRequest&) = delete;
  TInterruptRequest& operator=(const TInterruptRequest&) = delete;

  static bool Requested();

 private:
  void (*FPrevious)(int);
};

// The progress window's texts as one line on a terminal (shown only when `show`); the stop
// request comes from Ctrl+C (TInterruptRequest).
class TTerminalProgress : public ICalcProgress {
 public:
  explicit TTerminalProgress(bool show) : FShow(show) {}
  ~TTerminalProgress() override;
  TTerminalProgress(const TTerminalProgress&) = delete;
  TTerminalProgress& operator=(const TTerminalProgress&) = delete;

  void SetMaximum(int) override {}
  bool ShouldStop() override { return TInterruptRequest::Requested(); }
  void SetStep(int, const QString& iter, const QString& time, const QString& all) override;
  void SetTimes(const QString& elapsed, const QString& total, const QString& remaining) override;
  void ProcessMessages() override {}

 private:
  void Print();

  bool FShow;
  bool FPrinted = false;
  QString FStep, FTimes;
  QTextStream FErr{stderr};
};

}  // namespace qx::cli

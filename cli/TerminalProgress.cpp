/*
 * Turns Ctrl+C into a flag the calculation polls, and keeps one stderr line showing the latest
 * step and times.
 */
#include "cli/TerminalProgress.h"

namespace qx::cli {

namespace {

// A type that a signal handler may write portably.
volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int) {
  gInterrupted = 1;
  std::signal(SIGINT, SIG_DFL);  // a second Ctrl+C ends the program at once
}

}  // namespace

TInterruptRequest::TInterruptRequest() : FPrevious(std::signal(SIGINT, OnInterrupt)) { gInterrupted = 0; }

TInterruptRequest::~TInterruptRequest() { std::signal(SIGINT, FPrevious); }

bool TInterruptRequest::Requested() { return gInterrupted != 0; }

TTerminalProgress::~TTerminalProgress() {
  // Ends the progress line, so later output starts on a fresh one.
  if (FShow && FPrinted) FErr << "\n";
}

void TTerminalProgress::SetStep(int, const QString& iter, const QString& time, const QString& all) {
  FStep = QStringLiteral("шаг %1 из %2, время %3 с").arg(iter, all, time);
  Print();
}

void TTerminalProgress::SetTimes(const QString& elapsed, const QString& total, const QString& remaining) {
  FTimes = QStringLiteral(", прошло %1 из %2, осталось %3").arg(elapsed, total, remaining);
  Print();
}

void TTerminalProgress::Print() {
  if (!FShow) return;
  // Returns to the line's start and erases it, so a shorter text leaves no remains.
  FErr << "\r\x1b[K" << FStep << FTimes;
  FErr.flush();
  FPrinted = true;
}

}  // namespace qx::cli

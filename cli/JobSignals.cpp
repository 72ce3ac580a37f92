#include "cli/JobSignals.h"

#include <array>

namespace qx::cli {

namespace {

volatile std::sig_atomic_t gReceived = 0;

constexpr std::array kSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
std::array<struct sigaction, kSignals.size()> gPrevious;

void OnEndSignal(int) { gReceived = gReceived + 1; }

}  // namespace

TJobEndSignals::TJobEndSignals() {
  gReceived = 0;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a write or a wait under way goes on
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
}

TJobEndSignals::~TJobEndSignals() {
  // A job that is ending on a signal has saved what it computed and chosen its exit status: one
  // more Ctrl+C while the program closes (a second one sent just after the first) must not turn
  // that into a death by the signal.
  const bool ending = gReceived > 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (!ending) {
      sigaction(kSignals[i], &gPrevious[i], nullptr);
      continue;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(kSignals[i], &ignore, nullptr);
  }
}

const volatile std::sig_atomic_t& TJobEndSignals::Received() { return gReceived; }

}  // namespace qx::cli

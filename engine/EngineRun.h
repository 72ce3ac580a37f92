#pragma once

#include <cstdint>
#include <functional>

#include "engine/EngineInput.h"
#include "engine/EngineResult.h"

namespace qx {

class ICalcProgress;
class TZoneMath;

// How a run goes: with histories or blocking times only, and who hears its progress and may
// stop it (none: it cannot be stopped).
struct TRunOptions {
  // No histories are kept (the sweep, the study): no memory budget lowers PpS; everything else,
  // blocking times, Currstep and the faults that end a run included, is what a full run gives.
  bool BlockingTimesOnly = false;
  ICalcProgress* Progress = nullptr;
  // The solver's clock (milliseconds) and memory gauge (bytes in use) in place of the
  // system's, for tests; empty: the system's.
  std::function<std::uint32_t()> TickCount = {};
  std::function<std::uint64_t()> CommittedMemory = {};
};

// One calculation: a solver (TZoneMath) loaded with the input runs once and hands over what it
// computed. A failure of the time loop is the result's Error, with the results up to it; an
// input the solver cannot even take (an opening of no room) throws std::exception.
TEngineResult RunEngine(const TEngineInput& input, const TRunOptions& options = {});

}  // namespace qx

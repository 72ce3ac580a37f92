#pragma once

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
  // Tests: a look at the loaded solver just before it runs, on the thread that runs it (its
  // clock, its parameters, a fault to throw).
  std::function<void(TZoneMath&)> BeforeRun;
};

// One calculation: a solver (TZoneMath) loaded with the input runs once and hands over what it
// computed. A failure of the time loop is the result's Error, with the results up to it; an
// input the solver cannot even take (an opening of no room) throws std::exception.
TEngineResult RunEngine(const TEngineInput& input, const TRunOptions& options = {});

}  // namespace qx

#pragma once

#include "engine/EngineRun.h"

namespace qx {

class ICalcProgress;

// Runs RunEngine on a worker thread while this (the window) thread keeps turning its event
// loop, so the progress window repaints and its buttons answer; `progress` takes the place of
// the options' progress. Returns when the run has ended; an input the solver refuses throws
// again here, on the calling thread (a failure of the time loop is the result's Error).
TEngineResult RunOnWorkerThread(const TEngineInput& input, TRunOptions options, ICalcProgress& progress);

}  // namespace qx

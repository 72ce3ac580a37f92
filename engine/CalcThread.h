#pragma once

namespace qx {

class ICalcProgress;
class TZoneMath;

// Runs engine.iCalc() on a worker thread while this (the window) thread keeps turning its
// event loop, so the progress window repaints and its buttons answer. Returns when the run
// has ended; an error of the run is thrown again here, on the calling thread.
void RunOnWorkerThread(TZoneMath& engine, ICalcProgress& progress);

}  // namespace qx

#include "engine/EngineRun.h"

#include "engine/RunCapture.h"
#include "engine/ZoneMath.h"

namespace qx {

TEngineResult RunEngine(const TEngineInput& input, const TRunOptions& options) {
  TZoneMath solver;
  solver.Load(input);
  solver.BlockingTimesOnly = options.BlockingTimesOnly;
  solver.Progress = options.Progress;
  if (options.TickCount) solver.TickCount = options.TickCount;
  if (options.CommittedMemory) solver.CommittedMemory = options.CommittedMemory;
  const QString error = RunCapturingError(solver);
  solver.Progress = nullptr;
  return solver.TakeResult(error);
}

}  // namespace qx

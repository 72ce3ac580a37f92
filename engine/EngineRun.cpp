#include "engine/EngineRun.h"

#include "engine/RunCapture.h"
#include "engine/ZoneMath.h"

namespace qx {

TEngineResult RunEngine(const TEngineInput& input, const TRunOptions& options) {
  TZoneMath solver;
  solver.Load(input);
  solver.BlockingTimesOnly = options.BlockingTimesOnly;
  solver.Progress = options.Progress;
  if (options.BeforeRun) options.BeforeRun(solver);
  const QString error = RunCapturingError(solver);
  solver.Progress = nullptr;
  return solver.TakeResult(error);
}

}  // namespace qx

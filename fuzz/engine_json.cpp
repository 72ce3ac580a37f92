// The engine's JSON input over any bytes: it is read or refused with EEngineInputError; what is
// read runs (when the run is short enough for fuzzing) and its result is written.

#include <cmath>
#include <exception>

#include "cli/EngineJson.h"
#include "engine/RunCapture.h"
#include "engine/ZoneMath.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Long runs are the engine's own business (its tests); here they would only slow the search.
constexpr double kMaxSteps = 3000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qx::TZoneMath engine;
  try {
    qx::cli::ReadEngineInput(qx::fuzz::Bytes(data, size), engine);
  } catch (const qx::cli::EEngineInputError&) {
    QX_FUZZ_CHECK(engine.RoomCount() == 0);
    return 0;
  }
  const qx::TModelParams& p = engine.ModelParams;
  if (!(p.step > 0) || !(p.Tmodel >= 0) || p.Tmodel / p.step > kMaxSteps || engine.RoomCount() > 20) return 0;
  const QString error = qx::RunCapturingError(engine);
  QX_FUZZ_CHECK(!qx::cli::WriteEngineResult(engine, error.isEmpty(), error, true).isEmpty());
  return 0;
}

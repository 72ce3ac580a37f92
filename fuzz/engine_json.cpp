// The engine's JSON input over any bytes: it is read or refused with EEngineInputError; what is
// read runs (when the run is short enough for fuzzing) and its result is written.

#include <cmath>
#include <exception>

#include "cli/EngineJson.h"
#include "engine/EngineRun.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Long runs are the engine's own business (its tests); here they would only slow the search.
constexpr double kMaxSteps = 3000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qx::TEngineInput input;
  try {
    input = qx::cli::ReadEngineInput(qx::fuzz::Bytes(data, size));
  } catch (const qx::cli::EEngineInputError&) {
    return 0;
  }
  const qx::TModelParams& p = input.ModelParams;
  if (!(p.step > 0) || !(p.Tmodel >= 0) || p.Tmodel / p.step > kMaxSteps || input.RoomCount() > 20) return 0;
  // What the reader accepts the solver takes: a refusal of the input would throw here.
  const qx::TEngineResult result = qx::RunEngine(input);
  QX_FUZZ_CHECK(result.RoomCount() == input.RoomCount());
  QX_FUZZ_CHECK(!qx::cli::WriteEngineResult(result, true).isEmpty());
  return 0;
}

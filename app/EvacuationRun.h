#pragma once

#include <cstdint>

#include "evac/EvacCheck.h"
#include "evac/EvacInput.h"
#include "evac/EvacResult.h"

namespace qx {

// What "Расчет эвакуации" leaves: the plan's evacuation problem, its routes and their check
// against the blocking times of the fire in `FireRoom`, and the plan revision it was made of
// (TGraphicQX::Revision), by which the panel and the blocking map tell whether it still fits.
struct TEvacuationRun {
  TEvacInput Input;
  TEvacResult Result;
  TEvacCheck Check;
  int FireRoom = -1;  // plan room index
  std::uint64_t Revision = 0;
};

}  // namespace qx

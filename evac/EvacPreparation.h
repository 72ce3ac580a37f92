#pragma once

#include <variant>

#include "evac/EvacInput.h"
#include "plan/RunPreparation.h"

namespace qx {

class TGraphicQX;

// What an evacuation needs of the plan, or the first reason it cannot be computed: no room has
// people; a room with people or a door of the route network on a floor without scale; a door of
// the network without width. The plan check comes before, as for every calculation; the
// document is not changed.
using TEvacPreparation = std::variant<TEvacInput, TRunProblem>;
TEvacPreparation PrepareEvacuation(TGraphicQX& plan);

// The plan in the model's plain numbers, without the checks: every room, and the openings that
// are door nodes (doors used for evacuation that join one or two rooms).
TEvacInput EvacInputFromDocument(const TGraphicQX& plan);

}  // namespace qx

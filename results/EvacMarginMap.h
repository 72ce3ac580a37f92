#pragma once

#include <optional>
#include <vector>

#include "results/BlockingMapPicture.h"

namespace qx {

struct TEvacCheck;
struct TEvacResult;

// The least evacuation margin of every plan room that a route passes: k × B − τ over its passes
// whose blocking time is reached. A room passed but never blocked has no margin: it is safe when
// every pass through it holds, and undecided when the model time is too short to say.
struct TRoomMargin {
  bool Passed = false;
  std::optional<double> Margin;  // s
  bool Undecided = false;
};
std::vector<TRoomMargin> RoomMargins(int roomCount, const TEvacResult& result, const TEvacCheck& check);

// The blocking map's view "Запас времени эвакуации": a negative margin red, under 30 s amber,
// otherwise green (a safe room without a margin green too, an undecided one amber), the margin
// written in the room; rooms no route passes keep their usual fill.
TBlockingMapView EvacMarginView(int roomCount, const TEvacResult& result, const TEvacCheck& check,
                                int fireRoom);

}  // namespace qx

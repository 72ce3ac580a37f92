#pragma once

#include "engine/EngineInput.h"

namespace qx::bench {

// The boundary heights a fire room reaches when its balance is all a step computes.
struct TBalanceEnd {
  int steps = 0;        // steps computed
  double Yk = 0;        // the boundary after the last of them
  double YkP = 0;       // its prediction
  bool leaked = false;  // the layer came down to an opening, which this loop leaves out
};

// Steps `steps` of the balance of the fire room of a one-room input without openings, and
// nothing else: no factors, no histories, no driver. The arithmetic and its order are the
// engine's, so while the layer stays above the floor-level leak every room has, the result
// is the engine's to the last bit. What the loop costs is the least a step costs as long as
// every result keeps its bits, since each step starts from the boundary the last one ended at.
TBalanceEnd OneRoomBalanceAlone(const TEngineInput& input, int steps);

}  // namespace qx::bench

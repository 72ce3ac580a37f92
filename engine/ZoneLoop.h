#pragma once

#include <vector>

#include "engine/ZoneMath.h"

namespace qx {

// The rooms and openings of a run, flattened once after the leak openings are added so that
// a time step walks plain arrays and allocates nothing.
struct TZoneMath::TLoop {
  struct TLink {
    int j;               // the room on the other side; the own index for the outside
    TProem* side;        // Proems[r][j][k]
    TProem* opposite;    // Proems[j][r][k]; nullptr for the outside
  };
  struct TRoomLoop {
    TRoom* room;
    TRoomData* r0;                  // the room at its working height: the balance lives here
    std::vector<TRoomData*> records;  // record 0 and the calculation points
    std::vector<TLink> links;       // j ascending (own index included), list order within j
    // The last step in which a neighbour deposited a flow into this room. Deposits always come
    // after the room's own intake, so a row untouched since then holds only zeros and the
    // loops over it can be skipped without changing a single sum.
    int depositStep = -1;
  };
  std::vector<TRoomLoop> rooms;
};

}  // namespace qx

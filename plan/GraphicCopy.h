#pragma once

#include <memory>
#include <vector>

#include "plan/GraphicDoor.h"
#include "plan/GraphicRoom.h"

namespace qx {

// The internal clipboard: copies of the rooms (with their calculation points) and openings
// that were selected when the user copied or cut.
class TGraphicCopy {
 public:
  std::vector<std::unique_ptr<TGraphicRoom>> Rooms;
  std::vector<std::unique_ptr<TGraphicDoor>> Doors;
};

}  // namespace qx

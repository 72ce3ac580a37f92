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
  using TRooms = std::vector<std::unique_ptr<TGraphicRoom>>;
  using TDoors = std::vector<std::unique_ptr<TGraphicDoor>>;

  // Copies of the selected ones among `rooms` and `doors`.
  static std::unique_ptr<TGraphicCopy> OfSelected(const TRooms& rooms, const TDoors& doors);
  // Appends copies of the clipboard to `rooms` and `doors` on `floor`, shifted a little right
  // and down and selected alone; a pasted room is named by its number and is no fire seat.
  void PasteInto(TRooms& rooms, TDoors& doors, int floor) const;

  TRooms Rooms;
  TDoors Doors;
};

}  // namespace qx

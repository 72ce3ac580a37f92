#include "engine/EngineInput.h"

#include <stdexcept>
#include <string>

namespace qx {

TEngineInput TEngineInput::WithFireRoom(int room) const {
  if (room < 0 || room >= RoomCount())
    throw std::out_of_range("room " + std::to_string(room + 1) + " does not exist; the building has " +
                            std::to_string(RoomCount()) + " rooms");
  TEngineInput scenario = *this;
  scenario.FireRoom = room;
  for (int r = 0; r < RoomCount(); ++r) scenario.Rooms[std::size_t(r)].IsOchag = r == room;
  return scenario;
}

}  // namespace qx

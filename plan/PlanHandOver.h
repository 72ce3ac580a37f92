#pragma once

#include <vector>

#include "engine/EngineInput.h"
#include "engine/Proem.h"

namespace qx {

class TGraphicDoor;
class TPlanData;
class TRoomBoxes;

// Indices of the rooms an opening joins, ascending, at most four.
using TConnectingRooms = std::vector<int>;

// Hands the plan to the calculation engine: every room, then every opening as entries of the
// engine's opening matrix, into a TEngineInput. Engine room i is plan room i.
class TPlanHandOver {
 public:
  explicit TPlanHandOver(const TPlanData& data) : FData(data) {}

  // The rooms on the opening's floor that hold a vertex of it.
  TConnectingRooms GetConnectingRooms(const TGraphicDoor& door) const;
  // The same with the rooms' boxes found once, for asking it of many openings.
  TConnectingRooms GetConnectingRooms(const TGraphicDoor& door, const TRoomBoxes& roomBoxes) const;
  // Appends every room in plan order; the room input.FireRoom is the fire room.
  void RoomToQalvex(TEngineInput& input) const;
  // Appends every opening that joins a room: once to the outside, or from both sides in the
  // order of the rooms' indices.
  void DoorToQalvex(TEngineInput& input) const;
  // The same openings entered into a matrix of the plan's rooms.
  void DoorToQalvexProems(TArrayOfArrayOfProems& proems) const;

 private:
  const TPlanData& FData;
};

}  // namespace qx

#pragma once

#include <vector>

#include "engine/Proem.h"

namespace qx {

class TGraphicDoor;
class TPlanData;
class TRoomBoxes;
class TZoneMath;

// Indices of the rooms an opening joins, ascending, at most four.
using TConnectingRooms = std::vector<int>;

// Hands the plan to the calculation engine: every room, then every opening as entries of the
// engine's opening matrix. Engine room i is plan room i.
class TPlanHandOver {
 public:
  explicit TPlanHandOver(const TPlanData& data) : FData(data) {}

  // The rooms on the opening's floor that hold a vertex of it.
  TConnectingRooms GetConnectingRooms(const TGraphicDoor& door) const;
  // The same with the rooms' boxes found once, for asking it of many openings.
  TConnectingRooms GetConnectingRooms(const TGraphicDoor& door, const TRoomBoxes& roomBoxes) const;
  void RoomToQalvex(TZoneMath& engine) const;
  void DoorToQalvex(TZoneMath& engine) const;
  void DoorToQalvexProems(TArrayOfArrayOfProems& proems) const;

 private:
  const TPlanData& FData;
};

}  // namespace qx

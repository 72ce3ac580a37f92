#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "engine/ModelParams.h"
#include "engine/Room.h"

namespace qx {

// One room as the engine receives it: the values of TZoneMath::AddRoom.
struct TEngineRoomInput {
  double S = 0;       // m², floor area
  double P = 0;       // m, floor perimeter
  double Height = 0;  // m
  double Lux = 0;     // lx, initial illuminance
  double Gd = 0;      // m³/h, smoke exhaust capacity
  double hr = 0;      // m, working-zone height
  QString Name;
  int Floor = 0;
  bool AutoPAvl = false;  // automatic fire extinguishing
  bool IsOchag = false;   // the fire room's records
  TCalcPointInputList CalcPoints;

  // The room's records as the solver takes them: record 0 the room at its working height, then
  // one per calculation point.
  std::unique_ptr<TRoom> MakeRoom() const;
  // The name of its record CpIdx (0 the room, k its point k - 1), as TRoomData::FullName.
  QString PlaceName(int CpIdx) const;
  bool operator==(const TEngineRoomInput&) const = default;
};

// One entry of the opening matrix: Proems[Room1][Room2] (Room1 == Room2: to the outside), the
// values of TZoneMath::AddProem. An opening between two rooms is given from both sides.
struct TEngineOpeningInput {
  int Room1 = 0;
  int Room2 = 0;
  double Height = 0;  // m
  double Width = 0;   // m
  double Bottom = 0;  // m above Room1's floor
  double Tv = 0;      // K, a window's opening temperature
  double Tz = 0;      // s, a door's closing time; 0 never
  int OpenPercent = 0;
  int Floor = 0;

  bool operator==(const TEngineOpeningInput&) const = default;
};

// Everything one calculation starts from, as a plain value: the plan hand-over and the engine's
// JSON reader build it, TZoneMath::Load is the one place it enters the engine, and a sweep or a
// study copies it with another fire room. Openings are entered in list order, so the order
// within each cell of the matrix is the order of this list.
struct TEngineInput {
  TModelParams ModelParams;
  QString GorNagruzkaLiteratura;  // literature source of the typical fire load, for the reports
  int FireRoom = 0;               // the engine's ochag_room
  std::vector<TEngineRoomInput> Rooms;
  std::vector<TEngineOpeningInput> Openings;

  int RoomCount() const { return static_cast<int>(Rooms.size()); }
  // The same building with the fire in `room`: FireRoom and every room's IsOchag follow it, as
  // the plan hands them over. Throws std::out_of_range for an index that is no room.
  TEngineInput WithFireRoom(int room) const;

  bool operator==(const TEngineInput&) const = default;
};

}  // namespace qx

#pragma once

#include <cstdint>

#include "settings/Color.h"
#include "settings/FontSpec.h"

// The value records of the settings store. Member initialisers are the defaults a fresh user
// gets (and what an unreadable value in the settings file falls back to).

namespace qx {

// How rooms are drawn.
struct TRoomParams {
  bool VisibleRoomName = true;
  TColor RoomColor = 0x000000;         // black
  std::uint8_t RoomColorTransp = 100;  // fill opacity, 0 invisible .. 255 opaque
  TFontSlot NameFont;

  bool operator==(const TRoomParams&) const = default;
};

// How openings are drawn.
struct TDoorParams {
  TColor DoorColor1 = 0x0000FF;  // red: in no room or in more than two rooms
  TColor DoorColor2 = 0xFF0000;  // blue: connected with exactly one room
  TColor DoorColor3 = 0x008000;  // green: joins two rooms
  std::uint8_t DoorColorTransp = 150;
  TColor WindowColor = 0xF0CAA6;  // sky blue

  bool operator==(const TDoorParams&) const = default;
};

// How calculation points are drawn.
struct TCalcPointParams {
  std::uint8_t Size = 10;   // marker diameter in plan pixels, 1..255
  TColor Color = 0xFF0000;  // blue
  TFontSlot Font;

  bool operator==(const TCalcPointParams&) const = default;
};

// Time unit of the report tables; stored as 0 and 1.
enum TTbUnits : int { tbuSeconds = 0, tbuMinutes = 1 };

// Report options chosen in the results viewer.
struct TReportParams {
  TTbUnits TbUnits = tbuSeconds;
  int ShowResStep = 1;  // step of the result tables, at least 1
  bool ShowOFPInChart = true;
  bool ShowOFPInTables = false;
  bool ShowChartsOfAverageVolumeValues = false;
  bool ShowTablesOfAverageVolumeValues = false;
  bool IncludeRooms = true;
  bool IncludeCalcPoints = false;
  bool InsertStageImages = false;
  bool InsertBlockingMaps = false;  // the map of blocking times of every floor

  bool operator==(const TReportParams&) const = default;
};

}  // namespace qx

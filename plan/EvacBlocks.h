#pragma once

#include "plan/EvacData.h"

namespace qx {

class BinaryReader;
class BinaryWriter;
class TGraphicDoor;
class TGraphicRoom;

// The evacuation values live in the project file's reserved blocks, which every reader of the
// format skips: a block that carries values starts with "QXE1"; one whose values are all the
// defaults stays zeros, so a project without evacuation data is written as it always was.
inline constexpr int kRoomReservedBytes = 996;
inline constexpr int kDoorReservedBytes = 1001;
inline constexpr int kTailReservedBytes = 1021;

void WriteRoomEvacBlock(BinaryWriter& writer, const TGraphicRoom& room);
void WriteDoorEvacBlock(BinaryWriter& writer, const TGraphicDoor& door);
void WriteEvacParamsBlock(BinaryWriter& writer, const TEvacParams& params);

// Each reads its block and takes its values, or refuses the file through the reader (whose
// context names the room or opening) with the value that is out of range.
void ReadRoomEvacBlock(BinaryReader& reader, TGraphicRoom& room);
void ReadDoorEvacBlock(BinaryReader& reader, TGraphicDoor& door);
TEvacParams ReadEvacParamsBlock(BinaryReader& reader);

}  // namespace qx

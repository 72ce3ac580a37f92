#pragma once

#include "engine/ModelParams.h"
#include "plan/BinaryStream.h"

// The calculation parameters as the project file's fixed 544-byte record.

namespace qx {

inline constexpr int kModelParamsRecordSize = 544;

void WriteModelParamsRecord(BinaryWriter& writer, const TModelParams& params);

// Reads the record into a copy of `base` (so that nothing half-read reaches the caller) and
// refuses enumeration bytes the program never writes.
TModelParams ReadModelParamsRecord(BinaryReader& reader, const TModelParams& base);

}  // namespace qx

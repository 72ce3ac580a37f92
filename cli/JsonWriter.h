#pragma once

// The command line's JSON writer is the one of common/.
#include "common/JsonWriter.h"

namespace qx::cli {
using qx::TJsonWriter;
}  // namespace qx::cli

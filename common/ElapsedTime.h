#pragma once

#include <QString>
#include <cstdint>

namespace qx {

// Milliseconds as "mm:ss", or "hh:mm:ss" once there is a whole hour.
QString FormatElapsedTime(std::uint32_t ms);

}  // namespace qx

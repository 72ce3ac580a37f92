#pragma once

namespace qx {

// The XML reports for assembling a common report from several calculations are built in but
// not offered: while this is false their commands are hidden and disabled in the windows.
// (qalvex-cli report --xml writes them regardless.)
inline constexpr bool IsCommonReportEnabled = false;

}  // namespace qx

#pragma once

#include <cstdint>

namespace qx {

// Private memory the process really holds, in bytes: resident anonymous pages plus swapped
// ones (RssAnon + VmSwap of /proc/self/status). Unlike VmSize it is not inflated by address
// space that is only reserved (as sanitizers do). 0 when it cannot be read.
std::uint64_t ProcessCommittedMemory();

}  // namespace qx

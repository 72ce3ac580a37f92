#include "engine/ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace qx {

std::uint64_t ProcessCommittedMemory() {
  std::ifstream status("/proc/self/status");
  std::uint64_t kilobytes = 0;
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("RssAnon:", 0) == 0 || line.rfind("VmSwap:", 0) == 0) {
      std::istringstream fields(line.substr(line.find(':') + 1));
      std::uint64_t value = 0;
      if (fields >> value) kilobytes += value;
    }
  }
  return kilobytes * 1024;
}

}  // namespace qx

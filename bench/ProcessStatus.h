#pragma once

// What the kernel says about this process, for the benchmarks' memory and processor figures.

#include <ctime>
#include <fstream>
#include <string>

namespace qx::bench {

// A field of /proc/self/status given in kB ("VmRSS:", "VmHWM:", ...), in MB; 0 when absent.
inline double StatusMegabytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024;
  return 0;
}

// Resets the high-water mark of resident memory (VmHWM), so that the next reading is the peak
// of what ran since.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace qx::bench

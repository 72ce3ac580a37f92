#pragma once

// Counting every allocation of a program, for the test and the benchmark that check that the
// engine's time loop allocates nothing. Replaces the global operator new: include it in one
// source file of a program only.

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/CalcProgress.h"

namespace qx::test {

inline std::atomic<long long> gAllocations{0};

// The allocation count at the first step's progress update. With a clock that never moves no
// later update makes texts, so everything allocated after it is the loop's.
class TFirstStepMark : public ICalcProgress {
 public:
  long long mark = -1;
  long long SinceMark() const { return gAllocations.load() - mark; }
  void SetMaximum(int) override {}
  bool ShouldStop() override { return false; }
  void SetStep(int, const QString&, const QString&, const QString&) override {}
  void SetTimes(const QString&, const QString&, const QString&) override {}
  void ProcessMessages() override { mark = gAllocations.load(); }
};

}  // namespace qx::test

void* operator new(std::size_t size) {
  ++qx::test::gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

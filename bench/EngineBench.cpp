// Engine benchmark: nanoseconds per room-step, peak memory, and allocations inside the time
// loop, for one room, a corridor with ten rooms, and fifty rooms, over 20 s of model time at
// the default step of 0.0001 s.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>
#include <string>

#include "engine/ZoneMath.h"

namespace {

std::atomic<long long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using qx::TZoneMath;

// Counts the allocations made after the first step's progress update: with a clock that
// never advances there is no other update, so whatever is allocated later is the loop's.
class TAllocationProbe : public qx::ICalcProgress {
public:
  long long atFirstStep = -1;
  void SetMaximum(int) override {}
  bool ShouldStop() override { return false; }
  void SetStep(int, const QString&, const QString&, const QString&) override {}
  void SetTimes(const QString&, const QString&, const QString&) override {}
  void ProcessMessages() override { atFirstStep = gAllocations.load(); }
};

// A fast liquid fire, so that within the 20 s smoke spreads through the doors and every
// branch of the balance is exercised, not only quiet rooms.
qx::TModelParams BenchParams() {
  qx::TModelParams p = qx::TModelParams::NewDocumentDefaults();
  p.Tmodel = 20;
  p.GorNagruzka = qx::gnAqua;
  p.Qn = 4e7;
  p.Vlin = 0.0108;
  p.PSIud_orig = 0.0145;
  p.D = 53;
  p.Lo2 = 1.03;
  p.Li = {0.024, 0.203, 0.0001};
  p.Nu = 0.95;
  return p;
}

void AddRoom(TZoneMath& e, double area, bool fire) {
  e.AddRoom(area, 4 * std::sqrt(area), 3, 50, 0, 1.7, fire ? "fire" : "room", 0, false, fire, {});
}

void AddDoor(TZoneMath& e, int a, int b) {
  e.AddProem(a, b, 2, 0.8, 0, 0, 0, 100, 0);
  e.AddProem(b, a, 2, 0.8, 0, 0, 0, 100, 0);
}

void BuildOneRoom(TZoneMath& e) { AddRoom(e, 30, true); }

// Room 0 is a corridor with a window; rooms 1 to `rooms` open onto it; the fire is in room 1.
void BuildCorridor(TZoneMath& e, int rooms) {
  AddRoom(e, 60, false);
  for (int r = 1; r <= rooms; ++r) {
    AddRoom(e, 20 + r, r == 1);
    AddDoor(e, 0, r);
  }
  e.AddProem(0, 0, 1.5, 1.2, 0.8, 573, 0, 100, 0);
  e.ochag_room = 1;
}

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double PeakMemoryMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

void RunEngine(benchmark::State& state, void (*build)(TZoneMath&)) {
  double seconds = 0;
  long long roomSteps = 0;
  long long loopAllocations = 0;
  for (auto _ : state) {
    TZoneMath engine;
    engine.ModelParams = BenchParams();
    build(engine);
    TAllocationProbe probe;
    engine.Progress = &probe;
    engine.TickCount = [] { return std::uint32_t{0}; };
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    engine.iCalc();
    const double cpuEnd = CpuSeconds();
    const auto end = std::chrono::steady_clock::now();
    loopAllocations = gAllocations.load() - probe.atFirstStep;
    seconds += cpuEnd - cpuStart;  // the machine is shared: processor time, not wall time
    roomSteps += static_cast<long long>(engine.Currstep) * engine.RoomDataCount();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["ns_per_room_step"] = seconds * 1e9 / static_cast<double>(roomSteps);
  state.counters["peak_MB"] = PeakMemoryMegabytes();
  state.counters["allocs_in_loop"] = static_cast<double>(loopAllocations);
}

void BM_OneRoom(benchmark::State& state) { RunEngine(state, &BuildOneRoom); }
void BM_CorridorWithTenRooms(benchmark::State& state) {
  RunEngine(state, [](TZoneMath& e) { BuildCorridor(e, 10); });
}
void BM_FiftyRooms(benchmark::State& state) {
  RunEngine(state, [](TZoneMath& e) { BuildCorridor(e, 49); });
}

BENCHMARK(BM_OneRoom)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorridorWithTenRooms)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiftyRooms)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

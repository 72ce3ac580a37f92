// The evacuation of the generated ten-storey building (2,001 rooms, 10 people in each of its
// 1,990 offices, the stairwell a stair room with its exit on the ground storey): the plan's
// hand-over with its checks, the route network, the routes and the flows; then the check of the
// result against one run's blocking times. The counters give the resident memory the
// evacuation adds to the plan's (peak minus the plan's, MB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <variant>

#include "bench/ProcessStatus.h"
#include "evac/EvacCheck.h"
#include "evac/EvacPreparation.h"
#include "evac/EvacResult.h"
#include "testsupport/plan/GeneratedBuilding.h"

namespace {

using namespace qx;

struct TBuilding {
  test::FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};
  TBuilding() {
    test::FillGeneratedBuilding(doc);
    test::AddEvacuationToGeneratedBuilding(doc);
  }
};

void BM_RoutesAndFlows(benchmark::State& state) {
  TBuilding b;
  const double planMemory = bench::StatusMegabytes("VmRSS:");
  bench::ResetPeakMemory();
  std::size_t routed = 0;
  for (auto _ : state) {
    const TEvacPreparation prepared = PrepareEvacuation(b.doc);
    if (!std::holds_alternative<TEvacInput>(prepared)) {
      state.SkipWithError("the building cannot be evacuated");
      return;
    }
    const TEvacResult result = ComputeEvacuation(std::get<TEvacInput>(prepared));
    routed =
        std::size_t(std::count_if(result.Rooms.begin(), result.Rooms.end(),
                                  [](const TEvacRoomResult& room) { return room.ExitDoor.has_value(); }));
    benchmark::DoNotOptimize(result);
  }
  state.counters["rooms routed"] = double(routed);
  state.counters["MB beyond the plan"] = bench::StatusMegabytes("VmHWM:") - planMemory;
}
BENCHMARK(BM_RoutesAndFlows)->Unit(benchmark::kMillisecond);

void BM_Check(benchmark::State& state) {
  TBuilding b;
  const TEvacInput input = std::get<TEvacInput>(PrepareEvacuation(b.doc));
  const TEvacResult result = ComputeEvacuation(input);
  TEvacBlocking blocking{.RoomBlocking = std::vector<double>(input.Rooms.size(), 120.0), .Tmodel = 600};
  for (auto _ : state) benchmark::DoNotOptimize(CheckEvacuation(result, input, blocking));
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

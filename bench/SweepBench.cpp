// Sweep benchmark: every room of a 12-room plan as the fire room, 60 s of model time at the
// default step, on 1 and 2 worker threads. Reports wall time, processor time (the machine is
// shared, so compare both) and the peak memory of the sweep above what the process held
// before it. The same plan with people in every office also times the evacuation the sweep
// adds: the routes once and the check of every scenario, as a share of the sweep's time.
#include <benchmark/benchmark.h>

#include <QPolygon>
#include <chrono>

#include "bench/ProcessStatus.h"
#include "plan/GraphicQX.h"
#include "results/EvacReport.h"
#include "results/Sweep.h"
#include "results/SweepEvacuation.h"
#include "results/SweepInput.h"
#include "testsupport/FireLoad.h"
#include "testsupport/plan/PlanFakes.h"

namespace {

using namespace qx;

using test::RectOutline;

// A window 1.5 m high and 1.2 m wide, 1 m above the floor, that opens at 573 K.
void AddWindow(TGraphicQX& doc, const QPolygon& outline) {
  TGraphicDoor& window = test::AddOpening(doc, outline, ptWindow);
  window.Height = 1.5;
  window.Width = 1.2;
  window.Bottom = 1;
  window.Tv = 573;
}

// A 60 m corridor with six offices on one side and five on the other, each with a door to
// the corridor and a window; the corridor has an exit at its end. 20 pixels per metre.
std::unique_ptr<TGraphicQX> TwelveRoomPlan() {
  auto doc = std::make_unique<TGraphicQX>();
  test::SetTwentyPixelsPerMetre(doc->Scale());
  TModelParams& p = doc->ModelParams;
  p = TModelParams::NewDocumentDefaults();
  p.Tmodel = 60;
  qx::test::ApplyLiquidFire(p);

  test::AddRoom(*doc, RectOutline(100, 300, 1300, 360)).SetName(QStringLiteral("Коридор"));
  test::AddOpening(*doc, RectOutline(1295, 320, 1305, 336));  // exit
  for (int i = 0; i < 11; ++i) {
    const bool north = i < 6;
    const int x = 100 + 200 * (north ? i : i - 6);
    const int wall = north ? 300 : 360;
    test::AddRoom(*doc, north ? RectOutline(x, 180, x + 200, 300) : RectOutline(x, 360, x + 200, 480))
        .SetName(QStringLiteral("Кабинет %1").arg(i + 1));
    test::AddOpening(*doc, RectOutline(x + 80, wall - 5, x + 96, wall + 5));
    const int outer = north ? 180 : 480;
    AddWindow(*doc, RectOutline(x + 90, outer - 5, x + 114, outer + 5));
  }
  return doc;
}

using bench::CpuSeconds;
using bench::ResetPeakMemory;
using bench::StatusMegabytes;

void BM_SweepTwelveRooms(benchmark::State& state) {
  const auto doc = TwelveRoomPlan();
  const TSweepInput input(*doc, {});
  const int jobs = int(state.range(0));
  double cpu = 0, peakAbove = 0;
  for (auto _ : state) {
    const double before = StatusMegabytes("VmRSS:");
    ResetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const TSweepResult sweep = RunSweep(input, jobs);
    cpu += CpuSeconds() - cpuStart;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    peakAbove = StatusMegabytes("VmHWM:") - before;
    if (sweep.FailedCount() > 0) state.SkipWithError("a scenario failed");
  }
  state.counters["scenarios"] = input.ScenarioCount();
  state.counters["cpu_s"] = cpu / double(state.iterations());
  state.counters["peak_MB_above_start"] = peakAbove;
}

BENCHMARK(BM_SweepTwelveRooms)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// 25 people in every office; their routes lead through the corridor to its exit.
void BM_SweepTwelveRoomsWithEvacuation(benchmark::State& state) {
  const auto doc = TwelveRoomPlan();
  for (std::size_t r = 1; r < doc->Rooms.size(); ++r) doc->Rooms[r]->People = 25;
  const TSweepInput input(*doc, {});
  double sweepSeconds = 0, evacSeconds = 0;
  long long notEnsured = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const TSweepResult sweep = RunSweep(input, 1);
    const auto swept = std::chrono::steady_clock::now();
    const TSweepEvacSummary evacuation = SweepEvacuationOf(*doc, sweep);
    const auto checked = std::chrono::steady_clock::now();
    sweepSeconds += std::chrono::duration<double>(swept - start).count();
    evacSeconds += std::chrono::duration<double>(checked - swept).count();
    state.SetIterationTime(std::chrono::duration<double>(checked - start).count());
    if (sweep.FailedCount() > 0 || !evacuation.Checks)
      state.SkipWithError("a scenario or the evacuation failed");
    if (evacuation.Checks)
      for (const auto& outcome : evacuation.Checks->Scenarios)
        notEnsured += outcome ? outcome->PeopleNotEnsured : 0;
  }
  const double n = double(state.iterations());
  state.counters["scenarios"] = input.ScenarioCount();
  state.counters["sweep_s"] = sweepSeconds / n;
  state.counters["evacuation_ms"] = 1000 * evacSeconds / n;
  state.counters["evacuation_share_percent"] = 100 * evacSeconds / sweepSeconds;
  state.counters["people_not_ensured"] = double(notEnsured) / n;
}

BENCHMARK(BM_SweepTwelveRoomsWithEvacuation)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

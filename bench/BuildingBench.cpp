// The generated building of ten storeys of 200 rooms (2,001 rooms with the stairwell, 3,990
// openings): the plan check, a whole redraw of one storey's plan layer, the hand-over to the
// engine, and a calculation of QX_BENCH_MODEL_TIME seconds of model time (10 unless set) at the
// document's default step, once, with the real memory budget of the histories. Run with
// QT_QPA_PLATFORM=offscreen; /usr/bin/time -v with --benchmark_filter=Calculation gives the
// peak memory of the calculation.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "bench/GuiBenchMain.h"
#include "engine/CalcErrors.h"
#include "engine/ZoneMath.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "settings/GlobalState.h"
#include "testsupport/plan/GeneratedBuilding.h"

namespace {

using namespace qx;

int ModelTime() {
  const char* text = std::getenv("QX_BENCH_MODEL_TIME");
  return text ? std::atoi(text) : 10;
}

// The building in a document with real settings (the drawing's colours and fonts).
struct TBuilding {
  QTemporaryDir dir;
  TGlobalState settings{dir.filePath(QStringLiteral("qalvex.ini"))};
  test::FakePlanView view;
  test::FakeNotifier notifier;
  test::RecordingMessages messages;
  TGraphicQX doc{&settings, {&view, &notifier, &messages, nullptr}};

  TBuilding() {
    test::FillGeneratedBuilding(doc);
    doc.ModelParams.Tmodel = ModelTime();
  }
};

void Count(benchmark::State& state, const TGraphicQX& doc) {
  state.counters["rooms"] = double(doc.Rooms.size());
  state.counters["openings"] = double(doc.Doors.size());
}

void BM_PlanCheck(benchmark::State& state) {
  TBuilding b;
  for (auto _ : state)
    if (!b.doc.CheckErrors()) state.SkipWithError("the plan check failed");
  Count(state, b.doc);
}

// The plan layer of the sixth storey drawn again: 200 rooms, 399 openings.
void BM_RedrawStorey(benchmark::State& state) {
  TBuilding b;
  b.doc.SetActiveFloor(5);
  for (auto _ : state) b.doc.ReDraw();
  Count(state, b.doc);
}

void BM_HandOver(benchmark::State& state) {
  TBuilding b;
  for (auto _ : state) {
    TZoneMath engine;
    FillEngineFromDocument(b.doc, engine);
    benchmark::DoNotOptimize(engine.Proems.data());
  }
  Count(state, b.doc);
}

void BM_Calculation(benchmark::State& state) {
  TBuilding b;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<TZoneMath>();
    FillEngineFromDocument(b.doc, *engine);
    state.ResumeTiming();
    try {
      engine->iCalc();
    } catch (const ECalcError& e) {
      state.SkipWithError(e.what());
      break;
    }
    state.PauseTiming();
    state.counters["steps"] = engine->steps;
    state.counters["PpS"] = engine->PpS;
    state.counters["ResultPoints"] = engine->ResultPoints;
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["model_s"] = ModelTime();
  Count(state, b.doc);
}

BENCHMARK(BM_PlanCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawStorey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calculation)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }

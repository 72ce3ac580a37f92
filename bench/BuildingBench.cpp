// The generated building of ten storeys of 200 rooms (2,001 rooms with the stairwell, 3,990
// openings): opening its project file in the program window until the plan is painted, the
// plan check, a whole redraw of one storey's plan layer, the hand-over to the engine, and a
// calculation of QX_BENCH_MODEL_TIME seconds of model time (10 unless set) at the document's
// default step, once, with the real memory budget of the histories. Then one storey alone
// (200 rooms): its calculation and the RTF report with a chart of every room and the floor
// picture, told of every picture as the progress display is. Run with
// QT_QPA_PLATFORM=offscreen; /usr/bin/time -v with --benchmark_filter=Calculation gives the
// peak memory of the calculation.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/MainWindow.h"
#include "app/PlanScen.h"
#include "bench/GuiBenchMain.h"
#include "charts/ChartPictures.h"
#include "charts/ResultChart.h"
#include "engine/EngineRun.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "results/PlanFloorPictures.h"
#include "results/ProjectRun.h"
#include "results/Report.h"
#include "settings/GlobalState.h"
#include "testsupport/app/SilentPrompts.h"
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
  TGraphicQX doc{&settings, {&view, &notifier, &messages}};

  explicit TBuilding(test::TBuildingSize size = {}) {
    test::FillGeneratedBuilding(doc, size);
    doc.ModelParams.Tmodel = ModelTime();
  }
};

// From the start of the window with the project on its command line until the plan view has
// painted the first storey.
void BM_OpenInWindow(benchmark::State& state) {
  TBuilding b;
  const QString project = b.dir.filePath(QStringLiteral("building.qxt"));
  SaveProject2File(b.doc, project);
  test::SilentPrompts prompts(QMessageBox::No);
  for (auto _ : state) {
    Tf_main window(b.dir.filePath(QStringLiteral("window.ini")), project, &prompts);
    window.resize(1200, 900);
    window.show();
    QApplication::processEvents();
    window.Scen().viewport()->repaint();
    state.PauseTiming();
    if (window.Plan().Rooms.size() != b.doc.Rooms.size()) state.SkipWithError("the project did not open");
    state.counters["rooms"] = double(window.Plan().Rooms.size());
    window.Plan().SetNeedSave(false);
    state.ResumeTiming();
  }
}

// Counts the pictures as the report's progress display is told of them.
class TPictureCount : public IReportProgress {
 public:
  int done = 0, total = 0;
  bool Advance(int d, int t) override {
    done = d;
    total = t;
    return true;
  }
};

// One storey of 200 rooms: the whole report with a chart of every room and the floor picture.
void BM_StoreyReport(benchmark::State& state) {
  TBuilding b({1, 200});
  TProjectRun run = RunProjectCalculation(b.doc);
  if (!run.Error.isEmpty()) {
    state.SkipWithError(run.Error.toStdString().c_str());
    return;
  }
  // Every room and calculation point in the report, as the viewer offers them.
  for (const auto& room : run.Result.Room)
    for (int k = 0; k < room->DataListCount(); ++k) room->GetItem(k).in_report = true;
  TPlanFloorPictures floors(b.doc);
  TResultChart chart;
  TChartPictures charts(chart);
  TPictureCount progress;
  for (auto _ : state) {
    TReport report(run.Result, {.TbUnits = tbuSeconds,
                                .ShowResStep = 10,
                                .ShowOFPInChart = true,
                                .ShowOFPInTables = true,
                                .IncludeRooms = true,
                                .IncludeCalcPoints = true,
                                .InsertStageImages = true});
    report.Floors = &floors;
    report.Charts = &charts;
    report.Progress = &progress;
    report.GenerateReport();
    state.counters["rtf_MB"] = double(report.rtfsrc().Bytes().size()) / 1e6;
  }
  state.counters["pictures"] = progress.done;
  state.counters["pictures_announced"] = progress.total;
  state.counters["model_s"] = ModelTime();
}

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
    const TEngineInput input = EngineInputFromDocument(b.doc, b.doc.FireRoom());
    benchmark::DoNotOptimize(input.Openings.data());
  }
  Count(state, b.doc);
}

void BM_Calculation(benchmark::State& state) {
  TBuilding b;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<TEngineResult> result;
    const TEngineInput input = EngineInputFromDocument(b.doc, b.doc.FireRoom());
    state.ResumeTiming();
    result = RunEngine(input);
    if (!result->ok()) {
      state.SkipWithError(result->Error.toStdString().c_str());
      break;
    }
    state.PauseTiming();
    state.counters["steps"] = result->steps;
    state.counters["PpS"] = result->PpS;
    state.counters["ResultPoints"] = result->ResultPoints;
    result.reset();
    state.ResumeTiming();
  }
  state.counters["model_s"] = ModelTime();
  Count(state, b.doc);
}

BENCHMARK(BM_OpenInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlanCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawStorey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calculation)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StoreyReport)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }

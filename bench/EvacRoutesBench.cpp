// Every evacuation route of a 500-room storey (the generated building) drawn over the plan in the
// real main window offscreen: one whole frame of the plan view with "Все маршруты" ticked and a
// room selected, zoomed out until the storey fits, against the same frame without routes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "app/EvacPanel.h"
#include "app/EvacuationRun.h"
#include "app/MainWindow.h"
#include "app/PlanScen.h"
#include "evac/EvacPreparation.h"
#include "plan/GraphicQX.h"
#include "testsupport/app/SilentPrompts.h"
#include "testsupport/plan/GeneratedBuilding.h"

namespace {

using namespace qx;

constexpr test::TBuildingSize kStorey{.storeys = 1, .roomsPerStorey = 500};
constexpr double kTmodel = 600;

QApplication& App() {
  static int argc = 1;
  static char name[] = "evac_routes_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct RoutesWindow {
  QTemporaryDir dir;
  test::SilentPrompts prompts{QMessageBox::No};
  std::unique_ptr<Tf_main> window;
  std::size_t routes = 0;

  RoutesWindow() {
    window = std::make_unique<Tf_main>(dir.filePath(QStringLiteral("bench.ini")), QString(), &prompts);
    window->resize(1600, 1000);
    window->show();
    TGraphicQX& plan = window->Plan();
    test::FillGeneratedBuilding(plan, kStorey);
    test::AddEvacuationToGeneratedBuilding(plan, kStorey);
    plan.ReDraw();
    // The routes checked against a fire that blocks nothing: the drawing does not depend on it.
    auto run = std::make_shared<TEvacuationRun>();
    run->Input = std::get<TEvacInput>(PrepareEvacuation(plan));
    run->Result = ComputeEvacuation(run->Input);
    const TEvacBlocking blocking{std::vector<double>(run->Input.Rooms.size(), kTmodel), kTmodel};
    run->Check = CheckEvacuation(run->Result, run->Input, blocking);
    run->FireRoom = plan.FireRoom();
    run->Revision = plan.Revision();
    routes = run->Result.Rooms.size();
    window->EvacuationReady(run);
    QApplication::processEvents();
    // The whole storey, its corridor 20 000 pixels long, across the view.
    TPlanScen& view = window->Scen();
    const double width = test::TBuildingLayout(kStorey).CorridorRight() + 200;
    view.SetZoom(view.viewport()->width() / width);
    window->Evacuation().SelectRoom(0);
    window->Evacuation().ShowAllRoutes(true);
    QApplication::processEvents();
  }
  ~RoutesWindow() {
    window->Plan().SetNeedSave(false);
    window.reset();
  }
};

// One frame of the plan view: argument 1 with every route, 0 without.
void BM_PlanViewFrame(benchmark::State& state) {
  App();
  RoutesWindow w;
  TPlanScen& view = w.window->Scen();
  if (!state.range(0)) view.SetRoutes({});
  for (auto _ : state) view.viewport()->repaint();
  state.counters["routes"] = double(w.routes);
  state.counters["stretches"] = double(view.Routes().size());
}

BENCHMARK(BM_PlanViewFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

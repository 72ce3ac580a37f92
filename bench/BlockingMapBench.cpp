// The blocking map on a storey of 500 rooms in the real main window offscreen: one step of the
// time slider (the rooms' states at the new moment, the plan layer redrawn where they changed
// and the view repainted), and a jump from the start to the end, where every room changes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>
#include <QTemporaryDir>
#include <memory>

#include "app/BlockingMapPanel.h"
#include "app/MainWindow.h"
#include "plan/GraphicQX.h"
#include "testsupport/app/SilentPrompts.h"
#include "testsupport/plan/PlanFakes.h"

namespace {

using namespace qx;

constexpr int kColumns = 25;
constexpr int kRows = 20;
constexpr int kCellWidth = 140;
constexpr int kCellHeight = 125;
constexpr int kGap = 5;
constexpr int kTmodel = 600;

// A 25 x 20 grid of named rooms filling the canvas, a door to the right-hand neighbour and a
// window in the upper wall of each.
void FillStorey(TGraphicQX& plan) {
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const int left = column * kCellWidth + kGap, top = row * kCellHeight + kGap;
      test::AddRectRoom(plan, QRect(left, top, kCellWidth - 2 * kGap, kCellHeight - 2 * kGap))
          .SetName(QStringLiteral("Помещение %1").arg(row * kColumns + column + 1));
      const int midX = left + kCellWidth / 2 - kGap, midY = top + kCellHeight / 2 - kGap;
      if (column + 1 < kColumns)
        test::AddRectDoor(plan, QRect(left + kCellWidth - 3 * kGap, midY - 10, 4 * kGap, 20));
      test::AddRectDoor(plan, QRect(midX - 15, top - 3, 30, 6), 0, ptWindow);
    }
  plan.GetActiveFloorObj().Scale().Scale = 0.05;
}

// The smoke spreads from the corner room by one room of distance every 6 s and blocks each
// room 60 s after it came; the farthest rooms are never blocked.
TBlockingTimeline SpreadFromCorner() {
  TBlockingTimeline timeline;
  timeline.Tmodel = kTmodel;
  timeline.FireRoom = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const double arrival = 6.0 * (row + column);
      timeline.Rooms.push_back({arrival, std::min(arrival + 60, double(kTmodel))});
    }
  return timeline;
}

struct MapWindow {
  QTemporaryDir dir;
  test::SilentPrompts prompts{QMessageBox::No};
  std::unique_ptr<Tf_main> window;

  MapWindow() {
    window = std::make_unique<Tf_main>(dir.filePath(QStringLiteral("bench.ini")), QString(), &prompts);
    window->resize(1200, 900);
    window->show();
    FillStorey(window->Plan());
    window->Plan().ReDraw();
    window->BlockingMapReady(SpreadFromCorner(), true, {});
    QApplication::processEvents();
  }
  ~MapWindow() {
    window->Plan().SetNeedSave(false);
    window.reset();
  }
  static void PaintQueued() { QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }
};

QApplication& App() {
  static int argc = 1;
  static char name[] = "blocking_map_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// One step of the slider: a second of model time further, over and over through the run.
void BM_SliderStep(benchmark::State& state) {
  App();
  MapWindow map;
  TBlockingMapPanel& panel = map.window->BlockingMap();
  int second = 0;
  for (auto _ : state) {
    second = (second + 1) % (kTmodel + 1);
    panel.SetTime(second);
    map.PaintQueued();
  }
  state.counters["rooms"] = double(map.window->Plan().Rooms.size());
}

// From the start to the end and back: every room changes its colour. Argument 0: the plan
// layer only, 1: with the view's repaint.
void BM_SliderJump(benchmark::State& state) {
  App();
  MapWindow map;
  TBlockingMapPanel& panel = map.window->BlockingMap();
  bool atEnd = false;
  for (auto _ : state) {
    atEnd = !atEnd;
    panel.SetTime(atEnd ? kTmodel : 0);
    if (state.range(0)) map.PaintQueued();
  }
  state.counters["rooms"] = double(map.window->Plan().Rooms.size());
}

BENCHMARK(BM_SliderStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SliderJump)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

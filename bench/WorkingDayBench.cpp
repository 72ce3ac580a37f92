// A working day in the program window, offscreen: 300 cycles of drawing a room, dragging it,
// undo, redo, save, undo back, a calculation and its results viewer. Reports the resident
// memory after the first 50 cycles (everything made once has been made by then) and after the
// last, and how much it grew in between: what a long day would add to a short one.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "bench/GuiBenchMain.h"
#include "bench/ProcessStatus.h"
#include "testsupport/app/SilentPrompts.h"
#include "testsupport/app/WorkingDay.h"

namespace {

using namespace qx;

constexpr int kWarmUpCycles = 50;
constexpr int kCycles = 300;

void BM_WorkingDay(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("office.qxt"));
    QFile::copy(QStringLiteral(QX_EXAMPLES_DIR "/office.qxt"), project);
    test::SilentPrompts prompts(QMessageBox::No);
    auto window = std::make_unique<Tf_main>(dir.filePath(QStringLiteral("bench.ini")), project, &prompts);
    window->resize(900, 700);
    window->show();
    QApplication::processEvents();
    test::TWorkingDay day(*window);
    double afterWarmUp = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      const std::string failure = day.Cycle();
      if (!failure.empty()) {
        state.SkipWithError(("cycle " + std::to_string(cycle) + ": " + failure).c_str());
        break;
      }
      if (cycle + 1 == kWarmUpCycles) afterWarmUp = bench::StatusMegabytes("VmRSS:");
    }
    const double atEnd = bench::StatusMegabytes("VmRSS:");
    state.counters["rss_after_50_MB"] = afterWarmUp;
    state.counters["rss_after_300_MB"] = atEnd;
    state.counters["growth_pct"] = afterWarmUp > 0 ? 100 * (atEnd - afterWarmUp) / afterWarmUp : 0;
    state.counters["cycles"] = kCycles;
    window->Plan().SetNeedSave(false);
    window.reset();
  }
}

BENCHMARK(BM_WorkingDay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }

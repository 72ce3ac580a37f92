// Results viewer benchmark on a big calculation: 200 rooms (every tenth with two calculation
// points) over 600 s of model time at 100 result points per second, i.e. 60 001 history
// entries per result set. Measured: InitForm with the first drawing painted, and one change of
// the room selection with the chart or the table redrawn and painted. The histories are made
// by formula; running the engine that long would take hours and measure the engine instead.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "bench/GuiBenchMain.h"
#include "engine/EngineInput.h"
#include "engine/EngineResult.h"
#include "results/ui/ShowResult.h"
#include "settings/GlobalState.h"
#include "testsupport/app/SilentPrompts.h"

namespace {

using namespace qx;

std::unique_ptr<TEngineResult> BigRun() {
  auto zm = std::make_unique<TEngineResult>();
  zm->ModelParams = TModelParams::NewDocumentDefaults();
  zm->ModelParams.Tmodel = 600;
  zm->StepsInPoint = 100;
  zm->ResultPoints = 600 * 100 + 1;
  zm->StartTickCount = 0;
  zm->EndTickCount = 3725000;
  for (int r = 0; r < 200; ++r) {
    TCalcPointInputList points;
    if (r % 10 == 0) points = {{QStringLiteral("А"), 1.5}, {QStringLiteral("Б"), 1.8}};
    const TEngineRoomInput room{.S = 20. + r % 7,
                                .P = 18,
                                .Height = 3,
                                .Lux = 50,
                                .Gd = r % 5 == 0 ? 5000. : 0,
                                .hr = 1.7,
                                .Name = QStringLiteral("Помещение %1").arg(r + 1),
                                .Floor = r / 20,
                                .IsOchag = r == 0,
                                .CalcPoints = points};
    zm->Room.push_back(room.MakeRoom());
  }
  zm->Proems.resize(zm->Room.size());
  for (int r = 0; r < zm->RoomCount(); ++r)
    for (int k = 0; k < zm->Room[std::size_t(r)]->DataListCount(); ++k) {
      TRoomData& d = zm->Room[std::size_t(r)]->GetItem(k);
      const double start = 5 + r % 50;  // smoke arrives later in rooms further away
      d.t_OFP_T = d.t_OFP_L = d.t_OFP_RoO2 = d.t_OFP_q = 600;
      d.t_OFP_Roi = {600, 600, 600};
      d.t_OFP_L = r % 3 == 0 ? 600 : start + 120;
      d.t_OFP_max = r % 3 == 0 ? 0 : start + 120;
      d.iParams_res.resize(std::size_t(zm->ResultPoints) + 1);
      for (std::size_t i = 0; i < d.iParams_res.size(); ++i) {
        const double t = double(i) * 0.01;
        const double smoke = t < start ? 0 : 1 - std::exp(-(t - start) / 60);
        TiParams& p = d.iParams_res[i];
        p.Fp = r == 0 ? 0.01 * t * t : 0;
        p.Yk = 3 - 2.5 * smoke;
        p.T2 = 293 + 200 * smoke;
        p.OFP_T = 293 + 80 * smoke;
        p.OFP_L = 50 - 45 * smoke;
        p.OFP_RoO2 = 0.27 - 0.05 * smoke;
        p.Gm = smoke * 0.4;
      }
    }
  return zm;
}

struct ViewerFixture {
  QTemporaryDir dir;
  TGlobalState settings{dir.filePath(QStringLiteral("bench.ini"))};
  test::SilentPrompts prompts{QMessageBox::Ok};
  TF_ShowResult viewer{settings, prompts};
  std::unique_ptr<TEngineResult> zm = BigRun();

  ViewerFixture() {
    viewer.show();
    QApplication::processEvents();
  }
  // What the user waits for: the window painted with the new drawing.
  void Paint() {
    QApplication::processEvents();
    benchmark::DoNotOptimize(viewer.grab());
  }
};

// Made on first use, gone before the application object.
std::unique_ptr<ViewerFixture> gFixture;

ViewerFixture& Fixture() {
  if (!gFixture) gFixture = std::make_unique<ViewerFixture>();
  return *gFixture;
}

void BM_InitForm(benchmark::State& state) {
  ViewerFixture& f = Fixture();
  for (auto _ : state) {
    f.viewer.InitForm(f.zm.get());
    f.Paint();
  }
}

// Alternates between two rooms with smoke on the hazard factor page ("По потере видимости").
void SelectionChange(benchmark::State& state, bool table) {
  ViewerFixture& f = Fixture();
  f.viewer.InitForm(f.zm.get());
  f.viewer.findChild<QTabWidget*>(QStringLiteral("PageAllResults"))->setCurrentIndex(1);
  f.viewer.findChild<QTabWidget*>(QStringLiteral("PageOFP"))->setCurrentIndex(table ? 1 : 0);
  auto* rooms = f.viewer.findChild<QComboBox*>(QStringLiteral("ComboOFPRooms"));
  f.Paint();
  int entry = 0;
  for (auto _ : state) {
    entry = entry == 5 ? 7 : 5;
    rooms->setCurrentIndex(entry);
    f.Paint();
  }
}

void BM_SelectRoomChart(benchmark::State& state) { SelectionChange(state, false); }
void BM_SelectRoomTable(benchmark::State& state) { SelectionChange(state, true); }

BENCHMARK(BM_InitForm)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectRoomChart)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectRoomTable)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, [] { gFixture.reset(); });
}

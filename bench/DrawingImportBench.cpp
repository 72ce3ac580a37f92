// A storey drawing of 10,000 entities imported with its rooms: 2,500 rooms of 4 x 3 m as closed
// polylines with their names, and 5,000 lines of walls and door leaves, in millimetres. From
// the file to the plan: reading through OGR, the picture, the rooms and the document's step.
// Run with QT_QPA_PLATFORM=offscreen; the peak resident memory is a counter.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench/ProcessStatus.h"
#include "drawing/DrawingImport.h"
#include "drawing/tests/DxfText.h"
#include "plan/GraphicQX.h"

namespace {

using namespace qx;

constexpr int kColumns = 50, kRows = 50;

QString WriteStorey(const QTemporaryDir& dir) {
  test::TDxfText dxf(4);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const double x = c * 4000.0, y = r * 3000.0;
      dxf.Rect("Помещения", x, y, x + 4000, y + 3000);
      dxf.Text("Помещения", {x + 1000, y + 1000}, 250, QStringLiteral("%1.%2").arg(r + 1).arg(c + 1));
      dxf.Line("Стены", {x + 100, y + 100}, {x + 3900, y + 100});
      dxf.Line("Двери", {x + 1500, y}, {x + 1500, y + 900});
    }
  return dxf.Save(dir, "storey.dxf");
}

void BM_ImportDrawingWithRooms(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WriteStorey(dir);
  std::size_t rooms = 0;
  double peak = 0;
  for (auto _ : state) {
    bench::ResetPeakMemory();
    TGraphicQX doc;
    const TDrawingFile file = TDrawingFile::Open(path);
    TDrawingImportOptions options;
    options.RoomsLayer = QStringLiteral("Помещения");
    const TDrawingImport import = PrepareDrawingImport(file, options, doc.ScenSize);
    doc.ImportFloorDrawing(0, import.Floor);
    rooms = doc.Rooms.size();
    peak = std::max(peak, bench::StatusMegabytes("VmHWM:"));
  }
  state.counters["rooms"] = double(rooms);
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ImportDrawingWithRooms)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

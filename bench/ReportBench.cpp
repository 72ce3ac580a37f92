// RTF report benchmark on a big storey: a 60 m corridor with 30 offices on each side, every
// door open, an exit at the corridor's end, 300 s of fire at a step of 0.0001 s (30 001 result
// points per set). The storey is calculated once; measured are the whole report (charts of
// every room, as the viewer writes it by default) and one chart picture of a room, each with
// the curves reduced to the picture's pixel columns and with every point drawn.
// The machine is shared: every case runs five times and the median counts.
// QX_BENCH_REPORT_DIR=FOLDER also saves the reports there (storey.rtf, storey-every-point.rtf),
// to compare them in an office program.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "bench/GuiBenchMain.h"
#include "charts/ChartPictures.h"
#include "charts/ResultChart.h"
#include "cli/EngineJson.h"
#include "engine/EngineRun.h"
#include "results/Report.h"

namespace {

using namespace qx;

// The fire parameters of the golden twenty-room corridor, 300 s of model time.
TModelParams FireParams() {
  QFile file(QStringLiteral(QX_GOLDEN_DIR "/twenty-room-corridor.json"));
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + file.fileName().toStdString());
  QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  root["rooms"] = QJsonArray{QJsonObject{{"S", 1},
                                         {"P", 4},
                                         {"Height", 3},
                                         {"Lux", 50},
                                         {"Gd", 0},
                                         {"hr", 1.7},
                                         {"name", "x"},
                                         {"floor", 0},
                                         {"AutoPAvl", false},
                                         {"IsOchag", true},
                                         {"calc_points", QJsonArray()}}};
  root.remove("openings");
  TModelParams params = cli::ReadEngineInput(QJsonDocument(root).toJson()).ModelParams;
  params.Tmodel = 300;
  params.step = 0.0001;
  return params;
}

// Room 0 is the corridor (60 m x 2 m), rooms 1..60 the offices (6 m x 3 m), the fire in the
// first office.
TEngineResult CalculatedStorey() {
  TEngineInput input;
  input.ModelParams = FireParams();
  input.FireRoom = 1;
  const auto room = [](double S, double P, const QString& name, bool fire) {
    return TEngineRoomInput{
        .S = S, .P = P, .Height = 3, .Lux = 50, .hr = 1.7, .Name = name, .IsOchag = fire, .CalcPoints = {}};
  };
  const auto door = [](int from, int to, double width) {
    return TEngineOpeningInput{
        .Room1 = from, .Room2 = to, .Height = 2, .Width = width, .OpenPercent = 100, .Floor = 0};
  };
  input.Rooms.push_back(room(120, 124, QStringLiteral("Коридор"), false));
  for (int side = 0; side < 2; ++side)
    for (int k = 1; k <= 30; ++k)
      input.Rooms.push_back(
          room(18, 18, QStringLiteral("Кабинет %1").arg(side * 100 + k), side == 0 && k == 1));
  for (int office = 1; office <= 60; ++office) {
    input.Openings.push_back(door(0, office, 0.9));
    input.Openings.push_back(door(office, 0, 0.9));
  }
  input.Openings.push_back(door(0, 0, 1.2));  // the exit at the corridor's end
  TEngineResult result = RunEngine(input);
  if (!result.ok()) throw std::runtime_error(result.Error.toStdString());
  for (const auto& room : result.Room) room->GetItem(0).in_report = true;
  return result;
}

const TEngineResult& Storey() {
  static const TEngineResult result = CalculatedStorey();
  return result;
}

TReport MakeReport(const TEngineResult& zm) { return TReport(zm, TReportParams{}); }

void BM_StoreyReport(benchmark::State& state) {
  const TEngineResult& zm = Storey();
  TResultChart chart;
  TChartPictures charts(chart, state.range(0) != 0);
  QByteArray bytes;
  for (auto _ : state) {
    TReport report = MakeReport(zm);
    report.Charts = &charts;
    report.TitleFolder = QStringLiteral(QX_TITLE_DIR);
    report.GenerateReport();
    bytes = report.rtfsrc().Bytes();
  }
  state.counters["MB"] = double(bytes.size()) / 1e6;
  const QString folder = qEnvironmentVariable("QX_BENCH_REPORT_DIR");
  if (!folder.isEmpty()) {
    QFile file(folder + (state.range(0) ? "/storey-every-point.rtf" : "/storey.rtf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      state.SkipWithError("cannot save");
  }
}

// One hazard factor picture of an office next to the fire, as the report draws it.
void BM_ChartPicture(benchmark::State& state) {
  const TEngineResult& zm = Storey();
  TResultChart chart;
  TChartPictures charts(chart, state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(charts.GenerateChartBitmap(2, 0, prOFP_L, zm, false));
}

// Argument 1: every point of the curves drawn, as before the pixel-column reduction.
BENCHMARK(BM_StoreyReport)
    ->ArgName("everyPoint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ChartPicture)
    ->ArgName("everyPoint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }

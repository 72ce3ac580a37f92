// Engine benchmark: processor nanoseconds per room-step, peak memory and allocations inside
// the time loop, over 200 s of model time at the default step of 0.0001 s, for
//   one room, the three-room row and the twenty-room corridor (the engine inputs of the
//   golden tests, so `qalvex-cli engine` can time the same runs),
//   a corridor with ten rooms and a 200-room building (ten floors of a corridor with
//   nineteen rooms, joined by a stairwell, the fire on the ground floor), generated here
//   with the fire of the twenty-room corridor,
//   the 200-room building again keeping only its blocking times (what the sweep runs),
//   a fire whose burning area reaches the floor of its small room early in the run,
//   the balance of the one room alone: the least a step can cost with the same results.
// The machine is shared: each case runs three times; the least and the median are reported
// (the least is the run others disturbed least); callgrind
// instruction counts (QX_BENCH_MODEL_TIME and QX_BENCH_REPETITIONS shorten the runs for it)
// compare more reliably.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BalanceAlone.h"
#include "cli/EngineJson.h"
#include "engine/EngineRun.h"
#include "engine/tests/LoopAllocations.h"

namespace {

QByteArray ReadInput(const char* name) {
  QFile file(QStringLiteral(QX_GOLDEN_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + file.fileName().toStdString());
  return file.readAll();
}

// Model time of every case: 200 s unless QX_BENCH_MODEL_TIME says otherwise.
int ModelTime() {
  const char* text = std::getenv("QX_BENCH_MODEL_TIME");
  return text ? std::atoi(text) : 200;
}

// An engine input of generated rooms and openings with the fire of the twenty-room corridor.
class TInputBuilder {
 public:
  QJsonArray rooms, openings;

  int Room(const QString& name, double area, double perimeter, double height, int floor, bool fire = false) {
    rooms.append(QJsonObject{{"S", area},
                             {"P", perimeter},
                             {"Height", height},
                             {"Lux", 50},
                             {"Gd", 0},
                             {"hr", 1.7},
                             {"name", name},
                             {"floor", floor},
                             {"AutoPAvl", false},
                             {"IsOchag", fire},
                             {"calc_points", QJsonArray()}});
    if (fire) fireRoom = static_cast<int>(rooms.size()) - 1;
    return static_cast<int>(rooms.size()) - 1;
  }
  // bottomA and bottomB: the sill above the floor of each room.
  void Door(int a, int b, double bottomA = 0, double bottomB = 0) {
    Opening(a, b, 2, 0.9, bottomA, 0);
    Opening(b, a, 2, 0.9, bottomB, 0);
  }
  void Window(int room, int floor) { Opening(room, room, 1.5, 1.2, 0.9, 573, floor); }

  QByteArray Json() const {
    QJsonObject params =
        QJsonDocument::fromJson(ReadInput("twenty-room-corridor.json")).object()["params"].toObject();
    return QJsonDocument(
               QJsonObject{
                   {"params", params}, {"ochag_room", fireRoom}, {"rooms", rooms}, {"openings", openings}})
        .toJson();
  }

 private:
  int fireRoom = 0;
  void Opening(int r1, int r2, double height, double width, double bottom, double tv, int floor = 0) {
    openings.append(QJsonObject{{"r1", r1},
                                {"r2", r2},
                                {"Height", height},
                                {"Width", width},
                                {"Bottom", bottom},
                                {"Tv", tv},
                                {"Tz", 0},
                                {"OpenPercent", 100},
                                {"floor", floor}});
  }
};

// A corridor with `rooms` rooms off it on one storey, the fire in the first room.
void AddStorey(TInputBuilder& b, int floor, int rooms, int stairwell = -1) {
  const int corridor = b.Room(QString("Коридор %1").arg(floor + 1), 60, 64, 3, floor);
  b.Window(corridor, floor);
  for (int r = 1; r <= rooms; ++r) {
    const int room = b.Room(QString("Помещение %1.%2").arg(floor + 1).arg(r), 18 + r % 5, 18, 3, floor,
                            floor == 0 && r == 1);
    b.Door(corridor, room);
    if (r % 4 == 0) b.Window(room, floor);
  }
  if (stairwell >= 0) b.Door(corridor, stairwell, 0, 3.0 * floor);
}

QByteArray TenRoomCorridor() {
  TInputBuilder b;
  AddStorey(b, 0, 10);
  return b.Json();
}

QByteArray Building() {
  TInputBuilder b;
  const int stairwell = b.Room("Лестничная клетка", 18, 18, 30, 0);
  for (int floor = 0; floor < 10; ++floor) AddStorey(b, floor, 19, stairwell);
  return b.Json();
}

// Runs of every case: 3 unless QX_BENCH_REPETITIONS says otherwise (1 under callgrind).
int Repetitions() {
  const char* text = std::getenv("QX_BENCH_REPETITIONS");
  return text ? std::atoi(text) : 3;
}

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The high-water mark of resident memory, reset before each run so that it is that run's.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemoryMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

void RunEngine(benchmark::State& state, const QByteArray& json, bool blockingTimesOnly = false) {
  double seconds = 0;
  long long roomSteps = 0;
  long long loopAllocations = 0;
  double peak = 0;
  qx::TEngineInput input = qx::cli::ReadEngineInput(json);
  input.ModelParams.Tmodel = ModelTime();
  for (auto _ : state) {
    ResetPeakMemory();
    qx::test::TFirstStepMark probe;
    const qx::TRunOptions options{.BlockingTimesOnly = blockingTimesOnly,
                                  .Progress = &probe,
                                  .TickCount = [] { return std::uint32_t{0}; }};
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const qx::TEngineResult result = qx::RunEngine(input, options);
    const double cpuEnd = CpuSeconds();
    const auto end = std::chrono::steady_clock::now();
    if (!result.ok()) {
      state.SkipWithError(result.Error.toStdString().c_str());
      return;
    }
    loopAllocations = probe.SinceMark();
    seconds += cpuEnd - cpuStart;  // the machine is shared: processor time, not wall time
    // Rooms, not records: a calculation point is part of its room's step.
    roomSteps += static_cast<long long>(result.Currstep) * result.RoomCount();
    peak = PeakMemoryMegabytes();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["ns_per_room_step"] = seconds * 1e9 / static_cast<double>(roomSteps);
  state.counters["peak_MB"] = peak;
  state.counters["allocs_in_loop"] = static_cast<double>(loopAllocations);
}

void BM_OneRoom(benchmark::State& state) { RunEngine(state, ReadInput("one-room.json")); }
void BM_ThreeRoomRow(benchmark::State& state) { RunEngine(state, ReadInput("three-room-row.json")); }
void BM_TenRoomCorridor(benchmark::State& state) { RunEngine(state, TenRoomCorridor()); }
void BM_TwentyRoomCorridor(benchmark::State& state) {
  RunEngine(state, ReadInput("twenty-room-corridor.json"));
}
void BM_Building200Rooms(benchmark::State& state) { RunEngine(state, Building()); }
void BM_Building200RoomsBlockingTimesOnly(benchmark::State& state) { RunEngine(state, Building(), true); }
// A fire in a 1.5 m2 store room off a corridor: its burning area fills the floor after 64 s.
void BM_CappedFire(benchmark::State& state) { RunEngine(state, ReadInput("capped-fire-mccefry.json")); }

// The one room's balance with nothing else a step does, while the layer is above the
// floor-level leak. Each step starts from the boundary the last one ended at, through a
// power, five divisions and a dozen additions and products in a row: no reordering that
// keeps the bits makes a step shorter than that chain. Checked against the engine first.
void BM_OneRoomBalanceAlone(benchmark::State& state) {
  qx::TEngineInput input = qx::cli::ReadEngineInput(ReadInput("one-room.json"));
  const double step = input.ModelParams.step;
  const auto stepsIn = [step](int seconds) { return static_cast<int>(std::lround(seconds / step)); };
  // The whole seconds before the layer reaches the leak.
  const int seconds =
      static_cast<int>(qx::bench::OneRoomBalanceAlone(input, stepsIn(ModelTime())).steps * step);
  const int steps = stepsIn(seconds);
  const qx::bench::TBalanceEnd alone = qx::bench::OneRoomBalanceAlone(input, steps);
  input.ModelParams.Tmodel = seconds;
  const qx::TEngineResult engine = qx::RunEngine(input);
  if (seconds < 1 || !engine.ok() || alone.leaked || alone.steps != engine.Currstep ||
      alone.Yk != engine.Room[0]->GetItem(0).iParams_i1.Yk ||
      alone.YkP != engine.Room[0]->GetItem(0).iParams_i1.YkP) {
    state.SkipWithError("the balance alone no longer computes what the engine does");
    return;
  }
  double cpuSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    benchmark::DoNotOptimize(qx::bench::OneRoomBalanceAlone(input, steps).Yk);
    cpuSeconds += CpuSeconds() - cpuStart;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["ns_per_room_step"] = cpuSeconds * 1e9 / (static_cast<double>(steps) * state.iterations());
  state.counters["model_seconds"] = seconds;
}

// The least of the repetitions: on a shared machine the run least disturbed by others.
double Least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

#define QX_ENGINE_BENCHMARK(fn)         \
  BENCHMARK(fn)                         \
      ->UseManualTime()                 \
      ->Unit(benchmark::kMillisecond)   \
      ->Iterations(1)                   \
      ->Repetitions(Repetitions())      \
      ->ComputeStatistics("min", Least) \
      ->ReportAggregatesOnly(true)

QX_ENGINE_BENCHMARK(BM_OneRoom);
QX_ENGINE_BENCHMARK(BM_ThreeRoomRow);
QX_ENGINE_BENCHMARK(BM_TenRoomCorridor);
QX_ENGINE_BENCHMARK(BM_TwentyRoomCorridor);
QX_ENGINE_BENCHMARK(BM_Building200Rooms);
QX_ENGINE_BENCHMARK(BM_Building200RoomsBlockingTimesOnly);
QX_ENGINE_BENCHMARK(BM_CappedFire);
QX_ENGINE_BENCHMARK(BM_OneRoomBalanceAlone);

}  // namespace

BENCHMARK_MAIN();

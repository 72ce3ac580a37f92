// Evacuation benchmark: routes and times of a ten-storey building of 2,044 rooms (four wings a
// storey, each a corridor of 50 offices ending at a stair room that runs through every storey
// and opens outside on the ground floor), and the check of the result against one run's blocking
// times. One pixel is one metre.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "evac/EvacCheck.h"

namespace {

using namespace qx;

constexpr int kFloors = 10;
constexpr int kWings = 4;
constexpr int kOfficesPerSide = 25;
constexpr double kOfficeWidth = 4;  // along the corridor
constexpr double kOfficeDepth = 6;
constexpr double kCorridorWidth = 2;

TEvacRoomInput Room(int floor, double x0, double y0, double x1, double y1, int people) {
  TEvacRoomInput room;
  room.Name = QStringLiteral("Помещение");
  room.People = people;
  room.Floor = room.TopFloor = floor;
  room.Outline = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  room.Scale = 1;
  room.PathWidth = std::min(x1 - x0, y1 - y0);
  return room;
}

void AddDoor(TEvacInput& input, int floor, double x, double y, double width, std::vector<int> rooms) {
  input.Doors.push_back({int(input.Doors.size()), floor, {x, y}, 1, width, std::move(rooms)});
}

TEvacInput Building() {
  TEvacInput input;
  const double length = kOfficesPerSide * kOfficeWidth;
  const double wingStep = 2 * kOfficeDepth + kCorridorWidth + 4;
  std::vector<int> stairs;
  for (int w = 0; w < kWings; ++w) {
    TEvacRoomInput stair = Room(0, length, w * wingStep + kOfficeDepth - 2, length + 6,
                                w * wingStep + kOfficeDepth + kCorridorWidth + 2, 0);
    stair.EvacKind = ekStair;
    stair.TopFloor = kFloors - 1;
    stair.FlightLength = 7.4;
    stairs.push_back(int(input.Rooms.size()));
    input.Rooms.push_back(stair);
  }
  for (int f = 0; f < kFloors; ++f) {
    for (int w = 0; w < kWings; ++w) {
      const double y = w * wingStep + kOfficeDepth;  // the corridor's north side
      const int corridor = int(input.Rooms.size());
      input.Rooms.push_back(Room(f, 0, y, length, y + kCorridorWidth, 0));
      for (int i = 0; i < kOfficesPerSide; ++i) {
        const double x = i * kOfficeWidth;
        for (const bool north : {true, false}) {
          const int office = int(input.Rooms.size());
          const double y0 = north ? y - kOfficeDepth : y + kCorridorWidth;
          input.Rooms.push_back(Room(f, x, y0, x + kOfficeWidth, y0 + kOfficeDepth, 5 + i % 7));
          AddDoor(input, f, x + kOfficeWidth / 2, north ? y : y + kCorridorWidth, 0.9, {office, corridor});
        }
      }
      AddDoor(input, f, length, y + kCorridorWidth / 2, 1.2, {corridor, stairs[w]});
      if (f == 0) AddDoor(input, f, length + 6, y + kCorridorWidth / 2, 1.2, {stairs[w]});
    }
  }
  return input;
}

void BM_ComputeEvacuation(benchmark::State& state) {
  const TEvacInput input = Building();
  TEvacResult result;
  for (auto _ : state) benchmark::DoNotOptimize(result = ComputeEvacuation(input));
  // Every office reaches an exit: a building that measured nothing would show here.
  const auto routed = std::count_if(result.Rooms.begin(), result.Rooms.end(),
                                    [](const TEvacRoomResult& room) { return room.ExitDoor.has_value(); });
  state.counters["rooms"] = double(input.Rooms.size());
  state.counters["routed"] = double(routed);
  state.counters["segments"] = double(result.Segments.size());
  state.counters["doors"] = double(input.Doors.size());
}
BENCHMARK(BM_ComputeEvacuation)->Unit(benchmark::kMillisecond);

void BM_CheckEvacuation(benchmark::State& state) {
  const TEvacInput input = Building();
  const TEvacResult result = ComputeEvacuation(input);
  const TEvacBlocking blocking{std::vector<double>(input.Rooms.size(), 300), 600};
  for (auto _ : state) benchmark::DoNotOptimize(CheckEvacuation(result, input, blocking));
}
BENCHMARK(BM_CheckEvacuation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

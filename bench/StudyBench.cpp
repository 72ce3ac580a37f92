// Probabilistic study benchmark: samples per second of the office example (its five rooms as
// fire rooms, four fire-load values drawn) on 1 and 2 worker threads; then on one thread with
// people in every room, whose evacuation each sample checks: the flows computed once (only the
// start delay drawn) and per sample (the people factor drawn too).
//
// Two MPI processes instead of threads (Release build):
//   cat > /tmp/office-study.json <<END
//   {"project": "$PWD/examples/office.qxt", "samples": 16, "fire_rooms": "all", "parameters": {
//    "PSIud_orig": {"dist": "uniform", "min": 0.01, "max": 0.02},
//    "Vlin": {"dist": "triangular", "min": 0.01, "mode": 0.0108, "max": 0.02},
//    "Qn": {"dist": "normal", "mean": 13.8e6, "sd": 1e6, "min": 10e6, "max": 18e6},
//    "D": {"dist": "lognormal", "mean": 53, "sd": 10, "min": 20, "max": 120}}}
//   END
//   cd /tmp
//   time mpirun --allow-run-as-root --bind-to none -np 2 $OLDPWD/build/release/cli/qalvex-cli
//     study office-study.json --mpi -o r.json   (one line)
// (mpirun ties each process to one core by default; on a machine shared with other work
// --bind-to none lets the processes move to whichever core is free.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "results/Study.h"
#include "results/StudyFile.h"

namespace {

using namespace qx;

constexpr int kSamples = 8;

const char* const kStudy = R"({"project": "office.qxt", "samples": 8, "fire_rooms": "all", "parameters": {
  "PSIud_orig": {"dist": "uniform", "min": 0.01, "max": 0.02},
  "Vlin": {"dist": "triangular", "min": 0.01, "mode": 0.0108, "max": 0.02},
  "Qn": {"dist": "normal", "mean": 13.8e6, "sd": 1e6, "min": 10e6, "max": 18e6},
  "D": {"dist": "lognormal", "mean": 53, "sd": 10, "min": 20, "max": 120}}})";

// The study's evacuation values: none, the start delay, or the start delay and the people factor.
TStudySetup OfficeStudy(int evacuation) {
  TStudySetup setup = ReadStudySetup(kStudy);
  if (evacuation >= 1)
    setup.Parameters.push_back(
        {StudyParameterIndex("evac.StartDelay"), {TDistribution::dkUniform, 0, 0, 120}});
  if (evacuation >= 2)
    setup.Parameters.push_back(
        {StudyParameterIndex("evac.PeopleFactor"), {TDistribution::dkUniform, 0, 0.5, 1.5}});
  std::sort(setup.Parameters.begin(), setup.Parameters.end(),
            [](auto& a, auto& b) { return a.Index < b.Index; });
  return setup;
}

// range(0): threads; range(1): 0 without people, 1 with people and the flows once, 2 per sample.
void BM_StudyOffice(benchmark::State& state) {
  TGraphicQX doc;
  LoadProject2File(doc, QStringLiteral(QX_EXAMPLES_DIR "/office.qxt"));
  if (state.range(1) > 0) {
    for (auto& room : doc.Rooms) room->People = 15;
    for (auto& door : doc.Doors)
      if (door->Width == 0) door->Width = 0.9;
  }
  const TStudySetup setup = OfficeStudy(int(state.range(1)));
  const TStudyInput input(setup, doc);
  const std::vector<int> numbers = MissingSamples(setup, {});
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<TStudySampleResult> samples = RunStudySamples(input, numbers, int(state.range(0)));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    for (const TStudySampleResult& s : samples)
      if (!s.Ok()) state.SkipWithError("a sample failed");
  }
  state.counters["samples_per_s"] = kSamples * double(state.iterations()) / seconds;
}

BENCHMARK(BM_StudyOffice)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

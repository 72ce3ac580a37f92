// Probabilistic study benchmark: samples per second of the office example (its five rooms as
// fire rooms, four fire-load values drawn) on 1 and 2 worker threads.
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

void BM_StudyOffice(benchmark::State& state) {
  TGraphicQX doc;
  LoadProject2File(doc, QStringLiteral(QX_EXAMPLES_DIR "/office.qxt"));
  const TStudySetup setup = ReadStudySetup(kStudy);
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

BENCHMARK(BM_StudyOffice)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

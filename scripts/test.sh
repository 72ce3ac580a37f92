#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
# The report tests read the RTF reports back with LibreOffice; QX_WITH_OFFICE=0 skips it.
QX_WITH_OFFICE="${QX_WITH_OFFICE:-1}" scripts/install-deps.sh
# Every source file is in a build list, every C++ file is formatted.
scripts/check-sources.sh
scripts/check-format.sh
scripts/check-writers.sh
# No library includes a window, the program or a layer above its own (docs/architecture.md).
scripts/check-layers.sh
build=build/asan
# The configurations are the presets of CMakePresets.json, which an IDE opens too.
cmake --preset asan >/dev/null
cmake --build "$build" --parallel "$(nproc)"
# clang-tidy's bugprone and performance checks over the program's code, at zero warnings.
scripts/check-tidy.sh "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# What users run: a Release build with warnings as errors (build/release, shared with the
# package check), and the engine benchmark once, whose time loop must not allocate.
release=build/release
cmake --preset release >/dev/null
cmake --build "$release" --parallel "$(nproc)"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)")
# File permissions do not bind the superuser: the permission tests (suites named *Permissions)
# run again as an unprivileged user.
scripts/test-unprivileged.sh "$build"
scripts/check-engine-allocations.sh "$release/bench/engine_bench"

# Data races between the worker threads of the sweep and the study: QX_WITH_TSAN=1 also builds
# their tests alone with ThreadSanitizer and runs them.
if [ "${QX_WITH_TSAN:-0}" = 1 ]; then
  cmake --preset tsan >/dev/null
  cmake --build build/tsan --target sweep_tests study_tests --parallel "$(nproc)"
  for t in sweep_tests study_tests; do TSAN_OPTIONS=halt_on_error=1 QT_QPA_PLATFORM=offscreen "build/tsan/results/tests/$t"; done
fi

# Every reader of outside input under libFuzzer for half a minute each (QX_FUZZ_SECONDS=0 skips it),
# from a fixed seed so that a failure here is one anybody finds again; scripts/fuzz.sh without
# QX_FUZZ_SEED, run longer by hand, looks further.
fuzz_seconds="${QX_FUZZ_SECONDS:-30}"
if [ "$fuzz_seconds" -gt 0 ]; then QX_FUZZ_SEED="${QX_FUZZ_SEED:-1}" scripts/fuzz.sh "$fuzz_seconds"; fi

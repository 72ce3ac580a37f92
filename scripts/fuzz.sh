#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in build/fuzz and runs each for the given number of seconds (default 60), as many at once as
# there are cores.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: project_file settings_file engine_json text_input drawing_file
# New corpus entries go to build/fuzz/corpus/TARGET (the committed seeds in fuzz/corpus stay as
# they are); an input that fails is written to build/fuzz/artifacts/TARGET and the script fails.
# Keep it as a regression fixture in fuzz/crashes/TARGET once the fault is mended.
# QX_FUZZ_SEED=N makes the run repeatable: the same seed on the same code tries the same inputs
# in the same order, so a failure on another machine is found again here by running longer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(project_file settings_file engine_json text_input drawing_file)

build=build/fuzz
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --preset fuzz >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# One target a core at a time: each still runs its full time.
fuzz_one() {
  local target=$1
  local corpus="$build/corpus/$target"
  local artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  local dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  local log="$build/fuzz_$target.log"
  local seed=()
  [ -n "${QX_FUZZ_SEED:-}" ] && seed=(-seed="$QX_FUZZ_SEED")
  # -rss_limit_mb and -malloc_limit_mb: no input may make a reader hold more; -timeout: nor loop.
  "$build/fuzz/fuzz_$target" "$corpus" "fuzz/corpus/$target" "${dict[@]}" "${seed[@]}" \
    -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=512 -timeout=10 \
    -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1
}
failed=()
running=()
report() {
  local target=$1 status=$2
  local log="$build/fuzz_$target.log"
  echo "== $target: $seconds s"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "fuzz target $target failed; the input is in $build/artifacts/$target/" >&2
    failed+=("$target")
  fi
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb|INFO: seed corpus)' "$log" || true
}
wait_first() {
  local pid=${running[0]%%:*} target=${running[0]#*:}
  local status=0
  wait "$pid" || status=$?
  running=("${running[@]:1}")
  report "$target" "$status"
}
for target in "${targets[@]}"; do
  [ ${#running[@]} -lt "$(nproc)" ] || wait_first
  fuzz_one "$target" &
  running+=("$!:$target")
done
while [ ${#running[@]} -gt 0 ]; do wait_first; done
[ ${#failed[@]} -eq 0 ] || exit 1

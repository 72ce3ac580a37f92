#!/usr/bin/env bash
# clang-tidy's bugprone and performance checks (.clang-tidy) over the program's own code: every
# source file of the libraries, the program and the command-line tool, with the project headers
# they include. Tests, benchmarks and fuzz targets are left out. Fails on any warning.
#   scripts/check-tidy.sh BUILD_DIR     a configured and built tree (for compile_commands.json
#                                       and the generated headers), e.g. build/asan
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: scripts/check-tidy.sh BUILD_DIR}"
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure $build first" >&2; exit 1; }
layers=(common engine params settings plan evac drawing results charts app cli)
mapfile -t files < <(git ls-files "${layers[@]/%//*.cpp}" | grep -v '/tests/')
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>/dev/null; then
  grep -E 'warning:|error:' "$log" | sort -u >&2
  echo "clang-tidy found the above in the program's code (.clang-tidy says which checks run)" >&2
  exit 1
fi
echo "clang-tidy: ${#files[@]} files of ${layers[*]} without a warning."

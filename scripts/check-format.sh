#!/usr/bin/env bash
# Fails, listing the files, when a tracked C++ file differs from what clang-format makes of it
# with the project's .clang-format. The generated fire-load table is left as it was made.
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-14 || command -v clang-format)"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!:params/FireParamsData.cpp')
offenders=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  "$format" --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || offenders+=("$f")
done
if [ ${#offenders[@]} -gt 0 ]; then
  echo "Not formatted (run: $format -i FILE...):" >&2
  printf '  %s\n' "${offenders[@]}" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files are formatted."

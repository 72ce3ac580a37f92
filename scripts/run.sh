#!/usr/bin/env bash
# Builds the program (optimised) and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
"$build/cli/qalvex-cli" --version
"$build/cli/qalvex-cli" --help

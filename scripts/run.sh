#!/usr/bin/env bash
# Builds the program (optimised) and starts it on an example project. Without a display it
# says so and calculates the example with the command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build/release
cmake --preset release >/dev/null
cmake --build "$build" --parallel "$(nproc)"
example=examples/office.qxt
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/app/qalvex" "$example"
fi
echo "No display found (DISPLAY and WAYLAND_DISPLAY are not set): the window cannot open here." >&2
echo "Running the headless calculation of $example instead:" >&2
"$build/cli/qalvex-cli" calc "$example"

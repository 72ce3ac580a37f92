#!/usr/bin/env bash
# Runs the engine benchmark once on its small cases and fails when the time loop allocated.
set -euo pipefail
bench="${1:?usage: check-engine-allocations.sh ENGINE_BENCH}"
json="$("$bench" --benchmark_filter='OneRoom|ThreeRoomRow' --benchmark_format=json 2>/dev/null)"
counts="$(grep -o '"allocs_in_loop": [^,}]*' <<<"$json" | sed 's/.*: //')"
if [ -z "$counts" ]; then
  echo "the engine benchmark reported no allocation counter" >&2
  exit 1
fi
if awk '$1 + 0 != 0 { bad = 1 } END { exit !bad }' <<<"$counts"; then
  echo "the engine's time loop allocated:" >&2
  grep -E '"(name|allocs_in_loop)"' <<<"$json" >&2
  exit 1
fi
echo "The engine's time loop allocates nothing ($(wc -l <<<"$counts") runs)."

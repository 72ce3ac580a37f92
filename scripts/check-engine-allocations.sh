#!/usr/bin/env bash
# Runs the engine benchmark once on its small cases and fails when the time loop allocated or
# a case could not run (the one room's balance alone no longer matching the engine, say).
set -euo pipefail
bench="${1:?usage: check-engine-allocations.sh ENGINE_BENCH}"
json="$("$bench" --benchmark_filter='OneRoom|ThreeRoomRow' --benchmark_format=json 2>/dev/null)"
if grep -q '"error_occurred": true' <<<"$json"; then
  echo "the engine benchmark failed:" >&2
  grep '"error_message"' <<<"$json" | sort -u >&2
  exit 1
fi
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

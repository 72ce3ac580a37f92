#!/usr/bin/env bash
# Runs the permission tests (GoogleTest suites named *Permissions) of a test build as an
# unprivileged user, created when missing: the superuser reads and writes any file, so these
# tests skip themselves when run as root.
set -euo pipefail
build="${1:?usage: test-unprivileged.sh BUILD_DIR}"
user=qx-unprivileged
if [ "$(id -u)" = 0 ]; then
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  as_user=(runuser -u "$user" --)
else
  as_user=()
fi
home="$(mktemp -d)"
chmod 777 "$home"
trap 'rm -rf "$home"' EXIT
for program in common/tests/common_tests settings/tests/settings_tests plan/tests/plan_tests; do
  # The checkout may lie in a folder the user cannot enter (a clone in a private temporary
  # folder, or under /root): the test program runs from a copy in the shared folder.
  install -m 755 "$build/$program" "$home/"
  out="$("${as_user[@]}" env HOME="$home" TMPDIR="$home" QT_QPA_PLATFORM=offscreen \
    "$home/$(basename "$program")" --gtest_filter='*Permissions*' 2>&1)" || { echo "$out"; exit 1; }
  # A skipped or missing permission test would pass unnoticed.
  if grep -q 'SKIPPED' <<<"$out" || ! grep -q '\[  PASSED  \] [1-9]' <<<"$out"; then
    echo "$out"
    echo "$program: the permission tests did not all run" >&2
    exit 1
  fi
  echo "$program: $(grep '\[  PASSED  \]' <<<"$out")"
done

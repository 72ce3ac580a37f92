#!/usr/bin/env bash
# The layers of docs/architecture.md, checked file by file: a library may include its own folder
# and the layers below it, never a window (a ui/ folder, app/, a Qt Widgets or Qt Charts header)
# and never the command-line tool. Only the chart layer draws with Qt Charts and Widgets; the
# ui/ folders and app/ are the program's windows. Fails naming each offending include.
set -euo pipefail
cd "$(dirname "$0")/.."
qt_include=$(dirname "$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' | head -n1)")
[ -d "$qt_include/QtWidgets" ] || { echo "Qt Widgets headers not found (scripts/install-deps.sh)" >&2; exit 1; }
# Every class header of Qt Widgets and Qt Charts, as <QName> and as <QtWidgets/QName>.
window_headers=$( (ls "$qt_include/QtWidgets"; ls "$qt_include/QtCharts" 2>/dev/null) | grep -E '^Q[A-Za-z0-9]+$' | sort -u)
declare -A is_window_header
for h in $window_headers; do is_window_header[$h]=1; done

declare -A may_use=(
  [common]="common"
  [engine]="common engine"
  [params]="common engine params"
  [settings]="common settings"
  [plan]="common engine params settings plan"
  [evac]="common engine params settings plan evac"
  [drawing]="common engine params settings plan drawing"
  [results]="common engine params settings plan evac results"
  [charts]="common engine params settings plan evac results charts"
  # The fixtures of a layer's tests (testsupport/LAYER/) stand on that layer.
  [testsupport/plan]="common engine params settings plan testsupport"
)
found=()
while IFS= read -r f; do
  layer=${f%%/*}
  [[ $f == testsupport/*/* ]] && layer=${f%/*}
  [ -n "${may_use[$layer]:-}" ] || continue
  [[ $f == */tests/* || $f == */ui/* ]] && continue
  while IFS= read -r hit; do
    line=${hit%%:*} include=${hit#*:}
    if [[ $include =~ ^#include\ \"([^\"]+)\" ]]; then
      path=${BASH_REMATCH[1]} top=${BASH_REMATCH[1]%%/*}
      if [[ $path == */ui/* ]]; then found+=("$f:$line: a window header: $path"); continue; fi
      [[ $path == */* ]] || continue  # a generated header beside the file
      [[ " ${may_use[$layer]} " == *" $top "* ]] || found+=("$f:$line: $layer may not use $top/: $path")
    elif [[ $include =~ ^#include\ \<(Qt(Widgets|Charts)/)?(Q[A-Za-z0-9]+)\> ]]; then
      name=${BASH_REMATCH[3]}
      if [ "$layer" != charts ] && { [ -n "${BASH_REMATCH[1]}" ] || [ -n "${is_window_header[$name]:-}" ]; }; then
        found+=("$f:$line: a Qt Widgets or Charts header in a library: <${BASH_REMATCH[1]}$name>")
      fi
    fi
  done < <(grep -n '^#include' "$f" || true)
done < <(git ls-files -- '*.cpp' '*.h')
if [ ${#found[@]} -gt 0 ]; then
  echo "Includes against the layers (docs/architecture.md):" >&2
  printf '  %s\n' "${found[@]}" >&2
  exit 1
fi
echo "Every library keeps to its layer."

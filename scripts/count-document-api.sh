#!/usr/bin/env bash
# The public surface of the plan document, counted from the compiler's view of plan/GraphicQX.h:
# the public member functions of TGraphicQX itself and those it inherits from TPlanData (each
# overload once; constructors, destructors, deleted and implicit members not counted) and the
# public data members of both. `--list` also names every member counted, one a line, for
# comparing two versions. Needs clang++ (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
qt_include=$(dirname "$(find /usr/include -maxdepth 3 -type d -name QtCore -path '*qt6*' | head -n1)")
[ -d "$qt_include/QtGui" ] || { echo "Qt headers not found (scripts/install-deps.sh)" >&2; exit 1; }
list=0
[ "${1:-}" = --list ] && list=1

# The class's direct members as "access kind name", from clang's dump of its definition.
members() {
  echo '#include "plan/GraphicQX.h"' |
    clang++ -x c++ -std=c++20 -fsyntax-only -fno-color-diagnostics -I. -isystem "$qt_include" \
      -isystem "$qt_include/QtCore" -isystem "$qt_include/QtGui" -fPIC \
      -Xclang -ast-dump -Xclang -ast-dump-filter="qx::$1" - |
    awk '
      /^Dumping / { header = 1; inside = 0; next }
      header { header = 0; inside = / definition/; access = / struct / ? "public" : "private"; next }
      !inside || !/^[|`]-/ { next }
      / implicit / { next }
      /^[|`]-AccessSpecDecl/ { access = $NF; next }
      /^[|`]-(CXXMethodDecl|FunctionTemplateDecl)/ {
        if ($0 ~ / delete$/) next
        match($0, / [~A-Za-z_][A-Za-z0-9_=~]* '"'"'/); print access, "function", substr($0, RSTART + 1, RLENGTH - 3); next
      }
      /^[|`]-FieldDecl/ {
        match($0, / [A-Za-z_][A-Za-z0-9_]* '"'"'/); print access, "data", substr($0, RSTART + 1, RLENGTH - 3); next
      }'
}

document=$(members TGraphicQX)
data=$(members TPlanData)
# How many public members of one kind a list holds.
count() { awk -v kind="$1" '$1 == "public" && $2 == kind { ++n } END { print n + 0 }' <<<"$2"; }
own=$(count function "$document")
inherited=$(count function "$data")
echo "public functions: $own own + $inherited from TPlanData = $((own + inherited))"
own=$(count data "$document")
inherited=$(count data "$data")
echo "public data members: $own own + $inherited from TPlanData = $((own + inherited))"
if [ $list = 1 ]; then
  awk '$1 == "public" { print "TGraphicQX", $2, $3 }' <<<"$document"
  awk '$1 == "public" { print "TPlanData", $2, $3 }' <<<"$data"
fi

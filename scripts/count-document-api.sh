#!/usr/bin/env bash
# The public surface of the plan document, counted from the compiler's view of plan/GraphicQX.h:
# the public member functions of TGraphicQX itself and those it inherits from TPlanData
# (constructors, destructors, deleted and implicit members not counted), their public data
# members, and the parts' accessors among the functions. `--list` also names every member
# counted, one a line, for comparing two versions.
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
        if ($0 ~ /[)] ?(const)? delete$/ || $0 ~ / delete$/) next
        match($0, / [~A-Za-z_][A-Za-z0-9_=~]* '"'"'/); print access, "function", substr($0, RSTART + 1, RLENGTH - 3); next
      }
      /^[|`]-FieldDecl/ {
        match($0, / [A-Za-z_][A-Za-z0-9_]* '"'"'/); print access, "data", substr($0, RSTART + 1, RLENGTH - 3); next
      }'
}

document=$(members TGraphicQX)
data=$(members TPlanData)
count() { grep -c "^public $1\$" <<<"$2" || true; }
own_functions=$(awk '$1 == "public" && $2 == "function"' <<<"$document")
inherited_functions=$(awk '$1 == "public" && $2 == "function"' <<<"$data")
own_data=$(awk '$1 == "public" && $2 == "data"' <<<"$document")
inherited_data=$(awk '$1 == "public" && $2 == "data"' <<<"$data")
n() { [ -z "$1" ] && echo 0 || wc -l <<<"$1"; }
echo "public functions: $(n "$own_functions") own + $(n "$inherited_functions") from TPlanData = $(($(n "$own_functions") + $(n "$inherited_functions")))"
echo "public data members: $(n "$own_data") own + $(n "$inherited_data") from TPlanData = $(($(n "$own_data") + $(n "$inherited_data")))"
if [ $list = 1 ]; then
  awk '$1 == "public" { print "TGraphicQX", $2, $3 }' <<<"$document"
  awk '$1 == "public" { print "TPlanData", $2, $3 }' <<<"$data"
fi

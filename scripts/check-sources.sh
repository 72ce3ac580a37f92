#!/usr/bin/env bash
# Every source file has to be named in a CMakeLists.txt: lists are explicit, so a file no build
# file names would silently never be compiled (or, for a self-registering command, a command
# would silently go missing). Fails naming each such file.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A lists
while IFS= read -r cm; do
  lists["$(dirname "$cm")"]="$(<"$cm")"
done < <(git ls-files -- 'CMakeLists.txt' '*/CMakeLists.txt')
named_in() {  # named_in DIR WORD: WORD stands alone in the CMakeLists.txt of DIR
  local text="${lists[$1]:-}" re="(^|[[:space:]/\"])${2//./\\.}([[:space:])\"]|$)"
  [[ $text =~ $re ]]
}
missing=()
while IFS= read -r f; do
  # By its name in the CMakeLists.txt of its folder or of a folder above it; a fuzz target is
  # named by its stem.
  dir="${f%/*}" name="${f##*/}" found=0
  [ "$f" = "$name" ] && dir=.
  [ "$dir" = fuzz ] && named_in fuzz "${name%.cpp}" && continue
  while :; do
    if named_in "$dir" "$name"; then found=1; break; fi
    [ "$dir" = . ] && break
    [[ $dir == */* ]] && dir="${dir%/*}" || dir=.
  done
  [ "$found" = 1 ] || missing+=("$f")
done < <(git ls-files -- '*.cpp' '*.h')
if [ ${#missing[@]} -gt 0 ]; then
  echo "Source files no CMakeLists.txt names (add them to their target's list):" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "Every source file is named in a CMakeLists.txt."

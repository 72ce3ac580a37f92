#!/usr/bin/env bash
# Every file the programs write goes through common/AtomicFile: it checks each write and the
# flush before the new file replaces the old one. QSaveFile (whose commit() reports success
# after a failed flush), a QFile opened for writing, a temporary file, a stream or an image
# saved straight to a path would each lose data on a full disk. Fails naming each such line.
set -euo pipefail
cd "$(dirname "$0")/.."
writer=common/AtomicFile.cpp
found=()
while IFS= read -r f; do
  [ "$f" = "$writer" ] && continue
  while IFS= read -r hit; do
    line="${hit#*:}"
    # A device opened for writing is fine when it is an in-memory QBuffer of the same file.
    if [[ $line =~ ([A-Za-z_][A-Za-z0-9_]*)\.open\(QIODevice::(WriteOnly|ReadWrite|Append) ]]; then
      grep -Eq "QBuffer ${BASH_REMATCH[1]}[({]" "$f" && continue
    fi
    found+=("$f:$hit")
  done < <(grep -nE 'QSaveFile|QTemporaryFile|QLockFile::|std::ofstream|fopen\(|QFile::copy|QFile::rename|QIODevice::(WriteOnly|ReadWrite|Append)|\.save\([^)&]*"|setFileName\(' "$f" \
             | grep -vE '^[0-9]+:\s*//' || true)
done < <(git ls-files -- '*.cpp' '*.h' | grep -vE '(^|/)tests/|^testsupport/|^bench/|^fuzz/')
if [ ${#found[@]} -gt 0 ]; then
  echo "Files written other than through common/AtomicFile (use WriteFileAtomically):" >&2
  printf '  %s\n' "${found[@]}" >&2
  exit 1
fi
echo "Every file is written through the atomic writer."

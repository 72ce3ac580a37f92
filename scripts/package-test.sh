#!/usr/bin/env bash
# Builds the Debian package from the Release build (the one scripts/run.sh makes), checks it
# with the Debian tools, installs it with apt and uses the installed programs. Needs root for
# apt and exits 77 (skipped) without it. The package is removed again at the end unless
# QX_KEEP_PACKAGE=1.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ]; then
  echo "package test: installing a package needs root; skipped"
  exit 77
fi
QX_WITH_PACKAGING=1 scripts/install-deps.sh
source_dir=$PWD
build=build/release
cmake --preset release >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
rm -f "$build"/qalvex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/qalvex_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "built $deb (version $version, depends: $(dpkg-deb -f "$deb" Depends))"

work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" = 1 ] && [ "${QX_KEEP_PACKAGE:-0}" != 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq qalvex >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

echo "== lintian (errors fail the test)"
lintian --fail-on error "$deb"

echo "== the files of the package"
dpkg-deb -x "$deb" "$work/root"
share=$work/root/usr/share
desktop-file-validate "$share/applications/org.qalvex.Qalvex.desktop"
appstreamcli validate --no-net "$share/metainfo/org.qalvex.Qalvex.metainfo.xml"
xmllint --noout "$share/mime/packages/qalvex.xml"

echo "== installing with apt"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$source_dir/$deb" >/dev/null
installed=1
examples=/usr/share/doc/qalvex/examples
cd "$work"

[ "$(/usr/bin/qalvex-cli --version)" = "$version" ] || fail "qalvex-cli --version does not give $version"
/usr/bin/qalvex-cli calc "$examples/office.qxt" >calc.txt 2>calc.err || fail "calc of the installed example failed"
[ -s calc.txt ] || fail "calc printed no table"
[ ! -s calc.err ] || fail "calc printed on standard error: $(cat calc.err)"
# The report reads its title pages from the installed data folder.
/usr/bin/qalvex-cli report "$examples/atrium.qxt" -o atrium.rtf --no-charts >/dev/null || fail "report failed"
head -c 5 atrium.rtf | grep -q '{\\rtf' || fail "the report is no RTF document"

man_text=$(MANPAGER=cat MANWIDTH=80 man qalvex-cli 2>&1) || fail "man qalvex-cli: $man_text"
for expected in "EXIT STATUS" "thumbnail PROJECT.qxt OUT.png SIZE" "130"; do
  grep -qF -- "$expected" <<<"$man_text" || fail "man qalvex-cli does not show \"$expected\""
done
MANPAGER=cat man qalvex >/dev/null 2>&1 || fail "man qalvex does not render"

type=$(xdg-mime query filetype "$examples/office.qxt")
[ "$type" = application/x-qalvex-project ] || fail "xdg-mime says $type for a project"
cp "$examples/office.qxt" office-without-extension
type=$(xdg-mime query filetype office-without-extension)
[ "$type" = application/x-qalvex-project ] || fail "the file's start is not recognised: $type"
handler=$(xdg-mime query default application/x-qalvex-project)
[ "$handler" = org.qalvex.Qalvex.desktop ] || fail "the projects' handler is \"$handler\""

# The preview, run as a file manager runs the registered thumbnailer.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/thumbnailers/qalvex.thumbnailer)
command=${exec_line//%i/$examples/warehouse-with-background.qxt}
command=${command//%o/$work/preview.png}
command=${command//%s/128}
env -u XDG_RUNTIME_DIR $command >thumb.out 2>&1 || fail "the thumbnailer failed: $(cat thumb.out)"
[ ! -s thumb.out ] || fail "the thumbnailer printed: $(cat thumb.out)"
file preview.png | grep -Eq 'PNG image data, (128 x [0-9]+|[0-9]+ x 128)' || fail "preview: $(file preview.png)"

# Completion of the command names.
# shellcheck disable=SC1091
source /usr/share/bash-completion/completions/qalvex-cli
COMP_WORDS=(qalvex-cli thu)
COMP_CWORD=1
_qalvex_cli
[ "${COMPREPLY[*]}" = thumbnail ] || fail "completion of \"thu\" gave \"${COMPREPLY[*]}\""
COMP_WORDS=(qalvex-cli evac office.qxt --no)
COMP_CWORD=3
_qalvex_cli
[ "${COMPREPLY[*]}" = --no-fire ] || fail "completion of \"evac --no\" gave \"${COMPREPLY[*]}\""
COMP_WORDS=(qalvex-cli study s.json --che)
COMP_CWORD=3
_qalvex_cli
[ "${COMPREPLY[*]}" = --checkpoint ] || fail "completion of \"study --che\" gave \"${COMPREPLY[*]}\""

echo "package test: all checks passed"

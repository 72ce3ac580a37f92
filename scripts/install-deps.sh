#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; does nothing when all are there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-image-formats-plugins qt6-translations-l10n
  libgdal-dev qt6-pdf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin
  libopenmpi-dev openmpi-bin
  clang libfuzzer-14-dev ccache clang-format clang-tidy
)
[ "${QX_WITH_OFFICE:-0}" = 1 ] && packages+=(libreoffice-writer-nogui)
# A virtual display for looking at the program window on a machine without one.
[ "${QX_WITH_XVFB:-0}" = 1 ] && packages+=(xvfb xauth)
# Building the Debian package and checking it (scripts/package-test.sh).
[ "${QX_WITH_PACKAGING:-0}" = 1 ] && packages+=(dpkg-dev file lintian desktop-file-utils appstream libxml2-utils
  man-db xdg-utils libfile-mimeinfo-perl shared-mime-info)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

#!/usr/bin/env bash
# Installs the Debian packages the given purpose needs, when any is missing.
#   scripts/deps.sh build|run|test|shots
set -euo pipefail
purpose=${1:-build}
# qt6-translations-l10n holds Qt's own texts in Swedish (qt_sv.qm).
pkgs=(cmake ninja-build g++ python3 qt6-base-dev qt6-base-dev-tools libgl-dev pkg-config libxml2-dev libsqlite3-dev fonts-dejavu-core
      fonts-dejavu-extra qt6-translations-l10n)
case "$purpose" in
  run) pkgs+=(qt6-qpa-plugins xdg-utils) ;;
  test) pkgs+=(xvfb xauth clang libclang-rt-14-dev grep ccache) ;;
  # The screenshots: a virtual screen and a small window manager that frames windows.
  shots) pkgs+=(qt6-qpa-plugins xvfb xauth jwm) ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages the given purpose needs, when any is missing.
#   scripts/deps.sh build|run|test|shots
set -euo pipefail
purpose=${1:-build}
# qt6-translations-l10n holds Qt's own texts in Swedish (qt_sv.qm).
pkgs=(cmake ninja-build g++ python3 qt6-base-dev qt6-base-dev-tools libgl-dev pkg-config libxml2-dev fonts-dejavu-core
      fonts-dejavu-extra qt6-translations-l10n libwayland-dev libwayland-bin
      librust-wayland-protocols-dev)
case "$purpose" in
  # qt6-wayland: Qt's own Wayland platform, for a Wayland desktop.
  run) pkgs+=(qt6-qpa-plugins qt6-wayland xdg-utils) ;;
  # A headless Wayland compositor, a client that copies and a virtual keyboard for the
  # Wayland tests (scripts/wayland-test.sh).
  test) pkgs+=(xvfb xauth clang libclang-rt-14-dev grep ccache qt6-wayland sway wl-clipboard wtype dbus) ;;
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

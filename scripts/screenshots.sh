#!/usr/bin/env bash
# Takes a screenshot of every window of the program in each of its states, as a desktop
# with a window manager shows it, into docs/ (beside the README's main-window.png):
#   bash scripts/screenshots.sh [FOLDER] [DPI] [STATE ...]
# Installs what is missing (Xvfb, a small window manager), builds the screenshot
# program in build/ and runs it on a virtual screen of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-docs}
dpi=${2:-96}
shift $(( $# > 2 ? 2 : $# ))
bash scripts/deps.sh shots
if [[ ! -f build/build.ninja ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target lomvirexta_screenshots -j 2

display=""
for n in $(seq 91 140); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n $display ]] || { echo "no free display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
DISPLAY=$display jwm >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb QT_FONT_DPI=$dpi LC_ALL=C.UTF-8 \
    build/tests/lomvirexta_screenshots "$folder" "$@"

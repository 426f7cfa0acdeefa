#!/usr/bin/env bash
# Builds the program and starts it from its program folder program/ in the work tree.
# The program keeps its lists there (program/Länkar), so they survive rebuilds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOMVIREXTA_BENCH=OFF
cmake --build build --target lomvirexta
cmake --install build --component program --prefix "$PWD/program-install" >/dev/null 2>&1 || true
mkdir -p program
cp build/lomvirexta program/lomvirexta
[ -f build/readme_.txt ] && cp build/readme_.txt program/readme_.txt
exec ./program/lomvirexta

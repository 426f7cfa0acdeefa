#!/usr/bin/env bash
# Builds the program and starts it from its program folder program/ in the work tree.
# The program keeps its lists there (program/Länkar), so they survive rebuilds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOMVIREXTA_BENCH=OFF
cmake --build build --target lomvirexta
mkdir -p program
cp build/lomvirexta program/lomvirexta
cp build/readme_.txt program/readme_.txt
exec ./program/lomvirexta

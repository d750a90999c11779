#!/usr/bin/env bash
# Builds the suite (Release) and starts the game program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUZO_TESTS=OFF -DDUZO_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/duzo/duzo" "$@"

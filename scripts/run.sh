#!/usr/bin/env bash
# Builds the suite (Release) and starts the game program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUZO_TESTS=OFF -DDUZO_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/duzo/duzo" ]; then
  exec "$build/duzo/duzo" "$@"
fi
echo "Alles gebaut. Das Spielprogramm duzo gibt es noch nicht: bisher entstehen nur die Bibliotheken und ihre Tests."

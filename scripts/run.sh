#!/usr/bin/env bash
# Builds the suite (Release) and starts the game program, or with the argument "kvOnline" the
# online client (which starts the game program itself); further arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUZO_TESTS=OFF -DDUZO_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
if [ "${1:-}" = "kvOnline" ]; then
  shift
  exec "$build/duzo/kvOnline/kvOnline" "$@"
fi
exec "$build/duzo/duzo" "$@"

#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them all, one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUZO_TESTS=OFF -DDUZO_BENCH=ON
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bench-bin/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done

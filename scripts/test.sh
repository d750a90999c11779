#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Several work trees share one compiler cache.
export CCACHE_BASEDIR="$PWD"
# Every source file keeps the tree's one format.
git ls-files -z '*.h' '*.cpp' | xargs -0 -r clang-format --dry-run -Werror
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DDUZO_SANITIZE=ON -DDUZO_TESTS=ON -DDUZO_BENCH=ON
cmake --build "$build" -j "${DUZO_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
# Leaks are errors, except the font caches the GUI libraries keep until the process ends.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# The limits are guards against a hang, not speed checks: a machine busy with other work may
# run a test ten times slower than an idle one.
cd "$build" && ctest -j "${DUZO_JOBS:-$(nproc)}" --output-on-failure --timeout 1500

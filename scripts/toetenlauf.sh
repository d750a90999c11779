#!/usr/bin/env bash
# The long run of the kill tests: every writer that must survive a kill is killed at random
# moments DUZO_TOETUNGEN times (default 200) instead of the few times of the test suite.
# Run scripts/test.sh (or build the test targets) first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${DUZO_BUILD:-build/test}
export DUZO_TOETUNGEN=${DUZO_TOETUNGEN:-200}
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
"$build/tests/common/common_tests" --gtest_filter='*Kill*'
"$build/tests/duzo/schieber/schieber_tests" --gtest_filter='OrdnerDateien.*Kill*'

#!/usr/bin/env bash
# Builds Lexvarin's tests with AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# folder of their own (build-sanitizers/), and runs every test: a memory fault, a leak or
# undefined behaviour fails the test that meets it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
# Leaks are looked for at every test's exit; the only reports passed over are those wholly
# inside Qt or the platform, each listed with its reason in the suppressions file.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizers/lsan.supp:print_suppressions=0"
cmake -S . -B build-sanitizers -G Ninja -DLX_BUILD_TESTS=ON -DLX_SANITIZE=ON -DLX_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build build-sanitizers
ctest --test-dir build-sanitizers --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Builds everything and runs every test (widget tests offscreen) against real embedded Firebird databases,
# then builds again with AddressSanitizer and UndefinedBehaviorSanitizer in a second build folder and runs
# every test there too. ROZOV_SANITIZE=0 skips the sanitizer run; ROZOV_SANITIZE=only runs nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build}
sanitized=${SANITIZE_BUILD_DIR:-$build-sanitize}
mode=${ROZOV_SANITIZE:-1}

run_tests() {
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" -j "$(nproc)" --output-on-failure
}

if [[ $mode != only ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j "$(nproc)"
    run_tests "$build"
fi

if [[ $mode != 0 ]]; then
    cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROZOV_SANITIZE=ON >/dev/null
    cmake --build "$sanitized" -j "$(nproc)"
    # Any finding fails its test. No leak check: the embedded Firebird engine keeps its threads and memory
    # until the process ends, and LeakSanitizer's scan at exit can fault on those threads.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests "$sanitized"
fi

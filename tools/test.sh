#!/usr/bin/env bash
# What CI checks, in order: the changed lines' layout (tools/check-format.sh); everything built with
# warnings as errors; every test (widget tests offscreen) against real embedded Firebird databases;
# clang-tidy's bug-prone checks over our sources (tools/tidy.sh); then everything built again, warnings as
# errors, with AddressSanitizer and UndefinedBehaviorSanitizer in a second build folder, and every test run
# there too. ROZOV_SANITIZE=0 skips the sanitizer run; ROZOV_SANITIZE=only runs nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build}
sanitized=${SANITIZE_BUILD_DIR:-$build-sanitize}
mode=${ROZOV_SANITIZE:-1}

configure() {
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${@:2}" >/dev/null
}

run_tests() {
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" -j "$(nproc)" --output-on-failure
}

if [[ $mode != only ]]; then
    bash tools/check-format.sh
    configure "$build"
    cmake --build "$build" -j "$(nproc)"
    run_tests "$build"
    bash tools/tidy.sh "$build"
fi

if [[ $mode != 0 ]]; then
    configure "$sanitized" -DROZOV_SANITIZE=ON
    cmake --build "$sanitized" -j "$(nproc)"
    # Any finding fails its test. No leak check: the embedded Firebird engine keeps its threads and memory
    # until the process ends, and LeakSanitizer's scan at exit can fault on those threads.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests "$sanitized"
fi

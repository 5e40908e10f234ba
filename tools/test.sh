#!/usr/bin/env bash
# What CI checks, in order: the changed lines' layout (tools/check-format.sh); everything built with
# warnings as errors; every test (widget tests offscreen) against real embedded Firebird databases; the office's
# server run (tools/server-test.sh: an export and a registry save through Debian's Firebird server on this
# machine; needs root); clang-tidy's bug-prone checks over our sources (tools/tidy.sh); then everything built
# again, warnings as errors, with AddressSanitizer and UndefinedBehaviorSanitizer in a second build folder, and
# every test run there too; last the database layer's tests (tests/platform/db) built with ThreadSanitizer in a
# third folder and run there. ROZOV_SANITIZE=0 skips the sanitizer runs; ROZOV_SANITIZE=only runs nothing else;
# ROZOV_SERVER=0 skips the server run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build}
sanitized=${SANITIZE_BUILD_DIR:-$build-sanitize}
threads=${THREAD_SANITIZE_BUILD_DIR:-$build-tsan}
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
    if [[ ${ROZOV_SERVER:-1} != 0 ]]; then
        bash tools/server-test.sh "$build"
    fi
    bash tools/tidy.sh "$build"
fi

if [[ $mode != 0 ]]; then
    configure "$sanitized" -DROZOV_SANITIZE=ON
    cmake --build "$sanitized" -j "$(nproc)"
    # Any finding fails its test. No leak check: the embedded Firebird engine keeps its threads and memory
    # until the process ends, and LeakSanitizer's scan at exit can fault on those threads.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests "$sanitized"

    # The database layer reads rows ahead in a thread of its own. Only its tests, so the run stays short; a race
    # in our code fails its test (ThreadSanitizer's exit code). Qt and Firebird are not instrumented: see
    # cmake/tsan/suppressions.txt.
    configure "$threads" -DROZOV_SANITIZE=thread
    cmake --build "$threads" -j "$(nproc)" --target tests/platform/db/all
    TSAN_OPTIONS="ignore_noninstrumented_modules=1:suppressions=$PWD/cmake/tsan/suppressions.txt" \
        run_tests "$threads/tests/platform/db"
fi

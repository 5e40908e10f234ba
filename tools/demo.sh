#!/usr/bin/env bash
# Builds the program, lays out a demo installation of the 2013 exercise in ./demo and starts it
# (Firebird embedded, no server) with the launch token and a user name.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target rozov rozov_databases
bash db/install-demo.sh "$build" demo
exec demo/QORV_8/rozov PI "${ROZOV_USER:-contador}"

#!/usr/bin/env bash
# Builds the program, lays out a demo installation of the 2013 exercise in ./demo and starts it
# (Firebird embedded, no server) with the launch token and a user name.
#   tools/demo.sh            keeps the demo's database from the last run (its exports, its registries)
#   tools/demo.sh --fresh    starts from a new copy of the demo database
set -euo pipefail
cd "$(dirname "$0")/.."
fresh=
case ${1:-} in
    --fresh) fresh=1 ;;
    "") ;;
    *) echo "usage: tools/demo.sh [--fresh]" >&2; exit 2 ;;
esac

# A window needs a graphical session; without one Qt stops with its own English message about the
# "xcb" platform plugin, which tells a newcomer nothing. Say it first, and how to do without a screen.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    cat >&2 <<'MSG'
tools/demo.sh: the program opens windows and needs a graphical session (neither DISPLAY nor
WAYLAND_DISPLAY is set). On a machine without a screen, run it on a virtual one:
    Xvfb :99 -screen 0 1366x768x24 &
    DISPLAY=:99 bash tools/demo.sh &
and look at it through screenshots on that display: DISPLAY=:99 import -window root shot.png
MSG
    exit 1
fi

bash tools/setup.sh
build=${BUILD_DIR:-build}
if [[ ! -x $build/src/app/rozov ]]; then
    echo "tools/demo.sh: first build in $build: several minutes (about 3 on 8 free cores, much longer on a" \
         "busy or smaller machine); later runs build only what changed."
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target rozov rozov_databases
if [[ -n $fresh ]]; then
    rm -f demo/QORV_8/DADOS/ARQ2013/QORV2013.FDB
fi
bash db/install-demo.sh "$build" demo
exec demo/QORV_8/rozov PI "${ROZOV_USER:-contador}"

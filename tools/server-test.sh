#!/usr/bin/env bash
# The office's server run: the server test of a build folder (tests/server) against Debian's Firebird 3 server on
# this machine. Starts the server when it is not running, gives it the program's database user, copies the
# databases into a folder of the server's group, and leaves the server as it found it (stopped, or running).
#   server-test.sh <build-dir>
# Runs as root (the server's service and its security database), as CI does.
set -euo pipefail
build=$(cd "$1" && pwd)
service=firebird3.0
security=/var/lib/firebird/3.0/system/security3.fdb
port=3050
test=$build/tests/server/tst_office_server

# One server run at a time: another run on the same machine would stop the server under this one.
exec 9>/tmp/rozov-server-test.lock
flock 9

was_running=0
if pidof fbguard >/dev/null; then
    was_running=1
fi
data=$(mktemp -d /tmp/rozov-server.XXXXXX)
finish() {
    rm -rf "$data"
    if [[ $was_running == 0 ]]; then
        service "$service" stop >/dev/null || true
    fi
}
trap finish EXIT

# The running server holds its security database: the user is written while it is stopped, through the engine
# itself (no SYSDBA password needed).
service "$service" stop >/dev/null || true
# The lock files' folder is shared with every program that opens a database here; files of runs made before the
# server's user existed belong to root, and the server (its own user) could not open them.
mkdir -p /tmp/firebird
chown -R firebird:firebird /tmp/firebird
chmod 0770 /tmp/firebird
printf "CREATE OR ALTER USER QRNQORV8 PASSWORD 'tulm';\n" | isql-fb -q -b -user SYSDBA "$security"
service "$service" start >/dev/null
for _ in $(seq 1 30); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        break
    fi
    sleep 1
done

# The test's copies go below a folder of the server's group; the set-group-ID bit keeps that group on them.
chgrp firebird "$data"
chmod 2770 "$data"

output=$(ROZOV_TEST_SERVER="localhost/$port" ROZOV_TEST_SERVER_DIR="$data" ROZOV_TEST_DB_DIR="$build/db" \
    QT_QPA_PLATFORM=offscreen "$test" 2>&1) || {
    echo "$output"
    echo "server-test: failed; the server's log ends with:" >&2
    tail -n 20 /var/log/firebird/firebird3.0.log >&2 || true
    exit 1
}
echo "$output" | grep -E '^(PASS|FAIL|SKIP|Totals)' || true
# A skip here would pass without having reached the server.
if grep -q '^SKIP' <<<"$output"; then
    echo "server-test: the server test skipped" >&2
    exit 1
fi

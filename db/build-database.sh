#!/usr/bin/env bash
# Builds one Firebird database from SQL scripts, as the fixed user that owns every object.
#   build-database.sh <isql-fb> <output.fdb> <script.sql>...
# The scripts are UTF-8 text; the database stores WIN1252. The file appears only when every script
# ran without error, so a half-built database is never left where the tests look.
set -euo pipefail
isql=$1
out=$2
shift 2
user=QRNQORV8
password=tulm

mkdir -p "$(dirname "$out")"
tmp="$out.building"
rm -f "$tmp"
trap 'rm -f "$tmp"' EXIT

printf "CREATE DATABASE '%s' USER '%s' PASSWORD '%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n" \
    "$tmp" "$user" "$password" | "$isql" -q -b -user "$user" -password "$password"
for script in "$@"; do
    # isql keeps going after an error unless told to bail; its exit code then says so.
    if ! "$isql" -q -b -ch UTF8 -user "$user" -password "$password" -i "$script" "$tmp" </dev/null; then
        echo "build-database: failed in $script" >&2
        exit 1
    fi
done
mv -f "$tmp" "$out"
trap - EXIT

#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over our own translation units (src, tests, bench) as the
# build folder's compile_commands.json compiles them, one process per core. A bug-prone finding fails the
# run; a long function is only reported. Needs a configured and built folder (tests include their moc files).
#   tools/tidy.sh [build folder]      (default: BUILD_DIR, else build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${BUILD_DIR:-build}}
root=$(pwd -P)
database="$build/compile_commands.json"
[[ -f $database ]] || { echo "tidy: $database is missing; configure and build first" >&2; exit 1; }

# The compilation database names each file by its absolute path; Qt's generated files sit in the build
# folder and are not ours.
mapfile -t files < <(sed -n 's/^ *"file": *"\(.*\)",\{0,1\}$/\1/p' "$database" | grep -E "^$root/(src|tests|bench)/" | sort -u)
[[ ${#files[@]} -gt 0 ]] || { echo "tidy: no sources of ours in $database" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each file's report goes to its own log, so parallel runs do not interleave their lines. GCC's own
# warning options in the database are unknown to clang.
export build out root
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -I{} sh -c '
    log="$out/$(printf %s "$1" | tr / _).log"
    clang-tidy -p "$build" --quiet --header-filter="^$root/(src|tests|bench)/" \
        --extra-arg=-Wno-unknown-warning-option "$1" >"$log" 2>&1 || printf "%s\n" "$1" >>"$out/failed"' _ {}

# A header's finding comes once per file that includes it: each is listed once.
cat "$out"/*.log | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error):' | sort -u >"$out/findings" || true
size=$(grep -c 'readability-function-size' "$out/findings" || true)
if [[ $size -gt 0 ]]; then
    echo "tidy: $size long functions (reported, not failing):"
    grep 'readability-function-size' "$out/findings" | sed "s|^$root/||"
fi
if [[ -s $out/failed ]]; then
    echo "tidy: FAILED in $(wc -l <"$out/failed") of ${#files[@]} files:"
    grep -v 'readability-function-size' "$out/findings" | sed "s|^$root/||"
    # A file that failed without a finding (it did not compile for clang) shows its whole log.
    while read -r f; do
        grep -qE ': (warning|error):' "$out/$(printf %s "$f" | tr / _).log" || cat "$out/$(printf %s "$f" | tr / _).log"
    done <"$out/failed"
    exit 1
fi
echo "tidy: ${#files[@]} files, no bug-prone finding"

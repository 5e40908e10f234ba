#!/usr/bin/env bash
# Captures every output that a refactor must leave byte-identical, so a tree before and after it can be
# compared: run it on each tree into its own folder, then `diff -r FOLDER_A FOLDER_B`. A maintainer's
# tool, not part of the program.
#
#   tools/snapshot-outputs.sh OUT_DIR [--bench-year FILE]
#
# OUT_DIR/demo/export/MM-entity-N, MM-consolidated   the SAGRES files and LOG_ERROS.XML of every month of
#                                                     the demo, each entity and consolidated (bench/run-export
#                                                     --install, as the program runs it from Qorv.ini), with
#                                                     the run's messages (messages.txt) and exit code
# OUT_DIR/demo/annexes/annex-MM-EE-ANEXO_*.txt        every annex laid out (tools/snapshot), months 03 09 12,
#                                                     consolidated 00 and entity 01
# OUT_DIR/bench-year/export/MM-...                    March and December of the large municipality, entity 1
#                                                     and consolidated (only with --bench-year)
#
# --bench-year FILE is a database generated once from bench/municipio-grande.sql; when FILE does not exist it
# is generated there first, POSTINGS lines and COMMITMENTS commitments a month (default 20000 and 5000, a
# tenth of bench/run-export's year, which takes many minutes to generate). Compare two trees with the same
# FILE. Every run starts from a fresh copy of its database (the export numbers the month's lines and writes
# the insertion months; ANEXO X normalises its records). BUILD_DIR (default build) is where it builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

out=${1:?usage: tools/snapshot-outputs.sh OUT_DIR [--bench-year FILE]}
shift
benchYear=
while [[ $# -gt 0 ]]; do
    case $1 in
        --bench-year) benchYear=$2; shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
if [[ -e $out && -n $(ls -A "$out") ]]; then
    echo "snapshot-outputs: $out is not empty" >&2
    exit 2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

if ! log=$( { cmake -S "$root" -B "$build" -G Ninja \
                && cmake --build "$build" --target rozov rozov_databases bench_export snapshot_outputs; } 2>&1 ); then
    echo "$log" >&2
    echo "snapshot-outputs: the build failed" >&2
    exit 1
fi

isql=$(command -v isql-fb || command -v isql)
work=$(mktemp -d /tmp/rozov-snapshot.XXXXXX)
trap 'rm -rf "$work"' EXIT
demo=$build/db/demo/QORV2013.FDB
bash "$root/db/install-demo.sh" "$build" "$work/inst" >/dev/null
install=$work/inst/QORV_8
installedDb=$install/DADOS/ARQ2013/QORV2013.FDB
fresh() { cp "$1" "$installedDb"; chmod u+w "$installedDb"; }

# Messages go to standard error; the work folder's name differs from run to run.
keepMessages() { grep -v '^QStandardPaths:' | sed "s|$work|WORK|g"; }

# One export run on a fresh copy of the database: exportRun DB MM KIND FOLDER, KIND entity-N or consolidated.
exportRun() {
    local db=$1 month=$2 kind=$3 folder=$4 code=0
    local -a which=(--consolidated)
    [[ $kind == consolidated ]] || which=(--entity "${kind#entity-}")
    fresh "$db"
    mkdir -p "$folder"
    "$root/bench/run-export" --install "$install" --month "$month" "${which[@]}" --unit 20010 --out "$folder" \
        >/dev/null 2>"$work/stderr" || code=$?
    keepMessages <"$work/stderr" >"$folder/messages.txt"
    echo "$code" >"$folder/exit-code.txt"
}

entities=$(echo "SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA;" \
               | "$isql" -q -user QRNQORV8 -password tulm "$demo" | awk '/^ *[0-9]+ *$/ { print $1 }')
echo "demo: exports of months 01-12, entities $(echo $entities) and consolidated"
for month in 01 02 03 04 05 06 07 08 09 10 11 12; do
    for kind in $(printf 'entity-%s ' $entities) consolidated; do
        exportRun "$demo" "$month" "$kind" "$out/demo/export/$month-$kind"
    done
done

echo "demo: annexes of months 03 09 12, 00 and 01"
for month in 03 09 12; do
    for entity in 00 01; do
        fresh "$demo"
        "$build/tools/snapshot/snapshot_outputs" --install "$install" --month "$month" --entity "$entity" \
            --out "$out/demo/annexes" 2>"$work/stderr" || { keepMessages <"$work/stderr" >&2; exit 1; }
    done
done

if [[ -n $benchYear ]]; then
    if [[ ! -f $benchYear ]]; then
        postings=${POSTINGS:-20000} commitments=${COMMITMENTS:-5000}
        echo "bench year: generating $benchYear ($postings lines and $commitments commitments a month)"
        cp "$demo" "$work/year.fdb"
        chmod u+w "$work/year.fdb"
        sed -e "s/@MES@/03/g" -e "s/@EMPENHOS@/$commitments/g" -e "s/@LANCAMENTOS@/$postings/g" \
            "$root/bench/municipio-grande.sql" >"$work/municipio.sql"
        "$isql" -q -b -ch UTF8 -user QRNQORV8 -password tulm -i "$work/municipio.sql" "$work/year.fdb" </dev/null
        mv "$work/year.fdb" "$benchYear"
    fi
    echo "bench year: exports of months 03 and 12, entity 1 and consolidated"
    for month in 03 12; do
        for kind in entity-1 consolidated; do
            exportRun "$benchYear" "$month" "$kind" "$out/bench-year/export/$month-$kind"
        done
    done
fi
echo "written to $out"

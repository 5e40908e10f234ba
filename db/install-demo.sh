#!/usr/bin/env bash
# Lays out the demo installation from a build folder:
#   <target>/QORV_8/rozov and Qorv.ini             the product folder
#   <target>/QORV_8/DADOS/ARQ2013/QORV2013.FDB     the 2013 exercise of the demo municipality
#   <target>/QORV_8/KELDAN/TCE_PCASP.FDB and the court's code tables
# A database already installed is kept unless the build's template is newer.
#   install-demo.sh <build-dir> <target-folder>
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 <build-dir> <target-folder>" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
mkdir -p "$2"
target=$(cd "$2" && pwd)
templates=$build/db
product=$target/QORV_8
data=$product/DADOS/
keldan=$product/KELDAN

for f in "$templates/demo/QORV2013.FDB" "$templates/TCE_PCASP.FDB" "$build/src/app/rozov"; do
    if [ ! -f "$f" ]; then
        echo "install-demo: $f is missing; build the targets rozov and rozov_databases first" >&2
        exit 1
    fi
done

mkdir -p "${data}ARQ2013" "$keldan"
cp -u "$templates/demo/QORV2013.FDB" "${data}ARQ2013/QORV2013.FDB"
cp -u "$templates/TCE_PCASP.FDB" "$keldan/TCE_PCASP.FDB"
chmod u+w,g+w "${data}ARQ2013/QORV2013.FDB" "$keldan/TCE_PCASP.FDB"
cp -f "$templates"/keldan/*.XML "$keldan/"
# A copy, not a link: the program looks for Qorv.ini beside its own file.
cp -f "$build/src/app/rozov" "$product/rozov"

# Local mode (no "Servidor"): the data folder is Caminho_Base_Dados + "ARQ2013/", and the auxiliary
# tables are found in the data root cut after QORV_8, + "KELDAN/".
# In Windows-1252, as the accounting product writes it; a folder name that code page cannot hold stays
# in UTF-8, which the program reads too.
settings() {
    printf '[QORV]\r\nAno=2013\r\nDLL=libfbclient.so.2\r\nCaminho_Base_Dados=%s\r\n' "$data"
}
if ! settings | iconv -f UTF-8 -t WINDOWS-1252 > "$product/Qorv.ini" 2>/dev/null; then
    settings > "$product/Qorv.ini"
fi
echo "Demo installed in $product"

#!/usr/bin/env bash
# Checks that every tracked C++ file follows .clang-format.
#   tools/check-format.sh          lists the files laid out otherwise and fails
#   tools/check-format.sh --fix    reformats them in place
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[[ ${1:-} == --fix ]] && mode=(-i)

mapfile -t files < <(git ls-files '*.cpp' '*.h')
[[ ${#files[@]} -gt 0 ]] || { echo "format: no tracked C++ files (not a git checkout?)" >&2; exit 1; }

failed=()
for file in "${files[@]}"; do
    clang-format "${mode[@]}" "$file" >/dev/null 2>&1 || failed+=("$file")
done

if [[ ${#failed[@]} -gt 0 ]]; then
    printf 'format: %s\n' "${failed[@]}" >&2
    echo "format: ${#failed[@]} of ${#files[@]} files are laid out otherwise than .clang-format says;" \
         "tools/check-format.sh --fix reformats them" >&2
    exit 1
fi
echo "format: all ${#files[@]} C++ files follow .clang-format"

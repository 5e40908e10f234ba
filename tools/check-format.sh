#!/usr/bin/env bash
# Checks that every tracked C++ file follows .clang-format.
#   tools/check-format.sh          lists the files laid out otherwise and fails
#   tools/check-format.sh --fix    reformats them in place and lists the files it changed
set -euo pipefail
cd "$(dirname "$0")/.."
fix=
[[ ${1:-} == --fix ]] && fix=1

mapfile -t files < <(git ls-files '*.cpp' '*.h')
[[ ${#files[@]} -gt 0 ]] || { echo "format: no tracked C++ files (not a git checkout?)" >&2; exit 1; }
echo "format: checking ${#files[@]} C++ files against .clang-format..."

# One clang-format a file, on every core: the files it would lay out otherwise, in the listing's order.
mapfile -t failed < <(printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 1 sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || printf "%s\n" "$1"' _ |
    sort)

if [[ ${#failed[@]} -eq 0 ]]; then
    echo "format: all ${#files[@]} C++ files follow .clang-format"
    exit 0
fi
if [[ -n $fix ]]; then
    clang-format -i "${failed[@]}"
    printf 'format: reformatted %s\n' "${failed[@]}"
    echo "format: ${#failed[@]} of ${#files[@]} files reformatted; all now follow .clang-format"
    exit 0
fi
printf 'format: %s\n' "${failed[@]}" >&2
echo "format: ${#failed[@]} of ${#files[@]} files are laid out otherwise than .clang-format says;" \
     "tools/check-format.sh --fix reformats them" >&2
exit 1

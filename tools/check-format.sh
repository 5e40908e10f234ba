#!/usr/bin/env bash
# Checks that the C++ lines changed since a base commit follow .clang-format; the rest of the tree keeps the
# layout it has. The base is the commit recorded in tools/format-base (where the check began), or, when
# FORMAT_BASE names a ref, the merge base with it (FORMAT_BASE=main on a branch checks only the branch's
# lines). Changed means differing between the base and the working tree, in tracked files.
#   tools/check-format.sh          reports the lines to reformat and fails
#   tools/check-format.sh --fix    reformats those lines in place
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[[ ${1:-} == --fix ]] && mode=(-i)

git rev-parse --verify -q HEAD >/dev/null || { echo "format: not a git checkout with history" >&2; exit 1; }
if [[ -n ${FORMAT_BASE:-} ]]; then
    base=$(git merge-base "$FORMAT_BASE" HEAD)
else
    base=$(tr -d '[:space:]' <tools/format-base)
fi
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    echo "format: the base commit $base is not in this clone (a shallow clone?): fetch the history" \
         "(git fetch --unshallow) or set FORMAT_BASE" >&2
    exit 1
fi

# Each changed file with the ranges of its new lines, as clang-format's --lines options (a hunk of only
# removed lines leaves nothing to check).
ranges=$(git diff -U0 --no-color --no-ext-diff --diff-filter=d "$base" -- '*.cpp' '*.h' | awk '
    /^diff --git / { if (file != "" && lines != "") print file lines; file = ""; lines = ""; header = 1; next }
    header && /^\+\+\+ b\// { file = substr($0, 7); next }
    /^@@ / { header = 0; split($3, r, ","); first = substr(r[1], 2); n = (2 in r) ? r[2] : 1
             if (n > 0) lines = lines " --lines=" first ":" (first + n - 1) }
    END { if (file != "" && lines != "") print file lines }')

failed=0
checked=0
while read -r file lines; do
    [[ -n $file ]] || continue
    checked=$((checked + 1))
    # shellcheck disable=SC2086  # one word per --lines option
    clang-format "${mode[@]}" $lines "$file" || failed=$((failed + 1))
done <<<"$ranges"

if [[ $failed -gt 0 ]]; then
    echo "format: $failed of $checked changed files have changed lines that .clang-format lays out otherwise;" \
         "tools/check-format.sh --fix reformats them" >&2
    exit 1
fi
echo "format: the changed lines of $checked files since ${base:0:12} follow .clang-format"

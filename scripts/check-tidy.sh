#!/usr/bin/env bash
# Fails when clang-tidy, with the repository's .clang-tidy, finds anything in the program's own
# sources (collaborator/, formats/, platform/, ui/, app/). Needs the compile commands of a
# configured build: `scripts/check-tidy.sh [BUILD_DIR]`, build/ by default.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages clang-tidy
build=${1:-build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The compile commands carry GCC's own warning options, which clang does not know.
if ! run-clang-tidy -p "$build" -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
    "$PWD/(collaborator|formats|platform|ui|app)/.*\\.cpp\$" >"$log" 2>&1 ||
    grep -qE '(warning|error):' "$log"; then
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A3 '(warning|error):' >&2 || cat "$log" >&2
    echo "tidy: clang-tidy found the above" >&2
    exit 1
fi
echo "tidy: $(git ls-files 'collaborator/*.cpp' 'formats/*.cpp' 'platform/*.cpp' 'ui/*.cpp' 'app/*.cpp' | wc -l) sources, nothing found"

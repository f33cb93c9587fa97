#!/usr/bin/env bash
# The spreadsheet reader's fuzz target under clang's libFuzzer, with ASan and UBSan, for a given
# number of seconds (30 by default): `scripts/fuzz.sh [seconds]`. ./test runs the same target
# with random input in its GCC builds; this finds what a guided search finds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
source scripts/packages.sh
ensure_packages "${MORVELA_FUZZ_PACKAGES[@]}"
out=build-fuzz
mkdir -p "$out/corpus"
# The core as built here: every source but the Windows branch of the list file.
sources=()
for source in collaborator/*.cpp; do
    [[ "$source" == *_windows.cpp ]] || sources+=("$source")
done
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -Icollaborator "${sources[@]}" tests/fuzz/sheet_fuzz.cpp -o "$out/sheet_fuzz"
"$out/sheet_fuzz" -max_total_time="$seconds" -timeout=5 -max_len=4096 "$out/corpus"

#!/usr/bin/env bash
# A fuzz target under clang's libFuzzer, with ASan and UBSan, for a given number of seconds (30 by
# default): `scripts/fuzz.sh [seconds] [sheet|workbook]`, the spreadsheet reader's by default, or
# the workbook reading's (Qt Core and libzip). ./test runs the same targets with random input in
# its GCC builds; this finds what a guided search finds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
target="${2:-sheet}"
source scripts/packages.sh
ensure_packages "${MORVELA_FUZZ_PACKAGES[@]}"
out=build-fuzz
corpus="$out/corpus"
[ "$target" = sheet ] || corpus+="-$target"
mkdir -p "$corpus"
# The core as built here: every source but the Windows branch of the list file.
sources=()
for source in collaborator/*/*.cpp; do
    [[ "$source" == *_windows.cpp ]] || sources+=("$source")
done
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Icollaborator/text -Icollaborator/record -Icollaborator/list -Icollaborator/sheet -Icollaborator/afd)
case "$target" in
    sheet)
        clang++ "${flags[@]}" "${sources[@]}" tests/fuzz/sheet_fuzz.cpp -o "$out/sheet_fuzz"
        ;;
    workbook)
        ensure_packages "${MORVELA_GUI_PACKAGES[@]}"
        read -r -a qt < <(pkg-config --cflags --libs Qt6Core libzip)
        clang++ "${flags[@]}" -fPIC -Iformats -Itests/support -DQT_NO_CAST_FROM_ASCII \
            "${sources[@]}" formats/workbook.cpp formats/compound_file.cpp formats/zip_archive.cpp formats/text.cpp tests/support/workbook_writer.cpp \
            tests/fuzz/workbook_fuzz.cpp "${qt[@]}" -o "$out/workbook_fuzz"
        ;;
    *) echo "usage: scripts/fuzz.sh [seconds] [sheet|workbook]" >&2; exit 2 ;;
esac
"$out/${target}_fuzz" -max_total_time="$seconds" -timeout=5 -max_len=4096 -rss_limit_mb=4096 \
    "$corpus"

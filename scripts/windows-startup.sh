#!/usr/bin/env bash
# Start-up of the Windows program under Wine on a virtual display: the time from starting the
# process to its window being mapped, for morvela.exe and for a bare Qt window with one caption
# (tests/windows/label_window.cpp), each started RUNS times (default 7); prints the medians and
# their ratio. Run after ./test-windows. Usage: scripts/windows-startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
source scripts/wine.sh
MORVELA_QT_WINDOWS=$(scripts/qt-windows.sh)
WINEPATH="$(windows_path "$MORVELA_QT_WINDOWS/bin");$(windows_path "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
trap stop_wine EXIT
start_display
start_wine
"${wine[@]}" cmd /c exit 0 >/dev/null 2>&1 # Wine's own services are up before the first run

# Milliseconds from starting $1 until a window named $2 is visible; the program is then ended.
time_to_window() {
    local start end pid
    start=$(date +%s%N)
    "${wine[@]}" "$1" >/dev/null 2>&1 &
    pid=$!
    timeout 60 xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

declare -A result
for name in morvela label; do
    if [ "$name" = morvela ]; then exe=build-windows/app/morvela.exe title=MORVELA; else
        exe=build-windows/tests/windows/label_window.exe title="LABEL WINDOW"; fi
    times=()
    for _ in $(seq "$runs"); do times+=("$(time_to_window "$exe" "$title")"); done
    result[$name]=$(printf '%s\n' "${times[@]}" | median)
    echo "$name: ${times[*]} ms; median ${result[$name]} ms"
done
awk -v m="${result[morvela]}" -v l="${result[label]}" 'BEGIN {printf "ratio morvela / label window: %.2f\n", m / l}'

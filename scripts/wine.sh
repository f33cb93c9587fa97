# Wine for the Windows build, sourced by ./test-windows and the scripts that run the Windows
# program: a throwaway Windows installation (build-windows/wine-prefix, or the one that
# MORVELA_WINE_PREFIX names), English system texts (the tests check them word for word), and, for
# windows, a virtual display with a window manager.

export WINEPREFIX="${MORVELA_WINE_PREFIX:-$PWD/build-windows/wine-prefix}"
export WINEDEBUG=-all # Wine's own diagnostics would drown the test output
# No Mono or Gecko install at first start; and no menu entries or icons on this machine's own
# desktop for the shortcuts a Windows program makes (winemenubuilder).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
unset LANGUAGE # Wine would take the user interface's language from it
unset WAYLAND_DISPLAY
wine=(/usr/lib/wine/wine64)
wineserver=/usr/lib/wine/wineserver
# Wine keeps a read-only file read-only through its Unix permissions alone, and root passes
# those: as root, Wine runs without the privilege to override them, as a Windows user would.
if [ "$(id -u)" -eq 0 ]; then
    wine=(setpriv --bounding-set=-dac_override,-dac_read_search "${wine[@]}")
fi

# A Unix path as Windows programs under Wine see it (drive Z: is the root).
windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

display_pids=()
# An X server of its own (the first free display number) and a window manager on it.
start_display() {
    local fd_file
    fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$fd_file" 2>/dev/null &
    display_pids+=($!)
    local tries=0
    while [ ! -s "$fd_file" ] && [ $((tries += 1)) -lt 100 ]; do sleep 0.1; done
    [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$fd_file")"
    rm -f "$fd_file"
    openbox >/dev/null 2>&1 &
    display_pids+=($!)
    sleep 0.5
}

stop_wine() {
    "$wineserver" -k 2>/dev/null || true
    if [ ${#display_pids[@]} -gt 0 ]; then
        kill "${display_pids[@]}" 2>/dev/null || true
    fi
    display_pids=()
}

# The Wine server of this prefix starts with the first program and must run with the same
# privileges: one left from an earlier run goes first.
start_wine() {
    "$wineserver" -k 2>/dev/null || true
    mkdir -p "$WINEPREFIX"
    # Wine's own services start with the first program and keep its output open: started here,
    # they hold a log's, not the pipe of a test whose output is read to its end.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "${wine[@]}" wineboot --init >"$WINEPREFIX/../wineboot.log" 2>&1
    else
        "${wine[@]}" cmd /c exit 0 >"$WINEPREFIX/../wineboot.log" 2>&1
    fi
}

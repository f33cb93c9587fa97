#!/usr/bin/env bash
# Checks a MORVELA .deb with Debian's lintian (any error or warning fails), then installs it on
# this machine with apt, as an administrator would, and checks what the operator will meet: the
# program, its desktop entry, AppStream metadata, icons, manual page and documentation where a
# Linux desktop, software centres and Debian look for them, a valid desktop entry and metadata,
# every library found, and the installed program opening its window on a virtual display (Xvfb)
# and ending with status 0 when that window is closed.
# The package is removed again at the end, whatever the outcome.
# Usage: scripts/test-package.sh path/to/morvela_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:?usage: scripts/test-package.sh path/to/morvela_VERSION_ARCH.deb}")
source scripts/packages.sh
ensure_packages "${MORVELA_PACKAGE_TEST_PACKAGES[@]}"

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
# Other programs may hold the package database for a while: wait for it instead of failing.
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if dpkg-query -W -f='${Status}' morvela 2>/dev/null | grep -q 'install ok installed'; then
    fail "a morvela package is installed already; remove it first (apt-get remove morvela)"
fi

echo "== lintian"
# lintian warns on stderr when run as root; that line is no finding about the package.
lintian_status=0
lintian_output=$(lintian --fail-on error,warning "$deb" 2>&1) || lintian_status=$?
lintian_output=$(grep -v 'running with root privileges is not recommended' <<<"$lintian_output" || true)
if [ -n "$lintian_output" ]; then
    echo "$lintian_output"
else
    echo "no findings"
fi
if [ "$lintian_status" -ne 0 ] || grep -q '^[EW]:' <<<"$lintian_output"; then
    fail "lintian reports errors or warnings (status $lintian_status)"
fi

echo "== Install $deb"
"${apt_get[@]}" install "$deb" >/dev/null
trap '"${apt_get[@]}" remove --purge morvela >/dev/null || echo "could not remove morvela" >&2' EXIT

version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-query -W -f='${Version}' morvela)" = "$version" ] || fail "installed version is not $version"

echo "== Installed files"
app_id=org.morvela.morvela # names the desktop entry and the AppStream metadata alike
expected=(
    /usr/bin/morvela
    "/usr/share/applications/$app_id.desktop"
    "/usr/share/metainfo/$app_id.metainfo.xml"
    /usr/share/icons/hicolor/16x16/apps/morvela.png
    /usr/share/icons/hicolor/32x32/apps/morvela.png
    /usr/share/icons/hicolor/48x48/apps/morvela.png
    /usr/share/icons/hicolor/scalable/apps/morvela.svg
    /usr/share/man/man1/morvela.1.gz
    /usr/share/doc/morvela/copyright
    /usr/share/doc/morvela/changelog.gz
    /usr/share/doc/morvela/operator-guide.md
)
for path in "${expected[@]}"; do
    [ -f "$path" ] || fail "$path is missing"
    dpkg-query -S "$path" >/dev/null 2>&1 || fail "$path does not belong to the package"
done
[ -x /usr/bin/morvela ] || fail "/usr/bin/morvela is not executable"
for size in 16 32 48; do
    file -b /usr/share/icons/hicolor/${size}x${size}/apps/morvela.png |
        grep -q "PNG image data, $size x $size," || fail "the ${size}x${size} icon is not $size pixels"
done
if ldd /usr/bin/morvela | grep 'not found'; then
    fail "libraries the program needs are not installed with the package"
fi

echo "== Desktop entry"
entry=/usr/share/applications/$app_id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qx 'Name=MORVELA' "$entry" || fail "the entry is not named MORVELA"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ "$(command -v "$exec_name")" = /usr/bin/morvela ] || fail "Exec=$exec_name does not start /usr/bin/morvela"
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon_name" = morvela ] || fail "Icon=$icon_name is not the installed icon"
# The window's class names the entry, so that a desktop shows the window under it.
grep -qx 'StartupWMClass=morvela' "$entry" || fail "the entry does not name the window's class"

echo "== AppStream metadata"
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
# Pedantic: any finding at all, even a hint, fails; --no-net leaves out the checks of web addresses.
validation=$(appstreamcli validate --pedantic --no-net --explain "$metainfo" 2>&1) ||
    { echo "$validation" >&2; fail "appstreamcli validate"; }
if grep -q '^[EWIP]: ' <<<"$validation"; then
    echo "$validation" >&2
    fail "appstreamcli validate has findings"
fi
echo "$validation"
# What a software centre reads: the id, the entry it starts, the newest release and the languages
# of the summary, a line each.
facts=$(python3 - "$metainfo" <<'PYTHON'
import sys, xml.etree.ElementTree as tree
lang = "{http://www.w3.org/XML/1998/namespace}lang"
component = tree.parse(sys.argv[1]).getroot()
print(component.findtext("id"))
print(component.findtext("launchable[@type='desktop-id']"))
print(component.find("releases/release").get("version"))
print(" ".join(sorted(s.get(lang, "C") for s in component.findall("summary"))))
PYTHON
)
expected_facts="$app_id
$app_id.desktop
$version
C pt_BR"
[ "$facts" = "$expected_facts" ] || fail "the metadata says
$facts
and not
$expected_facts"

echo "== Start the installed program under Xvfb"
log=$(mktemp)
trap '"${apt_get[@]}" remove --purge morvela >/dev/null || echo "could not remove morvela" >&2; rm -f "$log"' EXIT
# Whether process $1 still runs: neither gone nor a zombie ("Z") waiting for `wait`.
running() {
    local state
    state=$(ps -o stat= -p "$1" | cut -c1) || true
    [ -n "$state" ] && [ "$state" != Z ]
}
# Runs on the virtual display: the window must appear as MORVELA, 689 x 442 pixels as laid out,
# with the program's icon and class, and closing it must end the program with status 0.
check_window() {
    set -euo pipefail
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    /usr/bin/morvela &
    local pid=$!
    local id
    id=$(timeout 30 xdotool search --sync --limit 1 --onlyvisible --name '^MORVELA$') ||
        { kill "$pid" 2>/dev/null; echo "no MORVELA window appeared" >&2; return 1; }
    local info
    info=$(xwininfo -id "$id")
    echo "$info" | grep -q 'Map State: IsViewable' || { echo "window not viewable" >&2; return 1; }
    echo "$info" | grep -q 'Width: 689$' || { echo "window width is not 689:$info" >&2; return 1; }
    echo "$info" | grep -q 'Height: 442$' || { echo "window height is not 442:$info" >&2; return 1; }
    xprop -id "$id" WM_CLASS | grep -q '"morvela"' || { echo "WM_CLASS is not morvela" >&2; return 1; }
    # Qt sets the icon property just after the window maps: a loaded machine sees the gap.
    local icon_tenths=0
    until xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (48 x 48)'; do
        [ $((icon_tenths += 1)) -le 50 ] || { echo "the window carries no 48 x 48 icon" >&2; return 1; }
        sleep 0.1
    done
    /usr/bin/python3 scripts/close-window.py "$id"
    # The program has 30 seconds to end once its window is closed.
    local tenths=0
    while running "$pid"; do
        if [ $((tenths += 1)) -gt 300 ]; then
            kill "$pid"
            echo "the program did not end after its window was closed" >&2
            return 1
        fi
        sleep 0.1
    done
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "the program ended with status $status" >&2; return 1; }
    echo "window $id appeared and closed; exit status 0"
}
# xvfb-run is a POSIX shell script, which passes no exported bash functions on: hand over their text.
timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f running check_window); check_window" >"$log" 2>&1 ||
    { cat "$log" >&2; fail "the installed program did not start and close as expected"; }
grep -v '^QStandardPaths' "$log" || true

echo "== Remove the package"
trap - EXIT
rm -f "$log"
"${apt_get[@]}" remove --purge morvela >/dev/null
[ ! -e /usr/bin/morvela ] || fail "/usr/bin/morvela is still there after removing the package"
echo "Package test passed: $(basename "$deb")"

#!/usr/bin/env bash
# The Windows setup program as an office PC meets it, under Wine in a fresh Windows installation
# of its own (build-windows/setup-prefix), with the silent switch /S a deployment uses:
#   install: every file of the zip's folder, byte for byte, and nothing else but the uninstaller,
#   in %LOCALAPPDATA%\Programs\MORVELA; the Start menu and desktop shortcuts to morvela.exe; the
#   user's Uninstall key with its values; every DLL the installed programs import is there or in
#   Windows (scripts/check-windows-zip.sh); installing again over it, or over an earlier version
#   with a file this one has not, leaves one installation of exactly this version's files;
#   the installed morvela.exe passes the operator's road (scripts/windows-road.sh);
#   uninstall (the key's QuietUninstallString): no file, folder, shortcut or key of ours stays,
#   a list file saved in the install folder's parent is untouched, and one saved in the install
#   folder itself stays there, alone in its folder.
# Usage: scripts/windows-setup-test.sh SETUP ZIP (after ./test-windows has built build-windows/)
set -euo pipefail
cd "$(dirname "$0")/.."
setup=$(realpath "${1:?usage: scripts/windows-setup-test.sh SETUP ZIP}")
zip=$(realpath "${2:?usage: scripts/windows-setup-test.sh SETUP ZIP}")
export MORVELA_WINE_PREFIX="$PWD/build-windows/setup-prefix"
rm -rf "$MORVELA_WINE_PREFIX"
source scripts/wine.sh
unset WINEPATH

fail() {
    echo "SETUP TEST FAILED: $*" >&2
    exit 1
}
work=$(mktemp -d)
trap 'stop_wine; rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
zip_folder="$work/$(basename "$zip" .zip)"

start_display
start_wine
# Where this Windows keeps what the setup makes, as Unix paths.
# Every Windows program the test runs has a time limit: a hung one fails the test, not the run.
windows() { timeout 120 "${wine[@]}" "$@"; }
windows_variable() { windows cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { windows winepath -u "$1" 2>/dev/null | tr -d '\r'; }
install_dir=$(unix_path "$(windows_variable LOCALAPPDATA)\\Programs\\MORVELA")
start_menu_link=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\MORVELA.lnk")
desktop_dir=$(unix_path "$(windows_variable USERPROFILE)\\Desktop")
desktop_link="$desktop_dir/MORVELA.lnk"
[ -n "$install_dir" ] && [ -d "$(dirname "$start_menu_link")" ] || fail "no Start menu in the Wine prefix"
# Wine links the Windows desktop to this machine's own: the test keeps its shortcut inside the prefix.
if [ -L "$desktop_dir" ]; then
    rm "$desktop_dir"
    mkdir "$desktop_dir"
fi
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\MORVELA'
version=$(basename "$setup" -setup.exe)
version=${version#morvela-}

install_silently() { # $1: the setup program
    local status=0
    timeout 300 "${wine[@]}" "$(windows_path "$1")" /S >>"$work/wine.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "the silent setup $(basename "$1") ended with status $status"
}
# The uninstaller copies itself out of the folder it empties and goes on from there: the test
# waits until this Windows has no program running.
uninstall_silently() {
    local command
    command=$(registry_value QuietUninstallString)
    [ -n "$command" ] || fail "the Uninstall key has no QuietUninstallString"
    # "C:\...\desinstalar.exe" /S, as Windows runs it for a quiet removal
    local program=${command#\"}
    program=${program%%\"*}
    [ "$command" = "\"$program\" /S" ] || fail "QuietUninstallString is not \"<uninstaller>\" /S: $command"
    windows "$program" /S >>"$work/wine.log" 2>&1 || fail "the uninstaller did not start"
    timeout 120 "$wineserver" -w || fail "the uninstaller did not end within two minutes"
    windows cmd /c exit 0 >>"$work/wine.log" 2>&1 # this Windows running again, for the checks
}
registry_value() { # the data of value $1 of the Uninstall key, empty when there is none
    windows reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
# The shortcut's target, as its link data spells it (UTF-16 or the ANSI code page).
check_link() {
    local target
    target="$(windows_variable LOCALAPPDATA)\\Programs\\MORVELA\\morvela.exe"
    [ -f "$1" ] || fail "no shortcut $1"
    python3 - "$1" "$target" <<'PYTHON' || fail "the shortcut $1 does not start $target"
import sys
link, target = open(sys.argv[1], "rb").read().lower(), sys.argv[2].lower()
sys.exit(0 if target.encode("utf-16-le") in link or target.encode("cp1252") in link else 1)
PYTHON
}
check_installation() {
    local expected actual
    expected=$(cd "$zip_folder" && find . -mindepth 1 | sort)
    actual=$(cd "$install_dir" && find . -mindepth 1 ! -name desinstalar.exe | sort)
    [ "$expected" = "$actual" ] || fail "the install folder holds other files than the zip:
$(diff <(echo "$expected") <(echo "$actual") || true)"
    while IFS= read -r file; do
        [ -d "$zip_folder/$file" ] || cmp -s "$zip_folder/$file" "$install_dir/$file" ||
            fail "$file differs from the zip's"
    done <<<"$expected"
    [ -f "$install_dir/desinstalar.exe" ] || fail "no uninstaller in the install folder"
    check_link "$start_menu_link"
    check_link "$desktop_link"
    local windows_dir
    windows_dir="$(windows_variable LOCALAPPDATA)\\Programs\\MORVELA"
    local value expected_value
    for pair in "DisplayName|MORVELA" "DisplayVersion|$version" "Publisher|The MORVELA developers" \
        "DisplayIcon|$windows_dir\\morvela.exe" "InstallLocation|$windows_dir" \
        "UninstallString|\"$windows_dir\\desinstalar.exe\"" \
        "QuietUninstallString|\"$windows_dir\\desinstalar.exe\" /S" "NoModify|0x1" "NoRepair|0x1"; do
        expected_value=${pair#*|}
        value=$(registry_value "${pair%%|*}")
        [ "$value" = "$expected_value" ] || fail "${pair%%|*} is \"$value\", not \"$expected_value\""
    done
    # EstimatedSize: what the files take, in KiB, within a rounding per file.
    local size_kb
    size_kb=$(($(registry_value EstimatedSize)))
    local files_kb=$(($(du -sk --apparent-size "$zip_folder" | cut -f1)))
    [ "$size_kb" -ge $((files_kb - 64)) ] && [ "$size_kb" -le $((files_kb + 64)) ] ||
        fail "EstimatedSize is $size_kb KiB; the files take $files_kb KiB"
}
check_removed() {
    [ ! -e "$start_menu_link" ] || fail "the Start menu shortcut stays"
    [ ! -e "$desktop_link" ] || fail "the desktop shortcut stays"
    windows reg query "$uninstall_key" >/dev/null 2>&1 && fail "the Uninstall key stays"
    return 0
}

echo "== Silent install into a fresh Windows"
install_silently "$setup"
check_installation
scripts/check-windows-zip.sh --folder "$install_dir" || fail "the installed programs miss DLLs"
echo "installed: $(cd "$install_dir" && find . -type f | wc -l) files, both shortcuts, the Uninstall key"

echo "== Installed again over it, and over an earlier version"
install_silently "$setup"
check_installation
# An earlier version with a file and a folder this one has not: made the same way from the same
# folder, installed over this one, then this one over it.
earlier="$work/earlier/morvela-0.0.1-win64"
mkdir -p "$(dirname "$earlier")"
cp -r "$zip_folder" "$earlier"
mkdir "$earlier/antigo"
printf 'only in 0.0.1\r\n' >"$earlier/antigo/antigo.txt"
(cd "$(dirname "$earlier")" && python3 -m zipfile -c "$earlier.zip" "$(basename "$earlier")")
earlier_setup=$(scripts/windows-setup.sh "$earlier.zip" | tail -n 1)
install_silently "$earlier_setup"
[ "$(registry_value DisplayVersion)" = 0.0.1 ] && [ -f "$install_dir/antigo/antigo.txt" ] ||
    fail "the earlier version did not install over this one"
install_silently "$setup"
check_installation
echo "one installation of $version, as before, nothing left of 0.0.1"

echo "== The operator's road through the installed program"
stop_wine
scripts/windows-road.sh "$install_dir/morvela.exe" || fail "the road through the installed program"
start_display
start_wine

echo "== Silent uninstall; a list saved beside the install folder stays as it is"
parent_list="$(dirname "$install_dir")/lista.txt"
printf '1+1+I[012345678901[CONCEI\xC7\xC3O ANA[1[1[4321\r\n' >"$parent_list"
cp "$parent_list" "$work/parent-list.txt"
uninstall_silently
[ ! -e "$install_dir" ] || fail "the install folder stays: $(find "$install_dir" | head)"
check_removed
cmp -s "$work/parent-list.txt" "$parent_list" || fail "the list beside the install folder changed"
echo "removed; $(basename "$parent_list") beside it kept its $(wc -c <"$parent_list") bytes"

echo "== A list saved in the install folder stays there, alone"
install_silently "$setup"
inside_list="$install_dir/prisma_colaborador.txt"
cp "$work/parent-list.txt" "$inside_list"
uninstall_silently
[ -d "$install_dir" ] || fail "the install folder went, with the operator's list in it"
[ "$(cd "$install_dir" && find . -mindepth 1)" = ./prisma_colaborador.txt ] ||
    fail "the install folder holds more than the operator's list: $(cd "$install_dir" && find . -mindepth 1)"
cmp -s "$work/parent-list.txt" "$inside_list" || fail "the list in the install folder changed"
check_removed
echo "Setup test passed: $(basename "$setup")"

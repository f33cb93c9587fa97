#!/usr/bin/env bash
# Checks a MORVELA Windows zip, or the folder the setup installed, as a Windows PC with nothing
# installed would meet it: one folder holding morvela.exe, the platform plugin, Qt's Portuguese
# catalogue, the operator's texts, and every DLL that the program or any program or DLL in the
# folder imports, found either in the folder (beside morvela.exe) or among the DLLs that Windows
# 10 and 11 bring themselves.
# Usage: scripts/check-windows-zip.sh ZIP | --folder INSTALLED_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/check-windows-zip.sh ZIP | --folder INSTALLED_FOLDER"
objdump=x86_64-w64-mingw32-objdump

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "${1:-}" = --folder ]; then
    folder=$(realpath "${2:?$usage}")
    what="installed folder"
    [ -d "$folder" ] || fail "no folder $folder"
else
    zip=$(realpath "${1:?$usage}")
    what="Windows zip"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    unzip -q "$zip" -d "$work"
    folder_name=$(basename "$zip" .zip)
    folder="$work/$folder_name"
    [ -d "$folder" ] || fail "the zip does not hold one folder $folder_name"
    [ "$(ls "$work")" = "$folder_name" ] || fail "the zip holds more than its folder"
fi

for file in morvela.exe platforms/qwindows.dll translations/qtbase_pt_BR.qm quazip1-qt6.dll LEIA-ME.txt \
    GUIA-DO-OPERADOR.txt LICENCA.txt; do
    [ -f "$folder/$file" ] || fail "$file is missing"
done
headers=$("$objdump" -p "$folder/morvela.exe")
grep -q 'Subsystem.*0002\|Subsystem.*(Windows GUI)' <<<"$headers" ||
    fail "morvela.exe is not a Windows GUI program (it would open a console)"
"$objdump" -h "$folder/morvela.exe" | grep -q '\.rsrc' || fail "morvela.exe carries no resources"
grep -q $'\r$' "$folder/LEIA-ME.txt" || fail "LEIA-ME.txt has no CR LF line breaks"

# The DLLs Windows itself provides (system32), as far as Qt and the compiler's runtime use them.
system_dlls=" advapi32.dll authz.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll d3d11.dll
d3d12.dll d3d9.dll d2d1.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll
mpr.dll msvcrt.dll netapi32.dll ntdll.dll ole32.dll oleaut32.dll opengl32.dll setupapi.dll
shcore.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll
ws2_32.dll wtsapi32.dll "
system_dlls=" $(tr -s '[:space:]' ' ' <<<"$system_dlls") " # one blank between names, none a line break

missing=0
shopt -s nullglob globstar nocaseglob
binaries=("$folder"/**/*.exe "$folder"/**/*.dll)
for binary in "${binaries[@]}"; do
    while read -r dll; do
        lower=${dll,,}
        # The API sets (api-ms-win-*) are Windows' own names for parts of its system DLLs.
        if [[ "$lower" == api-ms-win-* ]] || [[ "$system_dlls" == *" $lower "* ]]; then
            continue
        fi
        # Windows looks beside the program first: every DLL of ours is in the folder's top.
        if [ -z "$(find "$folder" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
            echo "MISSING: ${binary#"$folder"/} imports $dll, which is neither in the folder nor in Windows" >&2
            missing=1
        fi
    done < <("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r')
done
[ "$missing" -eq 0 ] || fail "DLLs are missing from the $what"
echo "$what checked: $(basename "${zip:-$folder}"), ${#binaries[@]} programs and DLLs, $(du -sk "${zip:-$folder}" | cut -f1) KiB"

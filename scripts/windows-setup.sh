#!/usr/bin/env bash
# Makes morvela-<version>-setup.exe beside a MORVELA Windows zip, from the zip's own folder: the
# list of files to install and to remove is written from what the zip holds, so the setup always
# carries the same files. Builds with NSIS's makensis (resources/windows/setup.nsi), any warning
# an error, then checks that the setup carries the program's icon and its version information.
# The last line is the path of the setup program. Usage: scripts/windows-setup.sh ZIP
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(realpath "${1:?usage: scripts/windows-setup.sh ZIP}")
name=$(basename "$zip" .zip)         # morvela-<version>-win64
version=${name#morvela-}
version=${version%-win64}
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "no version in $zip" >&2; exit 1; }
setup="$(dirname "$zip")/morvela-$version-setup.exe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work/zip"
folder="$work/zip/$name"
[ -f "$folder/morvela.exe" ] || { echo "$zip holds no $name/morvela.exe" >&2; exit 1; }

# NSIS reads a "$" as the start of a variable and cannot quote a '"'.
nsis_text() {
    [[ "$1" != *'"'* ]] || { echo "a file name holds a quote: $1" >&2; exit 1; }
    local text=${1//\$/\$\$}
    echo "${text//\//\\}"
}
install_list="$work/install.nsh"
remove_list="$work/remove.nsh"
: >"$install_list"
: >"$remove_list"
while IFS= read -r -d '' dir; do
    relative=${dir#"$folder"}
    relative=${relative#/}
    target='$INSTDIR'
    [ -n "$relative" ] && target+="\\$(nsis_text "$relative")"
    echo "SetOutPath \"$target\"" >>"$install_list"
    while IFS= read -r -d '' file; do
        echo "File \"$file\"" >>"$install_list"
        echo "Delete \"$target\\$(nsis_text "$(basename "$file")")\"" >>"$remove_list"
    done < <(find "$dir" -mindepth 1 -maxdepth 1 -type f -print0 | sort -z)
done < <(find "$folder" -type d -print0 | sort -z)
# Folders deepest first; each only when empty, so that nothing but our files goes with it.
while IFS= read -r -d '' dir; do
    echo "RMDir \"\$INSTDIR\\$(nsis_text "${dir#"$folder"/}")\"" >>"$remove_list"
done < <(find "$folder" -mindepth 1 -type d -print0 | sort -rz)
if find "$folder" -type l | grep -q .; then
    echo "the zip's folder holds a link, which the setup cannot carry" >&2
    exit 1
fi

size_kb=$(find "$folder" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int((bytes + 1023) / 1024) }')
licence="$folder/LICENCA.txt"
[ -f "$licence" ] || { echo "$zip holds no LICENCA.txt" >&2; exit 1; }
makensis -V2 -WX -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DVERSION4=$version.0" "-DICON=$PWD/resources/icons/morvela.ico" \
    "-DLICENCE=$licence" "-DINSTALL_LIST=$install_list" "-DREMOVE_LIST=$remove_list" \
    "-DSIZE_KB=$size_kb" "-DOUTFILE=$setup" \
    resources/windows/setup.nsi >"$work/makensis.log" 2>&1 ||
    { cat "$work/makensis.log" >&2; echo "makensis failed" >&2; exit 1; }

# What Explorer shows of the setup program: the program's icon (every picture of the .ico, as
# Windows keeps them among its resources) and the version information (UTF-16 strings).
python3 - "$setup" resources/icons/morvela.ico "$version" <<'PYTHON'
import struct, sys
setup, icon, version = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read(), sys.argv[3]
count = struct.unpack_from("<HHH", icon)[2]
for index in range(count):
    size, offset = struct.unpack_from("<II", icon, 6 + 16 * index + 8)
    if icon[offset:offset + size] not in setup:
        sys.exit(f"the setup lacks picture {index + 1} of the program's icon")
for key, value in (("ProductName", "MORVELA"), ("ProductVersion", version)):
    pair = key.encode("utf-16-le") + b"\0\0"
    at = setup.find(pair)
    if at < 0 or setup.find(value.encode("utf-16-le"), at, at + 64) < 0:
        sys.exit(f"the setup's version information has no {key} {value}")
PYTHON
echo "Windows setup made: $(basename "$setup"), $(du -k "$setup" | cut -f1) KiB, installs $size_kb KiB"
echo "$setup"

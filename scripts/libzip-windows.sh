#!/usr/bin/env bash
# libzip for 64-bit Windows, cross-built with MinGW-w64 from Debian's own source package of the
# host's libzip (the same version), against Debian's zlib for MinGW (libz-mingw-w64-dev), into a
# cache folder of its own beside Qt for Windows that every later run reuses. Prints the cache
# folder (the libzip prefix) as its last line.
#
# Only the library, as a DLL that imports zlib1.dll and Windows' own DLLs: no compression beyond
# deflate (a workbook uses nothing else), no crypto library (Windows' or another: a workbook with
# a password is refused before anything is decrypted), no tools, tests or documentation.
# Sourced scripts/packages.sh must have installed MORVELA_WINDOWS_PACKAGES first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/cross-build.sh

version=$(dpkg-query -W -f='${source:Version}' libzip-dev) # e.g. 1.7.3-1
upstream=${version%%-*}
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF
    -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF
    -DENABLE_WINDOWS_CRYPTO=OFF
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
)
compiler=$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)
zlib=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)
prefix=$(cache_prefix libzip "$upstream" "$version" "$zlib" "$compiler" "${options[@]}")

if [ -f "$prefix/.complete" ]; then
    echo "== libzip $upstream for Windows: cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

work="$prefix/work"
rm -rf "$prefix"
mkdir -p "$work"
echo "== libzip $upstream for Windows: not cached, building into $prefix (a few minutes)" >&2
debian_source libzip "$version" "$work"
# Debian's patches are about its own packaging (manual pages, symbols) and its fixes; apply
# every one that applies to the library's sources.
if [ -f "$work/debian/patches/series" ]; then
    while read -r patch _; do
        case "$patch" in "" | \#*) continue ;; esac
        patch -d "$work/src" -p1 --quiet --forward <"$work/debian/patches/$patch" >&2
    done <"$work/debian/patches/series"
fi

cross_build "$work" "$prefix" "${options[@]}"
# The licence travels with the DLL in the zip and the setup program.
mkdir -p "$prefix/share/doc/libzip"
cp "$work/src/LICENSE" "$prefix/share/doc/libzip/LICENSE"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"

#!/usr/bin/env bash
# QuaZip for 64-bit Windows, the zip library that reads workbooks (.xlsx, .ods), cross-built with
# MinGW-w64 from Debian's own source packages of the host's versions: quazip, and qt6-5compat for
# the Qt Core5Compat module QuaZip's Qt 6 build links; zlib is Debian's libz-mingw-w64-dev. Built
# against the Qt for Windows that scripts/qt-windows.sh made (its prefix is the argument), into a
# cache folder of its own beside it, so that Qt's key and build stay as they are. Prints the
# folder (the prefix of both) as its last line. Usage: scripts/quazip-windows.sh <qt-prefix>
# Sourced scripts/packages.sh must have installed MORVELA_WINDOWS_PACKAGES first.
set -euo pipefail
cd "$(dirname "$0")/.."
qt_prefix=${1:?usage: scripts/quazip-windows.sh <qt-prefix>}
[ -f "$qt_prefix/.complete" ] || { echo "no complete Qt for Windows in $qt_prefix" >&2; exit 1; }

# The source packages of the host's own (libquazip1-qt6 1.4-1, qt6-5compat 6.4.2-1 on Debian 12).
quazip_source=$(dpkg-query -W -f='${source:Package}' libquazip1-qt6-dev)
quazip_version=$(dpkg-query -W -f='${source:Version}' libquazip1-qt6-dev)
compat_source=$(dpkg-query -W -f='${source:Package}' qt6-5compat-dev)
compat_version=$(dpkg-query -W -f='${source:Version}' qt6-5compat-dev)
zlib_version=$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)
quazip_upstream=${quazip_version%%-*}

common_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON)
compat_options=(-DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF)
# No bzip2 (no workbook uses it, and Debian has no bzip2 for MinGW); zlib from Debian, never
# fetched from the network.
quazip_options=(-DQUAZIP_QT_MAJOR_VERSION=6 -DQUAZIP_BZIP2=OFF -DQUAZIP_FETCH_LIBS=OFF
    -DQUAZIP_ENABLE_TESTS=OFF)
toolchain=$PWD/cmake/toolchains/mingw-w64-x86_64.cmake
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
# The key names what makes one build differ from another: the Qt it is built against, the
# versions of the three sources, the compiler and the options.
key=$(printf '%s\n' "$(basename "$qt_prefix")" "$quazip_version" "$compat_version" "$zlib_version" \
    "$compiler" "${common_options[@]}" "${compat_options[@]}" "${quazip_options[@]}" |
    sha256sum | cut -c1-12)
cache_root=$(dirname "$qt_prefix")
prefix="$cache_root/quazip-$quazip_upstream-win64-mingw-shared-$key"

if [ -f "$prefix/.complete" ]; then
    echo "== QuaZip $quazip_upstream for Windows: cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

work="$prefix/work"
rm -rf "$prefix"
mkdir -p "$work"
echo "== QuaZip $quazip_upstream for Windows: not cached, building into $prefix (a few minutes)" >&2

# Debian's source packages through an apt configuration of our own, as scripts/qt-windows.sh
# fetches Qt's: a deb-src entry for this machine's own archive, its lists in our folder.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
uri="" suite="" signed_by=""
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    entry=$(awk 'BEGIN{RS=""} /Types:[^\n]*deb/ && /Components:[^\n]*main/ {print; exit}' "$file")
    [ -n "$entry" ] || continue
    uri=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' <<<"$entry")
    suite=$(sed -n 's/^Suites: *\([^ ]*\).*/\1/p' <<<"$entry")
    signed_by=$(sed -n 's/^Signed-By: *//p' <<<"$entry")
    [ -n "$uri" ] && break
done
if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    read -r uri suite < <(awk '$1 == "deb" && $0 ~ / main/ {
        for (i = 2; i <= NF; i++) if ($i !~ /^\[/) { print $i, $(i + 1); exit } }' /etc/apt/sources.list)
fi
[ -n "$uri" ] && [ -n "$suite" ] || { echo "no Debian archive found in this machine's apt sources" >&2; exit 1; }
{
    echo "Types: deb-src"
    echo "URIs: $uri"
    echo "Suites: $suite"
    echo "Components: main"
    [ -n "$signed_by" ] && echo "Signed-By: $signed_by"
} >"$apt_dir/sources.list.d/quazip-source.sources"
apt_private=(-o APT::Sandbox::User=root -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
echo "== Fetch the source of $quazip_source $quazip_version and $compat_source $compat_version from $uri $suite" >&2
apt-get "${apt_private[@]}" update -qq >&2
(cd "$work" && apt-get "${apt_private[@]}" source --download-only \
    "$quazip_source=$quazip_version" "$compat_source=$compat_version" >&2)
unpack() { # <source package> <folder>: the upstream source
    local orig=("$work"/"$1"_*.orig.tar.*)
    [ -f "${orig[0]}" ] || { echo "the source of $1 was not fetched" >&2; exit 1; }
    mkdir -p "$work/$2"
    tar -xf "${orig[0]}" -C "$work/$2" --strip-components=1
}
unpack "$quazip_source" quazip
unpack "$compat_source" compat

build() { # <name> <source> <options...>
    local name=$1 source=$2
    shift 2
    echo "== Configure and build $name" >&2
    cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "-DCMAKE_PREFIX_PATH=$qt_prefix;$prefix" \
        -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$prefix" "${common_options[@]}" "$@" \
        >"$work/$name-configure.log" 2>&1 || { tail -n 60 "$work/$name-configure.log" >&2; exit 1; }
    cmake --build "$work/build-$name" -j "$(nproc)" >"$work/$name-build.log" 2>&1 ||
        { grep -m 20 -B 2 -A 8 'error' "$work/$name-build.log" >&2 || tail -n 60 "$work/$name-build.log" >&2; exit 1; }
    cmake --install "$work/build-$name" >"$work/$name-install.log" 2>&1 ||
        { tail -n 40 "$work/$name-install.log" >&2; exit 1; }
}
host_cmake_dir=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")")
build core5compat "$work/compat" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    "${compat_options[@]}"
build quazip "$work/quazip" "${quazip_options[@]}"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"

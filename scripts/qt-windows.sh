#!/usr/bin/env bash
# Qt 6 for 64-bit Windows, cross-built with MinGW-w64 from Debian's own source package of the
# host's Qt (qt6-base, the same version), into a cache folder outside the repository that every
# later run reuses. Prints the cache folder (the Qt prefix) as its last line.
#
# Only what the program and its tests need: Core, Gui, Widgets, Test and the `windows` platform
# plugin, as DLLs (Qt stays replaceable by the user, as its licence asks). Source, build tree and
# logs live in the cache folder's work/ while building; work/ goes once Qt is installed.
# Sourced scripts/packages.sh must have installed MORVELA_QT_WINDOWS_PACKAGES first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-source.sh

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev) # e.g. 6.4.2+dfsg-10
qt_upstream=${qt_version%%+*}
qt_upstream=${qt_upstream%%-*}

# Found by trying 6.4.2 here: Debian's source leaves out the tablet header wintab.h; OpenGL must
# stay on (the Windows plugin does not compile without it; Qt picks it at run time, which costs a
# widgets program nothing); Direct2D too (Qt Gui builds its DirectWrite font database only with
# it, and the Windows plugin calls that database).
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_tabletevent=OFF
)
toolchain=cmake/toolchains/mingw-w64-x86_64.cmake
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
# The key names what makes one build differ from another: Qt's version, the compiler, the options.
key=$(printf '%s\n' "$qt_version" "$compiler" "${qt_options[@]}" | sha256sum | cut -c1-12)
cache_root=${MORVELA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/morvela}
prefix="$cache_root/qt-$qt_upstream-win64-mingw-shared-$key"

if [ -f "$prefix/.complete" ]; then
    echo "== Qt $qt_upstream for Windows: cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

work="$prefix/work"
rm -rf "$prefix"
mkdir -p "$work"
echo "== Qt $qt_upstream for Windows: not cached, building into $prefix (about an hour on 2 cores)" >&2

debian_source qt6-base "$qt_version" "$work"
# Debian's security fixes apply to every platform; its other patches are about Linux packaging.
for patch in "$work"/debian/patches/cve-*; do
    patch -d "$work/src" -p1 --quiet --forward <"$patch" >&2
done

host_cmake_dir=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")")
echo "== Configure" >&2
start=$SECONDS
cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    "${qt_options[@]}" >"$work/configure.log" 2>&1 || { tail -n 60 "$work/configure.log" >&2; exit 1; }
echo "   configured in $((SECONDS - start)) s" >&2
echo "== Build ($(nproc) jobs; log in $work/build.log)" >&2
start=$SECONDS
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 ||
    { grep -m 20 -B 2 -A 8 'error' "$work/build.log" >&2 || tail -n 60 "$work/build.log" >&2; exit 1; }
echo "   built in $((SECONDS - start)) s" >&2
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"

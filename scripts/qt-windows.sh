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
source scripts/cross-build.sh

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
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
prefix=$(cache_prefix qt "$qt_upstream" "$qt_version" "$compiler" "${qt_options[@]}")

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
cross_build "$work" "$prefix" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    "${qt_options[@]}"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"

# What the scripts that cross-build a library for Windows from Debian's source of the host's
# version share (scripts/qt-windows.sh, scripts/libzip-windows.sh): the cache folder of a build,
# the source fetched, and the CMake build itself. Sourced by them.

# cache_prefix NAME UPSTREAM KEY_PART...: the cache folder of a build. The key names what makes one
# build differ from another (versions, compiler, options).
cache_prefix() {
    local name=$1 upstream=$2 key
    shift 2
    key=$(printf '%s\n' "$@" | sha256sum | cut -c1-12)
    echo "${MORVELA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/morvela}/$name-$upstream-win64-mingw-shared-$key"
}

# cross_build WORK PREFIX CMAKE_OPTION...: WORK/src configured for 64-bit Windows with the
# project's toolchain, built and installed into PREFIX; logs in WORK, their ends shown on failure.
cross_build() {
    local work=$1 prefix=$2 start
    shift 2
    echo "== Configure" >&2
    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/configure.log" 2>&1 ||
        { tail -n 60 "$work/configure.log" >&2; return 1; }
    echo "== Build ($(nproc) jobs; log in $work/build.log)" >&2
    start=$SECONDS
    cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 ||
        { grep -m 20 -B 2 -A 8 'error' "$work/build.log" >&2 || tail -n 60 "$work/build.log" >&2; return 1; }
    echo "   built in $((SECONDS - start)) s" >&2
    cmake --install "$work/build" >"$work/install.log" 2>&1 ||
        { tail -n 40 "$work/install.log" >&2; return 1; }
}

# Fetches and unpacks a Debian source package through an apt configuration of our own: a deb-src
# entry for the archive and suite of this machine's own sources, its lists in a folder of ours;
# the system's apt sources are neither read for it nor changed.

# debian_source PACKAGE VERSION WORK: the upstream source unpacked into WORK/src and Debian's
# patches into WORK/debian/patches. Progress goes to standard error.
debian_source() {
    local package=$1 version=$2 work=$3
    local apt_dir="$work/apt"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
    local uri="" suite="" signed_by="" file entry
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
    [ -n "$uri" ] && [ -n "$suite" ] ||
        { echo "no Debian archive found in this machine's apt sources" >&2; return 1; }
    {
        echo "Types: deb-src"
        echo "URIs: $uri"
        echo "Suites: $suite"
        echo "Components: main"
        [ -n "$signed_by" ] && echo "Signed-By: $signed_by"
    } >"$apt_dir/sources.list.d/source.sources"
    local apt_private=(-o APT::Sandbox::User=root -o "Dir::Etc::SourceList=/dev/null"
        -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    echo "== Fetch the source of $package $version from $uri $suite" >&2
    apt-get "${apt_private[@]}" update -qq >&2
    (cd "$work" && apt-get "${apt_private[@]}" source --download-only "$package=$version" >&2)
    local orig=("$work/${package}"_*.orig.tar.*)
    [ -f "${orig[0]}" ] || { echo "the source of $package was not fetched" >&2; return 1; }
    mkdir -p "$work/src"
    tar -xf "${orig[0]}" -C "$work/src" --strip-components=1
    local debian=("$work/${package}"_*.debian.tar.*)
    if [ -f "${debian[0]}" ]; then
        tar -xf "${debian[0]}" -C "$work" debian/patches 2>/dev/null || true
    fi
}

# Fetches and unpacks a Debian source package through an apt configuration of our own: a deb-src
# entry for the archive and suite of this machine's own sources, its lists in a folder of ours;
# the system's apt sources are neither read for it nor changed. Sourced by the scripts that
# cross-build a library for Windows from Debian's source of the host's version.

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

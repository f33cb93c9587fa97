# Installs the Debian packages the project needs, only those missing; `apt-get update` runs once.
# Sourced by the project's commands.

MORVELA_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config)
MORVELA_TEST_PACKAGES=(libgtest-dev libgmock-dev)
# The window's font: Wine's "Fixedsys" (fonts-wine), and DejaVu Sans Mono where it cannot serve.
# libxcb1-dev: the window manager is asked for the frame before the window is shown.
# qt6-translations-l10n: Qt's own words (edit menus, file dialog) in the system's language.
# libzip-dev: the zip of a workbook (.xlsx, .ods).
MORVELA_GUI_PACKAGES=(qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core fonts-wine
    libxkbcommon-x11-0 libxcb-cursor0 qt6-translations-l10n libzip-dev)
MORVELA_BENCH_PACKAGES=(libbenchmark-dev valgrind)
# scripts/fuzz.sh: the fuzz target under clang's libFuzzer.
MORVELA_FUZZ_PACKAGES=(clang libfuzzer-14-dev)
# Cross build for 64-bit Windows (GoogleTest from its sources) and Wine to run it; Qt for
# Windows built from Debian's source of the host's Qt, whose tools (moc, rcc, uic) serve it; the
# Qt catalogues the Windows program carries (qt6-translations-l10n); libzip built from Debian's
# source of the host's libzip (libzip-dev names the version) against Debian's zlib for MinGW.
MORVELA_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev googletest wine64
    qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils perl patch qt6-translations-l10n
    libzip-dev libz-mingw-w64-dev)
# The Windows zip and the setup program made from its folder with NSIS (makensis); python3
# checks the setup's icon and version information.
MORVELA_WINDOWS_SETUP_PACKAGES=(unzip nsis python3)
# Windows programs' windows on a virtual display with a window manager, driven as an operator
# would; the fonts Wine offers Windows programs ("Fixedsys" among them).
MORVELA_WINE_DISPLAY_PACKAGES=(xvfb xauth openbox xdotool xclip x11-utils imagemagick fonts-wine
    python3 unzip)
# The Debian package: dpkg-shlibdeps (dpkg-dev) and `file` find the libraries it depends on.
MORVELA_PACKAGE_PACKAGES=(dpkg-dev file)
# Checking it with lintian, its desktop entry and AppStream metadata (appstream), installing it
# and starting it on a virtual display, then closing its window.
MORVELA_PACKAGE_TEST_PACKAGES=(lintian desktop-file-utils appstream xvfb xauth xdotool x11-utils
    python3)

morvela_apt_updated=0

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    if [ "$morvela_apt_updated" -eq 0 ]; then
        "${sudo[@]}" apt-get update -qq
        morvela_apt_updated=1
    fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

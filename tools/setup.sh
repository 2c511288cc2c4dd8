#!/bin/bash
# Installs the Debian packages that Vantrel needs, and nothing when they are
# all there already. The same names serve Debian 12 and 13: where a tool
# comes in versions (clang, clang-format), the release's own, through the
# package that names none.
#   setup.sh --play   what building and running the game needs
#   setup.sh          that, and everything the tests need
set -euo pipefail

# Building and running the game: the compiler, Qt (with its Wayland platform,
# for a Wayland desktop's own windows), and the faces the windows were drawn
# with.
packages=(
    cmake make g++ qt6-base-dev qt6-wayland libgl-dev python3
    fonts-dejavu-core fonts-liberation2
)
if [ "${1:-}" != --play ]; then
    # The tests: their builds (Ninja), the sanitizers and the fuzzers,
    # GoogleTest and Google Benchmark, the virtual X server with a window
    # manager, what the scenarios drive it with (Xlib and XTest through
    # python3-xlib, their screenshots through python3-pil, the controls
    # through the accessibility bus), a real screen reader (Orca, speaking
    # through speech-dispatcher), the Wayland compositors of weston, GNOME
    # and KDE, the Windows cross build and Wine, the package's checks.
    packages+=(
        pkg-config ccache clang libclang-rt-dev clang-format git time dpkg-dev file
        libgtest-dev libgmock-dev libbenchmark-dev googletest valgrind libxcb-damage0-dev
        xvfb xauth xdotool xclip x11-utils openbox wmctrl python3-xlib python3-pil
        dbus at-spi2-core python3-gi gir1.2-atspi-2.0 orca speech-dispatcher
        weston mutter kwin-wayland
        g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis ninja-build
        desktop-file-utils appstream lintian
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
# Another package manager at work (a fresh machine's unattended upgrades, say)
# is waited for, not taken for a failure.
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -o DPkg::Lock::Timeout=600 -y -qq \
    --no-install-recommends "${missing[@]}"

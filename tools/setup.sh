#!/bin/bash
# Installs the Debian 12 packages that building, running and testing Vantrel
# need, and nothing when they are all there already.
set -euo pipefail

packages=(
    cmake make g++ pkg-config clang-14 libclang-rt-14-dev clang-format-14 time dpkg-dev file
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev googletest valgrind libxcb-damage0-dev
    fonts-dejavu-core fonts-liberation2
    python3 xvfb xauth xdotool imagemagick xclip
    dbus at-spi2-core python3-gi gir1.2-atspi-2.0
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis ninja-build
    desktop-file-utils appstream lintian
)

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
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

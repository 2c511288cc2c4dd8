#!/bin/bash
# Builds the Qt that the Windows program links against: Debian's own qtbase
# source, of the version installed for the Linux build, with Debian's patches,
# cross-compiled with mingw-w64 (posix threads) for 64-bit Windows.
#
# The result goes to a cache folder outside the clone, named after Qt's
# version and everything that shapes the build, and is reused when complete:
# only the first run on a machine pays for the build. Prints the folder.
#
#   bash tools/build_qt_mingw.sh          build if needed, print the prefix
#   bash tools/build_qt_mingw.sh --print  print the prefix only
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source_root="$(dirname "$here")"
toolchain="$source_root/cmake/mingw-w64-x86_64.cmake"

version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
upstream="${version%%+*}"

# Only what the game uses: Core, Gui, Widgets, the windows platform plugin
# and the styles, with the third-party libraries built in.
configure_options=(
    -release -shared -strip
    -xplatform win32-g++
    -qt-host-path /usr
    -nomake examples -nomake tests
    -no-opengl -no-feature-vulkan
    -no-feature-sql -no-feature-network -no-dbus -no-feature-testlib
    -no-feature-xml -no-feature-printsupport -no-feature-concurrent
    -no-feature-tabletevent
    -qt-zlib -qt-libpng -qt-harfbuzz -qt-pcre -no-feature-jpeg
    -no-icu
)
# And of those, only what the program and the style it ships need
# (bench/README.md says how that was measured): Direct2D stays for the
# DirectWrite font engine, but not its own platform plugin; no FreeType, as
# Windows draws the fonts; of the image formats PNG and XPM, for the styles'
# own pictures, and BMP, which Gui reads itself; the widgets the windows and
# message boxes are made of, the workspace's scroll bars, and the widgets the
# Windows Vista style is compiled against (line edits, spin boxes, combo boxes,
# tab widgets, radio buttons, group boxes, text edits, input dialogs); nothing
# else. From Qt 6.7 on the Windows Vista style shares its plugin with the
# Windows 11 style, which is compiled against graphics views, graphics
# effects, command link buttons and style sheets: those stay for it.
stylesheets=()
if dpkg --compare-versions "$upstream" lt 6.7; then
    configure_options+=(-no-feature-commandlinkbutton -no-feature-graphicsview -no-feature-graphicseffect)
    stylesheets=(-no-feature-style-stylesheet)
fi
configure_options+=(
    -no-feature-direct2d1_1
    -no-freetype
    -no-feature-gif -no-feature-ico -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-movie -no-feature-pdf -no-feature-picture -no-feature-image_heuristic_mask -no-feature-image_text
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-systemtrayicon -no-feature-sessionmanager -no-feature-whatsthis -no-feature-undocommand
    "${stylesheets[@]}"
    -no-feature-filedialog -no-feature-colordialog -no-feature-fontdialog
    -no-feature-progressdialog -no-feature-errormessage -no-feature-wizard
    -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber
    -no-feature-keysequenceedit -no-feature-splashscreen -no-feature-textbrowser
    -no-feature-toolbox -no-feature-dockwidget -no-feature-splitter -no-feature-formlayout
    -no-feature-syntaxhighlighter
    -no-feature-progressbar
    -no-feature-statusbar
    -no-feature-mimetype -no-feature-sharedmemory -no-feature-systemsemaphore -no-feature-filesystemwatcher
    -no-feature-xmlstream -no-feature-process -no-feature-timezone
    -no-feature-jalalicalendar -no-feature-hijricalendar -no-feature-islamiccivilcalendar
)
cmake_options=(
    -G Ninja
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    "-DCMAKE_TOOLCHAIN_FILE=$toolchain"
)

# The key names what shapes the cache, not where this clone lies: the tool
# chain by its content, what is taken out of Qt's build files
# (tools/qt_leave_out.py), and the reader of what went into each DLL
# (tools/qt_attributions.py), whose answer the cache keeps beside Qt.
key="$( { echo "$version"; printf '%s\n' "${configure_options[@]}" "${cmake_options[@]}";
          cat "$toolchain" "$here/qt_leave_out.py" "$here/qt_attributions.py"; } | sed "s|$toolchain|<toolchain>|" | sha256sum | cut -c1-12)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vantrel"
prefix="$cache/qt-$upstream-mingw-w64-$key"

if [ "${1:-}" = "--print" ]; then
    echo "$prefix"
    exit 0
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/sources.list.d" "$work/apt/state/lists/partial" \
         "$work/apt/cache/archives/partial" "$work/source"

# The machine's own Debian sources, in whichever form it keeps them (a
# one-line sources.list, as debootstrap leaves it, or deb822 stanzas), as
# source entries in a list of our own: the machine's lists and state stay
# untouched.
python3 "$here/apt_sources.py" deb-src > "$work/apt/sources.list.d/debian-src.list"
apt_options=(
    -o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
    -o "Dir::State=$work/apt/state"
    -o "Dir::Cache=$work/apt/cache"
    -o "APT::Sandbox::User=root"
)
start=$(date +%s)
apt-get "${apt_options[@]}" update -qq
# dpkg-source unpacks the tarball and applies every patch in debian/patches,
# the security fixes among them.
(cd "$work/source" && apt-get "${apt_options[@]}" source -qq "qt6-base=$version")
src="$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -1)"
[ -n "$src" ] || { echo "qt6-base source did not unpack" >&2; exit 1; }
# What no configure option leaves out: the plugin and helpers the program
# never loads, and the font subsetter nothing calls.
python3 "$here/qt_leave_out.py" "$src"

mkdir -p "$work/build"
cd "$work/build"
"$src/configure" -prefix "$prefix" "${configure_options[@]}" -- "${cmake_options[@]}"
cmake --build . --parallel "$(nproc)"
cmake --install .
# What went into each DLL, read from this very source and build, for the
# Windows program's notices.
python3 "$here/qt_attributions.py" "$src" "$work/build" "$version" "$prefix/vantrel-attributions.json" \
    "${configure_options[@]}"

end=$(date +%s)
echo "built in $((end - start)) s" > "$prefix/.complete"
cd /
rm -rf "$work"
echo "$prefix"

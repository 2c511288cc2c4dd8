#!/bin/bash
# Builds the Debian package from the package preset's build (the
# distribution's flags, the link in /usr/games), has lintian check it as a
# packager would, installs it, starts the installed program the way its
# desktop entry says, in a virtual X server, checks its window and plays a
# first move from the data it installed, and removes the package again.
# Installing needs root; without it the test is skipped (status 77).
# Usage: test_deb.sh SOURCE_FOLDER PACKAGE_BUILD_FOLDER DESKTOP_ID
set -euo pipefail
source=$(cd "$1" && pwd)
build=$2
id=$3

if [ "$(id -u)" -ne 0 ]; then
    echo "installing a package needs root: skipped"
    exit 77
fi

(cd "$source" && cmake --preset package > /dev/null && cmake --build --preset package > /dev/null) ||
    { echo "the package build failed"; exit 1; }
work="$build/package-test"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" > cpack.log) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/vantrel_*.deb)
echo "built $(basename "$deb")"

# No errors and no warnings, the hardening checks among them.
if ! lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1; then
    echo "lintian finds fault with the package:"
    cat "$work/lintian.log"
    exit 1
fi
echo "lintian: $(grep -c . "$work/lintian.log" || true) notes, no errors or warnings"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -q "$library" <<< "$depends" || { echo "the package does not depend on $library"; exit 1; }
done

# Another package manager at work on the machine is waited for.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq)
remove() { "${apt[@]}" remove vantrel > /dev/null 2>&1 || true; }
remove
trap remove EXIT
"${apt[@]}" install --no-install-recommends "$deb" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }

entry=/usr/share/applications/$id.desktop
for file in "$entry" /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
            /usr/share/icons/hicolor/48x48/apps/$id.png /usr/lib/vantrel/mpeg.dat /usr/lib/vantrel/red.bmp \
            /usr/lib/vantrel/black.bmp /usr/share/doc/vantrel/copyright /usr/share/doc/vantrel/changelog.gz \
            /usr/share/man/man6/vantrel.6.gz; do
    [ -f "$file" ] || { echo "the package did not install $file"; exit 1; }
done
[ "$(sed -n 's/^Icon=//p' "$entry")" == "$id" ] || { echo "the entry names another icon"; exit 1; }

[ -L /usr/games/vantrel ] || { echo "the package did not put its link in /usr/games"; exit 1; }
man --warnings -l /usr/share/man/man6/vantrel.6.gz > /dev/null 2> "$work/man.log"
[ ! -s "$work/man.log" ] || { echo "the manual page does not render cleanly:"; cat "$work/man.log"; exit 1; }

# The installed program has the dynamic loader look in no folder of its own,
# nor in the one it is started from.
python3 "$source/tests/package/check_search_paths.py" readelf /usr/lib/vantrel

command=$(sed -n 's/^Exec=//p' "$entry")
echo "starting: $command"
# The search path of a user's session, which holds the games folder.
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
tests=$(cd "$(dirname "$0")/.." && pwd)
bash "$tests/with_x_server.sh" python3 "$tests/e2e/e2e.py" --installed "$command" "$work"

remove
trap - EXIT
[ ! -e /usr/lib/vantrel ] && [ ! -e /usr/games/vantrel ] && [ ! -e /usr/share/doc/vantrel ] ||
    { echo "removing the package left files behind"; exit 1; }
echo "installed, started and removed"

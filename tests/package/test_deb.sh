#!/bin/bash
# Builds the Debian package, installs it, starts the installed program the
# way its desktop entry says, in a virtual X server, checks its window and
# plays a first move from the data it installed, and removes the package
# again. Installing needs root; without it the test is
# skipped (status 77).
# Usage: test_deb.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
id=example.orlwick.Vantrel

if [ "$(id -u)" -ne 0 ]; then
    echo "installing a package needs root: skipped"
    exit 77
fi

work="$build/tests/package/work"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" > cpack.log) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/vantrel_*.deb)
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -q "$library" <<< "$depends" || { echo "the package does not depend on $library"; exit 1; }
done

remove() { DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq vantrel > /dev/null 2>&1 || true; }
remove
trap remove EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }

entry=/usr/share/applications/$id.desktop
for file in "$entry" /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
            /usr/share/icons/hicolor/48x48/apps/$id.png /usr/lib/vantrel/mpeg.dat /usr/lib/vantrel/red.bmp \
            /usr/lib/vantrel/black.bmp; do
    [ -f "$file" ] || { echo "the package did not install $file"; exit 1; }
done
[ "$(sed -n 's/^Icon=//p' "$entry")" == "$id" ] || { echo "the entry names another icon"; exit 1; }

command=$(sed -n 's/^Exec=//p' "$entry")
echo "starting: $command"
tests=$(cd "$(dirname "$0")/.." && pwd)
bash "$tests/with_x_server.sh" python3 "$tests/e2e/e2e.py" --installed "$command" "$work"

remove
trap - EXIT
[ ! -e /usr/lib/vantrel ] && [ ! -e /usr/bin/vantrel ] || { echo "removing the package left files behind"; exit 1; }
echo "installed, started and removed"

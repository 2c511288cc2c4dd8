#!/bin/bash
# A large desktop font set for instructions.sh, beside the system's own and
# apart from it: Debian's Noto packages, fetched with apt-get download and
# unpacked into FOLDER (nothing is installed), and a fontconfig
# configuration that adds them to the system's fonts, with its cache in
# FOLDER. Prints the configuration's path, for FONTCONFIG_FILE, and on the
# error stream how many fonts fc-list then names.
# Usage: large_font_set.sh FOLDER
set -euo pipefail
mkdir -p "$1"
folder=$(cd "$1" && pwd)
mkdir -p "$folder/debs" "$folder/fonts" "$folder/cache"
for package in fonts-noto-core fonts-noto-extra fonts-noto-ui-core; do
    if ! compgen -G "$folder/debs/${package}_*.deb" > /dev/null; then
        (cd "$folder/debs" && apt-get download "$package" > /dev/null)
    fi
done
for deb in "$folder"/debs/*.deb; do
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$folder/fonts" --wildcards './usr/share/fonts/*'
done
cat > "$folder/fonts.conf" << EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$folder/cache</cachedir>
  <dir>$folder/fonts/usr/share/fonts</dir>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
</fontconfig>
EOF
# The cache is made now, so that no measured start builds it.
FONTCONFIG_FILE="$folder/fonts.conf" fc-cache "$folder/fonts" > /dev/null
echo "$(FONTCONFIG_FILE="$folder/fonts.conf" fc-list | wc -l) fonts" >&2
echo "$folder/fonts.conf"

#!/bin/bash
# The Windows program's data file reader under Wine: what it reads and what
# it refuses, with the message it gives.
# Usage: run_data_file_tests.sh WINE64 PROBES_FOLDER WORK_FOLDER
set -u

wine=$1
probes=$2
work=$3

source "$(dirname "$0")/wine_test_lib.sh"

probe() { run_windows "$probes/data_file_probe.exe" "$@"; }

printf '1,4,2\r\n' > "$work/mpeg.dat"
folder="$(windows_path "$work")"
expect_like "a regular file is read whole" "read|7" "$(probe "$folder" mpeg.dat 4096)"
expect_like "a missing file is named" "refused|gone.dat is missing: *gone.dat was not found." \
    "$(probe "$folder" gone.dat 4096)"
mkdir "$work/folder.dat"
expect_like "a folder is not a regular file" "refused|folder.dat is not a regular file: *folder.dat is a folder." \
    "$(probe "$folder" folder.dat 4096)"
expect_like "a device is not a regular file" "refused|NUL is not a regular file: *" "$(probe "$folder" NUL 4096)"
head -c 5000 /dev/zero > "$work/large.dat"
expect_like "a file over the limit is refused with its size" \
    "refused|large.dat is too large: *large.dat holds 5000 bytes; the limit is 4096 bytes." \
    "$(probe "$folder" large.dat 4096)"
unicode="$(printf "$work/Syst\u00e8me \u5de5\u5177")"
mkdir -p "$unicode"
cp "$work/mpeg.dat" "$unicode/mpeg.dat"
expect_like "a file in a folder outside the code page is read" "read|7" \
    "$(probe "$(windows_path "$unicode")" mpeg.dat 4096)"
expect_like "a folder that is not there is named" "refused|The program's folder cannot be opened: *gone is not a folder." \
    "$(probe "$(windows_path "$work/gone")" mpeg.dat 4096)"

finish

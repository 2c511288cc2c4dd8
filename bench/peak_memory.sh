#!/bin/bash
# Peak memory of the real program against an empty Qt main window, both
# shown in the same X server for a few seconds; prints their ratio.
# Usage: peak_memory.sh BIN_FOLDER   (run inside an X server: xvfb-run)
set -euo pipefail
bin=$(cd "$1" && pwd)

# The largest resident size in KiB of one run of the program named.
peak() {
    local report
    report=$(mktemp)
    /usr/bin/time -v -o "$report" timeout -s TERM 3 "$@" > /dev/null 2>&1 || true
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$report"
    rm -f "$report"
}

# The middle one of three runs.
median_peak() {
    { peak "$@"; peak "$@"; peak "$@"; } | sort -n | sed -n 2p
}

program=$(median_peak "$bin/vantrel")
empty=$(median_peak "$bin/empty_window")
ratio=$(awk -v a="$program" -v b="$empty" 'BEGIN { printf "%.2f", a / b }')
echo "peak memory: vantrel ${program} KiB, empty main window ${empty} KiB, ratio ${ratio} (goal: at most 1.2)"

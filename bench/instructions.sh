#!/bin/bash
# Instructions from the start of the process to its first paint, counted by
# valgrind's callgrind, for the real program and the floor; the count is the
# same on a busy machine as on an idle one. Callgrind writes its counters out
# when the process first hands a drawn window to the window system
# (QBackingStore::flush), and the process is ended then.
# Run in the X server this needs (tests/with_x_server.sh makes one). With
# VANTREL_PROFILES naming a folder, the two profiles are kept there
# (vantrel.callgrind, floor.callgrind), for callgrind_annotate.
# Usage: instructions.sh BIN_FOLDER
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The instructions of one program up to its first paint.
count() {
    local out="$work/$1"
    valgrind --tool=callgrind --callgrind-out-file="$out.%p" --dump-before='QBackingStore::flush*' \
        --collect-systime=no "$bin/$1" > "$out.log" 2>&1 &
    local pid=$!
    local dump="$out.$pid.1"
    for _ in $(seq 1200); do
        [ -f "$dump" ] && grep -q '^totals:' "$dump" && break
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    if ! grep -q '^totals:' "$dump" 2> /dev/null; then
        echo "instructions.sh: $1 drew nothing under callgrind:" >&2
        cat "$out.log" >&2
        exit 1
    fi
    if [ -n "${VANTREL_PROFILES:-}" ]; then
        mkdir -p "$VANTREL_PROFILES"
        cp "$dump" "$VANTREL_PROFILES/$1.callgrind"
    fi
    sed -n 's/^totals: //p' "$dump"
}

program=$(count vantrel)
floor=$(count floor)
awk -v p="$program" -v f="$floor" 'BEGIN {
    printf "instructions to first paint: program %d, floor %d, ratio %.3f (goal: at most 0.97)\n", p, f, p / f }'

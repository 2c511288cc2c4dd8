#!/bin/bash
# Memory of the real program against the floor, in the X server this runs in
# (tests/with_x_server.sh makes one).
#  - Peak resident size with the board open and a whole game played
#    (session --peak), over the floor's peak once it is shown and drawn
#    (floor --peak 500); the two run in turn, PAIRS times.
#  - A long session: CYCLES openings and closings of the board with GAMES
#    whole games among them, resident size after the first 20 cycles and at
#    the end; once with the program's style, once with the platform's own
#    (before the title bar icons were kept).
# Usage: memory.sh BIN_FOLDER [PAIRS [CYCLES GAMES]]
set -euo pipefail
bin=$(cd "$1" && pwd)
pairs=${2:-5}
cycles=${3:-2000}
games=${4:-200}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for pair in $(seq "$pairs"); do
    program=$("$bin/session" --peak 2> /dev/null)
    floor=$("$bin/floor" --peak 500 2> /dev/null)
    echo "pair $pair: program $program KiB, floor $floor KiB"
    echo "$program $floor" >> "$results"
done
python3 - "$results" <<'PY'
import statistics, sys
pairs = [tuple(map(int, line.split())) for line in open(sys.argv[1])]
ratios = sorted(p / f for p, f in pairs)
print(f"peak memory: ratio median {statistics.median(ratios):.3f} (range {ratios[0]:.3f} to {ratios[-1]:.3f}); "
      f"program median {statistics.median(p for p, _ in pairs):.0f} KiB, "
      f"floor median {statistics.median(f for _, f in pairs):.0f} KiB (goal: at most 1.1)")
PY
kept=$("$bin/session" --long "$cycles" "$games" 2> /dev/null)
echo "long session, the program's style:  $kept (goal: growth at most 1024 KiB)"
uncached=$("$bin/session" --long "$cycles" "$games" --uncached-style 2> /dev/null)
echo "long session, the platform's style: $uncached"

#!/bin/bash
# The Linux end-to-end scenarios (CTest's e2e.* tests, four at a time, as
# the test preset runs them) at two commits, in turn, ROUNDS times each,
# held to the cores given: the wall and CPU seconds (user and system, over
# every process they start) and how many passed. Each commit is cloned and
# built with the default preset first (the compiler cache serves it).
#
# Usage: scenarios.sh BEFORE AFTER CORES [ROUNDS]   for example
#        scenarios.sh 6823720 HEAD 4,5 2
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repository=$(git -C "$here" rev-parse --show-toplevel)
before=$1 after=$2 cores=$3 rounds=${4:-2}
work=$(mktemp -d /tmp/vantrel-scenarios.XXXXXX)
for side in before after; do
    git clone -q --no-local "$repository" "$work/$side"
    git -C "$work/$side" checkout -q "${!side}"
    (cd "$work/$side" && cmake --preset default > "$work/$side.build.log" 2>&1 &&
        cmake --build --preset default >> "$work/$side.build.log" 2>&1) ||
        { echo "the $side build failed (log: $work/$side.build.log)" >&2; exit 1; }
done
for round in $(seq "$rounds"); do
    for side in before after; do
        commit=$(git -C "$work/$side" rev-parse --short HEAD)
        /usr/bin/time -o "$work/time" -f "%e %U %S" taskset -c "$cores" \
            ctest --test-dir "$work/$side/build" -R '^e2e\.' -j4 > "$work/$side.$round.log" 2>&1 || true
        passed=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$work/$side.$round.log" |
            awk '{ print $6 - $1 " of " $6 }')
        awk -v side="$side" -v commit="$commit" -v round="$round" -v passed="$passed" \
            '{ printf "%-6s %s round %s: %6.1f s wall %6.1f s CPU, %s passed\n", side, commit, round, $1, $2 + $3, passed }' \
            "$work/time"
    done
done
echo "(the clones and logs: $work)"

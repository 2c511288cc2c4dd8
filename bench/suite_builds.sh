#!/bin/bash
# What the test suite's own builds cost from nothing at two commits, side by
# side: the sanitizer build, the package's, the Windows probes' and the
# Windows program's, each as its test runs it, one after another in a clone
# of each commit with empty compiler and moc caches of its own (the Qt for
# Windows from the machine's cache). The two commits build at the same time,
# each held to two cores of its own, so that both meet the same load. Prints
# each build's wall and CPU seconds (user and system, over every process it
# started).
#
# Usage: suite_builds.sh BEFORE AFTER CORES_BEFORE CORES_AFTER   run from the
#        clone, after tools/setup.sh and one test run (for the Qt for Windows);
#        for example suite_builds.sh 22d4e17 HEAD 4,5 6,7
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repository=$(git -C "$here" rev-parse --show-toplevel)
qt=$(bash "$repository/tools/build_qt_mingw.sh" --print)
[ -f "$qt/.complete" ] || { echo "no Qt for Windows in $qt: run the test suite once first" >&2; exit 1; }

builds() {
    local commit=$1 cores=$2 work=$3
    mkdir -p "$work/cache/vantrel"
    ln -s "$qt" "$work/cache/vantrel/"
    git clone -q --no-local "$repository" "$work/tree"
    git -C "$work/tree" checkout -q "$commit"
    commit=$(git -C "$work/tree" rev-parse --short HEAD)
    cd "$work/tree"
    local step name
    for step in "sanitizers|cmake -DPRESET=asan -P tests/build_preset.cmake" \
                "package|cmake -DPRESET=package -P tests/build_preset.cmake" \
                "probes|cmake -DPRESET=windows-cross -P tests/build_preset.cmake" \
                "windows|cmake -DBUILD=build-windows -P tests/build_windows_program.cmake"; do
        name=${step%%|*}
        XDG_CACHE_HOME="$work/cache" /usr/bin/time -o "$work/time" -f "%e %U %S" \
            taskset -c "$cores" bash -c "${step#*|}" > "$work/$name.log" 2>&1 ||
            { echo "$commit: the $name build failed (log: $work/$name.log)" >&2; return 1; }
        awk -v commit="$commit" -v name="$name" \
            '{ printf "%s %-10s %7.1f s wall %7.1f s CPU\n", commit, name, $1, $2 + $3 }' "$work/time"
    done
}

work=$(mktemp -d /tmp/vantrel-suite-builds.XXXXXX)
builds "$1" "$3" "$work/before" &
before=$!
builds "$2" "$4" "$work/after" &
after=$!
status=0
wait "$before" || status=1
wait "$after" || status=1
echo "(the clones and logs: $work)"
exit "$status"

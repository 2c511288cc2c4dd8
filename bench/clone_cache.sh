#!/bin/bash
# What the compiler cache gives a second clone: one of the project's builds
# (a preset, configured and built with cmake --preset) made at COMMIT in a
# clone, then again in a second clone, the two sharing a compiler cache that
# starts empty, each build held to CORES. Prints each build's wall and CPU
# seconds (user and system, over every process it started) and the cache's
# answers: direct hits, preprocessed hits (the preprocessor ran first) and
# misses. Any further arguments go to the configure step, as with
# cmake --preset PRESET ARGUMENT...
#
# Usage: clone_cache.sh COMMIT PRESET CORES [ARGUMENT...]   for example
#        clone_cache.sh HEAD asan 4,5
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repository=$(git -C "$here" rev-parse --show-toplevel)
# The commit is named once, before the first clone: HEAD may move meanwhile.
commit=$(git -C "$repository" rev-parse --verify "$1^{commit}") preset=$2 cores=$3
shift 3
work=$(mktemp -d /tmp/vantrel-clone-cache.XXXXXX)
export CCACHE_DIR="$work/ccache"
if [ "$preset" = windows ]; then
    VANTREL_QT_WINDOWS=$(bash "$repository/tools/build_qt_mingw.sh" --print)
    export VANTREL_QT_WINDOWS
fi
for clone in first second; do
    git clone -q --no-local "$repository" "$work/$clone"
    git -C "$work/$clone" checkout -q "$commit"
    ccache -z > /dev/null
    (cd "$work/$clone" && /usr/bin/time -o "$work/time" -f "%e %U %S" taskset -c "$cores" \
        sh -c 'cmake --preset "$0" "$@" && cmake --build --preset "$0"' "$preset" "$@" > "$work/$clone.log" 2>&1) ||
        { echo "the $clone build failed (log: $work/$clone.log)" >&2; exit 1; }
    read -r wall user system < "$work/time"
    stats=$(ccache --print-stats)
    count() { awk -v key="$1" '$1 == key { print $2 }' <<< "$stats"; }
    printf '%s %s, %s clone: %6.1f s wall %6.1f s CPU; %s direct hits, %s preprocessed, %s misses\n' \
        "$(git -C "$work/$clone" rev-parse --short HEAD)" "$preset" "$clone" "$wall" \
        "$(awk -v user="$user" -v kernel="$system" 'BEGIN { print user + kernel }')" "$(count direct_cache_hit)" "$(count preprocessed_cache_hit)" \
        "$(count cache_miss)"
done
echo "(the clones and logs: $work)"

#!/bin/bash
# What moc costs in one build: every target's moc output made again from
# nothing (the moc_*.cpp files and AUTOMOC's notes of what it ran removed),
# through whatever the build runs moc with, held to CORES, ROUNDS times.
# Prints the wall and CPU seconds (user and system, over every process) of
# each round.
#
# Usage: moc_cost.sh BUILD_FOLDER CORES [ROUNDS]   for example
#        moc_cost.sh build 4,5 3
set -euo pipefail
build=$(cd "$1" && pwd) cores=$2 rounds=${3:-3}
targets=$(ninja -C "$build" -t targets all | grep -o '^[A-Za-z0-9_]*_autogen\b' | sort -u)
for round in $(seq "$rounds"); do
    find "$build" -path '*_autogen/*' -name 'moc_*.cpp' -delete
    find "$build" -type d -name '*_autogen' -prune -exec rm -rf {}/deps {}/timestamp \;
    /usr/bin/time -o "$build/moc-time" -f "%e %U %S" taskset -c "$cores" ninja -C "$build" $targets > /dev/null
    awk -v round="$round" -v count="$(echo $targets | wc -w)" \
        '{ printf "round %s: %s targets, %5.2f s wall %5.2f s CPU\n", round, count, $1, $2 + $3 }' "$build/moc-time"
done
rm -f "$build/moc-time"

#!/bin/bash
# Every benchmark of bench/README.md, in the X server this runs in
# (tests/with_x_server.sh makes one), against the release build.
# Usage: run.sh BIN_FOLDER
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(dirname "$0")
echo "== in-process: the rules, a picture load, a move"
"$bin/vantrel_bench"
echo "== first paint of a whole process: A is the program, B the floor"
"$bin/first_paint" --pairs 40 "$bin/vantrel" -- "$bin/floor"
echo "== instructions to first paint"
bash "$here/instructions.sh" "$bin"
echo "== memory"
bash "$here/memory.sh" "$bin"

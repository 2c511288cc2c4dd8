#!/bin/bash
# Times the README's test command as a newcomer meets it: in a fresh clone of
# this checkout's HEAD, with whatever the machine keeps outside clones (the
# Qt for Windows and the compiler cache: "warm" when they are filled). Prints
# the whole time, the status and the ten slowest tests. With a COMMIT, the
# clone is taken at that commit instead, with its own README's command.
#   bash bench/test_suite.sh [FOLDER [COMMIT]]    the clone goes to FOLDER/tree
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_root="$(dirname "$here")"
work="${1:-$(mktemp -d)}"
rm -rf "$work/tree"
mkdir -p "$work"
git clone -q --no-local "$source_root" "$work/tree"
if [ -n "${2:-}" ]; then
    git -C "$work/tree" checkout -q "$2"
fi
# The README's second fenced command: the test command.
command="$(awk '/^```sh$/ {n++; inside = 1; next} /^```$/ {inside = 0} inside && n == 2' "$work/tree/README.md")"
echo "commit $(git -C "$work/tree" rev-parse --short HEAD), $(nproc) cores: $command"
start=$(date +%s)
(cd "$work/tree" && bash -c "$command") > "$work/log" 2>&1
status=$?
end=$(date +%s)
echo "test command: $((end - start)) s, status $status (log: $work/log)"
grep -E '^[0-9]+% tests passed' "$work/log"
echo "the ten slowest tests:"
grep -E '^ *[0-9]+/[0-9]+ Test +#' "$work/log" |
    sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' | sort -rn | head -10
exit "$status"

# What the Wine test scripts share: a fresh prefix in $work for $wine, no
# display, the tally of checks and the helpers. Sourced with wine and work
# set; the script ends with "finish".

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes file names and arguments in the locale's encoding.
export LC_ALL=C.UTF-8
unset DISPLAY

# The prefix is only the ground these tests stand on. On the project's CI,
# on a loaded machine, a wineboot once ended at once with nothing said; it
# is run once more then, and each failure shows how Wine ended and what it
# said.
for attempt in 1 2; do
    status=0
    "$wine" wineboot -i > "$work/wineboot.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] && break
    how="status $status"
    [ "$status" -gt 128 ] && how="signal $((status - 128))"
    echo "wineboot, attempt $attempt, ended with $how; it said:"
    sed 's/^/    /' "$work/wineboot.log"
    [ "$attempt" -eq 2 ] && exit 1
    "$(dirname "$wine")/wineserver" -k 2> /dev/null
    rm -rf "$WINEPREFIX"
done
trap '"$(dirname "$wine")/wineserver" -k 2>/dev/null' EXIT

# run_windows PROGRAM ARGUMENTS...: the program under Wine, its output
# without CRs. What it writes to its error stream, and a status other than
# 0, are kept for the check that uses it: a check that fails shows them, so
# that a program that did not start says why instead of giving nothing.
errors="$work/errors.txt"
: > "$errors"
run_windows() {
    "$wine" "$@" 2> "$errors" | tr -d '\r'
    local status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] || echo "(it ended with status $status)" >> "$errors"
}

passed=0
failed=0
tally() {
    if [ "$2" == ok ]; then
        passed=$((passed + 1))
        echo "ok: $1"
    else
        failed=$((failed + 1))
        echo "FAILED: $1"
        echo "  wanted: $3"
        echo "  got:    $4"
        if [ -s "$errors" ]; then
            echo "  what the program wrote to its error stream:"
            sed 's/^/    /' "$errors"
        fi
    fi
    : > "$errors"
}
# expect WHAT WANTED GOT: GOT is exactly WANTED.
expect() { if [ "$2" == "$3" ]; then tally "$1" ok; else tally "$1" no "$2" "$3"; fi; }
# expect_like WHAT PATTERN GOT: GOT matches the shell pattern.
expect_like() {
    # shellcheck disable=SC2254
    case "$3" in
    $2) tally "$1" ok ;;
    *) tally "$1" no "$2" "$3" ;;
    esac
}
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

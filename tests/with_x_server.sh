#!/bin/bash
# Runs a command in a virtual X server of its own. Xvfb picks a free display
# itself and names it once it is ready, so that tests run one after another
# never meet a server still going down on the same display (as xvfb-run -a
# can). The server does not reset when its last client leaves: a client
# that comes and goes before the program starts (the accessibility bus sets a
# property on the screen) would otherwise leave the program knocking at a
# server in the middle of its reset. It is gone before this script returns.
# With --window-manager, openbox manages the windows, as a player's desktop
# does; --screen WxH sets the screen's size (1024x768 by default).
# The server has no GLX: the program draws nothing with OpenGL, and GLX's
# software renderer (Mesa, with LLVM) was half of every server's start-up.
# Usage: with_x_server.sh [--window-manager] [--screen WxH] COMMAND [ARGUMENT...]
set -u
manager=no
screen=1024x768
while [ $# -gt 0 ]; do
    case "$1" in
    --window-manager) manager=yes; shift ;;
    --screen) screen=$2; shift 2 ;;
    *) break ;;
    esac
done
folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset -extension GLX 3> "$folder/display" 2> "$folder/log" &
server=$!
for _ in $(seq 600); do
    [ -s "$folder/display" ] && break
    kill -0 "$server" 2> /dev/null || break
    sleep 0.05
done
display=$(tr -d '[:space:]' < "$folder/display")
if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$folder/log" >&2
    kill "$server" 2> /dev/null
    rm -rf "$folder"
    exit 1
fi
wm=
if [ "$manager" = yes ]; then
    # A configuration of its own: no user's settings, the default theme.
    mkdir -p "$folder/config"
    DISPLAY=":$display" XAUTHORITY=/dev/null XDG_CONFIG_HOME="$folder/config" openbox > "$folder/wm.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi
DISPLAY=":$display" XAUTHORITY=/dev/null "$@"
status=$?
[ -n "$wm" ] && kill "$wm" 2> /dev/null
if [ "$status" -ne 0 ]; then
    if kill -0 "$server" 2> /dev/null; then
        echo "the X server on :$display was still running" >&2
    else
        echo "the X server on :$display had ended" >&2
    fi
    cat "$folder/log" >&2
fi
kill "$server"
wait "$server" 2> /dev/null
rm -rf "$folder"
exit $status

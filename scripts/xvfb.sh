# shellcheck shell=bash
# Sourced by the scripts that drive the program on a private X server.

# The screen's size in pixels.
XVFB_W=1280 XVFB_H=1024

# start_xvfb DIR: starts Xvfb on a free display (its number written into DIR/display once it is
# ready, its messages into DIR/xvfb.log), its pid into $xvfb, and points the program's Qt at it.
# Returns 1 when the server doesn't start. -noreset: a server with no clients left otherwise
# resets, and a program connecting during the reset is refused; each short-lived client (an
# xdotool poll, the last round's program) can leave it without clients.
start_xvfb() {
    local dir=$1
    Xvfb -displayfd 3 -screen 0 "${XVFB_W}x${XVFB_H}x24" -nolisten tcp -noreset \
        3>"$dir/display" 2>"$dir/xvfb.log" &
    # shellcheck disable=SC2034 # read by the caller
    xvfb=$!
    local _
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    [ -s "$dir/display" ] || return 1
    DISPLAY=":$(head -n1 "$dir/display")"
    export DISPLAY QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

# wait_window REGEX PID [SECONDS]: the id of the first visible window whose name matches, into
# $found; fails when PID ends first or after SECONDS (30). Only mapped windows count: Qt holds
# an unmapped window of the same name from the start.
wait_window() {
    local regex=$1 pid=$2 tries=$((${3:-30} * 10))
    while [ $tries -gt 0 ]; do
        found=$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | head -n1)
        [ -n "$found" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

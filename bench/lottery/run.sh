#!/usr/bin/env bash
# CPU time of tavelo while the lottery spins, on a private Xvfb: the program starts with fresh
# settings (the tip of the day off), the toolbox and then the lottery are opened by clicks on
# their buttons, and once the lottery window "Tavelo - La fortune ?" has settled the CPU time of
# the whole process (every thread) is read over the measuring time. For comparison the same
# program is measured idle, with only its main window open, and, when the benchmarks are built,
# the yardstick baseline_lottery: a bare Qt program whose seven numbers change every 100 ms, the
# least that the spin's repaints cost on this machine and X server.
# With --against OTHER_BUILD_DIR, that other build (before a change, say) is measured the same
# way in the same run, with "-other" after its names.
# Usage: bench/lottery/run.sh [--against OTHER_BUILD_DIR] [BUILD_DIR] [SECONDS]
#        (defaults: build, 20)
# Exits 1 when the lottery of the build measured (not the other one) uses more than 0.5 % of
# one core.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
# start_xvfb, wait_window.
# shellcheck source-path=SCRIPTDIR source=../../scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=../against.sh
source "$root/bench/against.sh"
against_option "$@"
set -- "${rest[@]}"
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
readonly MAX_PERCENT=0.5 SETTLE_SECONDS=2

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || {
        echo "$tool not found: install xvfb and xdotool" >&2
        exit 2
    }
done
for b in "$build" ${other:+"$other"}; do
    [ -x "$b/bin/tavelo" ] || {
        echo "no $b/bin/tavelo: build the target tavelo first" >&2
        exit 2
    }
done

tmp=$(mktemp -d)
xvfb=
app=
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    if [ -n "$app" ]; then kill "$app" 2>/dev/null && wait "$app" 2>/dev/null; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; fi
    rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb "$tmp" || {
    echo "Xvfb did not start" >&2
    exit 2
}
unset DBUS_SESSION_BUS_ADDRESS

# Middles of the buttons in pixels (15 twips each) from their windows' corners. The toolbox
# button of the main window lies inside the panel Fond (600, 630), at 1650, 2160, 2160 x 435; the
# lottery button of the toolbox inside the panel FondBOutils (600, 615), at 900, 1800, 795 x 915.
readonly BOUTILS_X=$(((600 + 1650 + 2160 / 2) / 15)) BOUTILS_Y=$(((630 + 2160 + 435 / 2) / 15))
readonly FORTUNE_X=$(((600 + 900 + 795 / 2) / 15)) FORTUNE_Y=$(((615 + 1800 + 915 / 2) / 15))

# click WINDOW X Y: a left click at a position inside the window, then the pointer goes away so
# that no button stays lit.
click() {
    local at
    at=$(xdotool getwindowgeometry --shell "$1")
    local X Y
    X=$(sed -n 's/^X=//p' <<<"$at")
    Y=$(sed -n 's/^Y=//p' <<<"$at")
    xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
    sleep 0.2
    xdotool mousemove 0 0
}

# ticks PID: the CPU time of the process so far, all its threads, in clock ticks.
ticks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}

# cpu_percent NAME: the CPU time of $app over the measuring time, as "NAME percent" (a
# percentage of one core); then the program ends.
cpu_percent() {
    sleep "$SETTLE_SECONDS"
    local hz before after start end
    hz=$(getconf CLK_TCK)
    before=$(ticks "$app")
    start=$(date +%s%N)
    sleep "$seconds"
    after=$(ticks "$app")
    end=$(date +%s%N)
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null || true
    app=
    awk -v n="$1" -v t=$((after - before)) -v hz="$hz" -v ns=$((end - start)) \
        'BEGIN {printf "%s %.2f\n", n, 100 * t / hz / (ns / 1e9)}'
}

# opened NAME WINDOW REGEX: waits for the window of $app, its id into $found.
opened() {
    wait_window "$3" "$app" 30 || {
        echo "$1: $2 did not open" >&2
        cat "$tmp/$1/out.log" >&2
        exit 2
    }
}

# measure NAME BUILD LOTTERY: one start of tavelo with fresh folders; with LOTTERY "yes" the
# lottery is opened first.
measure() {
    local name=$1 program=$2/bin/tavelo lottery=$3 dir=$tmp/$1
    rm -rf "$dir"
    mkdir -p "$dir/config/Tavelo" "$dir/data" "$dir/runtime"
    chmod 700 "$dir/runtime"
    printf '[Conseils du jour]\nConseil au d\303\251marrage=Non\n' >"$dir/config/Tavelo/Tavelo.ini"
    XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/runtime XDG_DATA_HOME=$dir/data \
        "$program" >"$dir/out.log" 2>&1 &
    app=$!
    opened "$name" 'the main window "Tavelo"' '^Tavelo$'
    if [ "$lottery" = yes ]; then
        # shellcheck disable=SC2154 # set by wait_window
        click "$found" "$BOUTILS_X" "$BOUTILS_Y"
        opened "$name" "the toolbox" '^Tavelo - Boîte à outils$'
        click "$found" "$FORTUNE_X" "$FORTUNE_Y"
        opened "$name" "the lottery" '^Tavelo - La fortune \?$'
    fi
    cpu_percent "$name"
}

# yardstick: the bare program's seven numbers changing every 100 ms.
yardstick() {
    mkdir -p "$tmp/labels"
    "$build/bin/baseline_lottery" >"$tmp/labels/out.log" 2>&1 &
    app=$!
    opened labels "its window" '^baseline_lottery$'
    cpu_percent labels
}

echo "CPU time over $seconds s on Xvfb $DISPLAY, as % of one core (load average $(cut -d' ' -f1-3 /proc/loadavg))"
[ -n "$other" ] && echo "tavelo: $build/bin/tavelo; tavelo-other: $other/bin/tavelo"
results=$tmp/results
: >"$results"
# record COMMAND...: runs a measure in this shell (so that a failure ends the script and the
# program is known to the cleanup), keeps its line and prints it.
record() {
    "$@" >>"$results"
    tail -n1 "$results"
}
record measure lottery "$build" yes
record measure idle "$build" no
if [ -n "$other" ]; then
    record measure lottery-other "$other" yes
    record measure idle-other "$other" no
fi
if [ -x "$build/bin/baseline_lottery" ]; then
    record yardstick
else
    echo "(no $build/bin/baseline_lottery: build the benchmarks, -DTAVELO_BENCH=ON, for the bare yardstick)"
fi
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

percent=$(awk '$1 == "lottery" {print $2}' "$results")
awk '{v[$1] = $2} END {
    if ("labels" in v) printf "lottery - labels: %+.2f %% of a core beyond the bare yardstick\n", v["lottery"] - v["labels"]
    if ("lottery-other" in v) printf "lottery - lottery-other: %+.2f %% of a core\n", v["lottery"] - v["lottery-other"]
}' "$results"
if awk -v a="$percent" -v b="$MAX_PERCENT" 'BEGIN {exit !(a > b)}'; then
    echo "MISSED: the spinning lottery uses $percent % of a core > $MAX_PERCENT %"
    exit 1
fi
echo "target met: the spinning lottery uses $percent % of a core (<= $MAX_PERCENT %)"

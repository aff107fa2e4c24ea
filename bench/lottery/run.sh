#!/usr/bin/env bash
# CPU time of tavelo while the lottery spins, against the yardstick baseline_lottery: a bare Qt
# program whose seven numbers change every 100 ms, the least that the spin's repaints cost on
# this machine and X server. tavelo starts with fresh settings (the tip of the day off), the
# toolbox and then the lottery are opened by clicks on their buttons; the time on CPU of each
# whole process is read in nanoseconds (the first field of /proc/PID/task/*/schedstat, summed
# over its threads).
# In every round the programs run side by side, each on a private Xvfb of its own, and are
# measured over the same seconds, so that they meet the same load of a shared machine; the
# target is the ratio of the lottery's time to the yardstick's, the median of the rounds. The
# same program idle, with only its main window open, is measured once at the end.
# With --against OTHER_BUILD_DIR, that other build (before a change, say) runs in the same
# rounds too, with "-other" after its names.
# Usage: bench/lottery/run.sh [--against OTHER_BUILD_DIR] [BUILD_DIR] [SECONDS] [ROUNDS]
#        (defaults: build, 20, 3)
# Exits 1 when, for the build measured (not the other one), the median ratio is above 1.15; 2
# when something can't be measured.
set -euo pipefail

# $root, start_xvfb, wait_window, and the --against option read into $other and $rest.
# shellcheck source-path=SCRIPTDIR source=../common.sh
source "$(dirname "$0")/../common.sh" "$@"
set -- "${rest[@]}"
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
rounds=${3:-3}
readonly MAX_RATIO=1.15 SETTLE_SECONDS=2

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
[ -x "$build/bin/baseline_lottery" ] || {
    echo "no $build/bin/baseline_lottery: build the benchmarks (-DTAVELO_BENCH=ON) first" >&2
    exit 2
}

tmp=$(mktemp -d)
# The programs of the round and their X servers.
apps=()
servers=()
declare -A pid
# stop_all: ends the programs, then their servers.
stop_all() {
    local p
    for p in "${apps[@]}" "${servers[@]}"; do
        { kill "$p" && wait "$p"; } 2>/dev/null || true
    done
    apps=()
    servers=()
    pid=()
}
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    stop_all || true
    rm -rf "$tmp"
}
trap cleanup EXIT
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

# cpu_ns PID: the time on CPU of the process so far, all its threads, in nanoseconds.
cpu_ns() {
    { cat /proc/"$1"/task/*/schedstat 2>/dev/null || true; } | awk '{s += $1} END {printf "%.0f\n", s}'
}

# opened NAME WINDOW REGEX: waits for the window of NAME's program, its id into $found.
opened() {
    wait_window "$3" "${pid[$1]}" 30 || {
        echo "$1: $2 did not open" >&2
        cat "$tmp/$1/out.log" >&2
        exit 2
    }
}

# launch NAME: starts NAME's program on a private Xvfb of its own and opens what it shows:
#   lottery, lottery-other  tavelo of the build or of the other build, the lottery open
#   idle                    tavelo of the build, only its main window open
#   labels                  the yardstick
launch() {
    local name=$1 dir=$tmp/$1
    rm -rf "$dir"
    mkdir -p "$dir"
    start_xvfb "$dir" || {
        echo "$name: Xvfb did not start" >&2
        exit 2
    }
    # shellcheck disable=SC2154 # set by start_xvfb
    servers+=("$xvfb")
    if [ "$name" = labels ]; then
        "$build/bin/baseline_lottery" >"$dir/out.log" 2>&1 &
        pid[$name]=$!
        apps+=("${pid[$name]}")
        opened "$name" "its window" '^baseline_lottery$'
        return
    fi
    local program=$build/bin/tavelo
    [ "$name" = lottery-other ] && program=$other/bin/tavelo
    mkdir -p "$dir/config/Tavelo" "$dir/data" "$dir/runtime"
    chmod 700 "$dir/runtime"
    printf '[Conseils du jour]\nConseil au d\303\251marrage=Non\n' >"$dir/config/Tavelo/Tavelo.ini"
    XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/runtime XDG_DATA_HOME=$dir/data \
        "$program" >"$dir/out.log" 2>&1 &
    pid[$name]=$!
    apps+=("${pid[$name]}")
    opened "$name" 'the main window "Tavelo"' '^Tavelo$'
    [ "$name" = idle ] && return
    # shellcheck disable=SC2154 # set by wait_window
    click "$found" "$BOUTILS_X" "$BOUTILS_Y"
    opened "$name" "the toolbox" '^Tavelo - Boîte à outils$'
    click "$found" "$FORTUNE_X" "$FORTUNE_Y"
    opened "$name" "the lottery" '^Tavelo - La fortune \?$'
}

# measure ROUND NAME...: launches the programs, lets them settle, and reads the CPU time of each
# over the same measuring time, as "NAME ROUND ns elapsed-ns" lines; then they end.
measure() {
    local round=$1 name
    shift
    for name in "$@"; do
        launch "$name"
    done
    sleep "$SETTLE_SECONDS"
    declare -A before
    for name in "$@"; do
        before[$name]=$(cpu_ns "${pid[$name]}")
    done
    local start end
    start=$(date +%s%N)
    sleep "$seconds"
    end=$(date +%s%N)
    for name in "$@"; do
        echo "$name $round $(($(cpu_ns "${pid[$name]}") - ${before[$name]})) $((end - start))"
    done
    stop_all
}

echo "CPU time over $seconds s, $rounds rounds (load average $(cut -d' ' -f1-3 /proc/loadavg))"
[ -n "$other" ] && echo "tavelo: $build/bin/tavelo; tavelo-other: $other/bin/tavelo"
results=$tmp/results
: >"$results"
# record ROUND NAME...: runs a measure in this shell (so that a failure ends the script and the
# programs are known to the cleanup), keeps its lines and prints them as percentages of a core.
record() {
    local lines=$(($# - 1))
    measure "$@" >>"$results"
    tail -n "$lines" "$results" |
        awk '{printf "  %-14s round %d: %6.3f %% of a core (%d ns)\n", $1, $2, 100 * $3 / $4, $3}'
}
for round in $(seq "$rounds"); do
    record "$round" lottery ${other:+lottery-other} labels
done
record 1 idle
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

# Per round, each lottery's time over the yardstick's; the median of the rounds, their range and
# the ratio of the times added over all rounds.
report=$tmp/report
awk '{ns[$1, $2] = $3; seen[$2] = 1}
    function sort(a, n,   i, j, t) {
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    }
    END {
        split("lottery lottery-other", names, " ")
        for (k = 1; k <= 2; ++k) {
            name = names[k]; n = 0; sum = 0; yard = 0
            for (r in seen) if ((name, r) in ns && ("labels", r) in ns) {
                v[++n] = ns[name, r] / ns["labels", r]; sum += ns[name, r]; yard += ns["labels", r]
            }
            if (n == 0) continue
            sort(v, n)
            median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            printf "%s %.3f %.3f %.3f %.3f\n", name, median, v[1], v[n], sum / yard
        }
    }' "$results" >"$report"
while read -r name median low high pooled; do
    echo "$name / labels: median $median (rounds $low to $high; all rounds together $pooled)"
done <"$report"
ratio=$(awk '$1 == "lottery" {print $2}' "$report")
if awk -v a="$ratio" -v b="$MAX_RATIO" 'BEGIN {exit !(a > b)}'; then
    echo "MISSED: the spinning lottery costs $ratio x the bare yardstick > $MAX_RATIO"
    exit 1
fi
echo "target met: the spinning lottery costs $ratio x the bare yardstick (<= $MAX_RATIO)"

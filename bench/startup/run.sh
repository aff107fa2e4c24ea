#!/usr/bin/env bash
# Start-up of tavelo against a bare Qt program showing a QCalendarWidget (bench_startup), on a
# private Xvfb: the time from starting each program to its main window being mapped, and its
# resident memory (VmRSS) at that moment; several runs each, medians, the ratio and the targets.
# Usage: bench/startup/run.sh [BUILD_DIR] [RUNS]   (defaults: build, 10)
# Exits 1 when a target is missed: time ratio at most 1.3, tavelo's resident memory at most 40 MB.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-10}
readonly MAX_RATIO=1.3 MAX_RSS_KB=$((40 * 1024))

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || {
        echo "$tool not found: install xvfb and xdotool" >&2
        exit 2
    }
done
for p in tavelo bench_startup; do
    [ -x "$build/bin/$p" ] || {
        echo "no $build/bin/$p: build the targets tavelo and bench_startup first" >&2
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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || {
    echo "Xvfb did not start" >&2
    exit 2
}
DISPLAY=":$(head -n1 "$tmp/display")"
export DISPLAY QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# The class registry lives for the whole bench, as after an install; settings and the runtime
# folder are fresh for every run, the tip window switched off.
export XDG_DATA_HOME="$tmp/data"
mkdir -p "$XDG_DATA_HOME"

now_us() { echo $(($(date +%s%N) / 1000)); }

# measure PROGRAM TITLE_REGEX: one run; prints the microseconds to the mapped window, the
# resident kB and the CPU milliseconds (user and system, all threads) spent by then.
measure() {
    local cfg=$tmp/config runtime=$tmp/runtime t0 t1 rss cpu
    rm -rf "$cfg" "$runtime"
    mkdir -p "$cfg/Tavelo" "$runtime"
    chmod 700 "$runtime"
    printf '[Conseils du jour]\nConseil au démarrage=Non\n' >"$cfg/Tavelo/Tavelo.ini"
    t0=$(now_us)
    XDG_CONFIG_HOME=$cfg XDG_RUNTIME_DIR=$runtime "$1" >"$tmp/out.log" 2>&1 &
    app=$!
    until xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; do
        kill -0 "$app" 2>/dev/null || {
            echo "$1 ended before its window showed:" >&2
            kill -0 "$xvfb" 2>/dev/null || echo "(the X server $DISPLAY is gone)" >&2
            cat "$tmp/out.log" >&2
            exit 2
        }
        t1=$(now_us)
        [ $((t1 - t0)) -lt 30000000 ] || {
            echo "$1: no window after 30 s" >&2
            exit 2
        }
    done
    t1=$(now_us)
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app/status")
    # utime and stime, counted from the field after the command name.
    cpu=$(sed 's/.*) //' "/proc/$app/stat" | awk -v hz="$(getconf CLK_TCK)" '{print ($12 + $13) * 1000 / hz}')
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
    echo "$((t1 - t0)) $rss $cpu"
}

# stats FILE COLUMN: median, smallest and largest of a column of numbers.
stats() {
    cut -d' ' -f"$2" "$1" | sort -n |
        awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR]}'
}

# report NAME: prints the medians of NAME's runs and sets <NAME>_us and <NAME>_kb to them.
report() {
    local name=$1 us kb cpu us_min us_max kb_min kb_max cpu_min cpu_max
    read -r us us_min us_max < <(stats "$tmp/$name" 1)
    read -r kb kb_min kb_max < <(stats "$tmp/$name" 2)
    read -r cpu cpu_min cpu_max < <(stats "$tmp/$name" 3)
    printf -v "${name}_us" '%.0f' "$us"
    printf -v "${name}_kb" '%.0f' "$kb"
    printf -v "${name}_cpu" '%.0f' "$cpu"
    awk -v n="$name" -v t="$us" -v t0="$us_min" -v t1="$us_max" -v k="$kb" -v k0="$kb_min" -v k1="$kb_max" \
        -v c="$cpu" -v c0="$cpu_min" -v c1="$cpu_max" 'BEGIN {
        printf "%-9s to mapped window: median %6.1f ms (%.1f to %.1f)   CPU by then: median %4.0f ms (%.0f to %.0f)   VmRSS: median %5.1f MB (%.1f to %.1f)\n",
            n, t / 1000, t0 / 1000, t1 / 1000, c, c0, c1, k / 1024, k0 / 1024, k1 / 1024 }'
}

calendar=("$build/bin/bench_startup" '^bench_startup$')
tavelo=("$build/bin/tavelo" '^Tavelo$')
echo "$runs runs each on Xvfb $DISPLAY, alternating (window polled with xdotool: a few ms of granularity)"
# A warm-up run each, then the two programs in turn, so both meet the same machine load.
measure "${calendar[@]}" >/dev/null
measure "${tavelo[@]}" >/dev/null
: >"$tmp/calendar"
: >"$tmp/tavelo"
for _ in $(seq "$runs"); do
    measure "${calendar[@]}" >>"$tmp/calendar"
    measure "${tavelo[@]}" >>"$tmp/tavelo"
done
calendar_us=0 calendar_kb=0 calendar_cpu=0 tavelo_us=0 tavelo_kb=0 tavelo_cpu=0
report calendar
report tavelo

ratio=$(awk -v a="$tavelo_us" -v b="$calendar_us" 'BEGIN {printf "%.2f", a / b}')
rss_ratio=$(awk -v a="$tavelo_kb" -v b="$calendar_kb" 'BEGIN {printf "%.2f", a / b}')
cpu_ratio=$(awk -v a="$tavelo_cpu" -v b="$calendar_cpu" 'BEGIN {printf "%.2f", b ? a / b : 0}')
echo "ratio tavelo / calendar: time $ratio (target <= $MAX_RATIO), CPU $cpu_ratio, VmRSS $rss_ratio"
status=0
if awk -v r="$ratio" -v m="$MAX_RATIO" 'BEGIN {exit !(r > m)}'; then
    echo "MISSED: start-up time ratio $ratio > $MAX_RATIO"
    status=1
fi
if [ "$tavelo_kb" -gt "$MAX_RSS_KB" ]; then
    echo "MISSED: tavelo VmRSS $((tavelo_kb / 1024)) MB > 40 MB"
    status=1
fi
[ $status -eq 0 ] && echo "targets met"
exit $status

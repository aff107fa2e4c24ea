#!/usr/bin/env bash
# Start-up of tavelo as its user sees it, on a private Xvfb: the time from the exec of the
# program to the X server's map of its main window "Tavelo" (timed by startup_map, an X client
# that waits for the MapNotify, not a polling loop), with the time to the map of its start-up
# window "Démarrage", and the resident memory, the CPU time and the minor page faults by the main
# window's map. There is a private session bus when dbus-daemon is installed, as on a desktop.
# The programs run in turn in every round, so they meet the same machine load:
#   calendar    the bare Qt program showing a QCalendarWidget (baseline_startup), the yardstick
#   tavelo      tavelo with a usual settings file
#   tavelo-new  tavelo with a settings file that only switches the tips off, so that the start
#               stores the five settings it misses, as on a first run
#   tavelo-5MB  tavelo with the usual settings inside a 5 MB settings file
# With --against OTHER_BUILD_DIR, the same tavelo starts of that other build (before a change,
# say) run in every round too, with "-other" after their names.
# Prints the smallest and the median time of each, with quartiles and CPU time, both ratios to
# the yardstick, the cost of the 5 MB file, and the load average at the start and at the end.
# Usage: bench/startup/run.sh [--against OTHER_BUILD_DIR] [BUILD_DIR] [ROUNDS]
#        (defaults: build, 25)
# Exits 1 when a target is missed (the build measured, not the other one): for tavelo and
# tavelo-new, the time to the main window at most 1.25 times the yardstick's, both smallest to
# smallest and median to median; tavelo's resident memory at most 40 MB; the 5 MB file's extra
# time at most 100 ms.
set -euo pipefail

# $root, start_xvfb, wait_window, and the --against option read into $other and $rest.
# shellcheck source-path=SCRIPTDIR source=../common.sh
source "$(dirname "$0")/../common.sh" "$@"
set -- "${rest[@]}"
build=${1:-$root/build}
rounds=${2:-25}
readonly MAX_RATIO=1.25 MAX_RSS_KB=$((40 * 1024)) MAX_BIG_EXTRA_MS=100 BIG_BYTES=$((5 * 1024 * 1024))

command -v Xvfb >/dev/null || {
    echo "Xvfb not found: install xvfb" >&2
    exit 2
}
for p in tavelo baseline_startup startup_map; do
    [ -x "$build/bin/$p" ] || {
        echo "no $build/bin/$p: build the targets tavelo, baseline_startup and startup_map first" >&2
        exit 2
    }
done
if [ -n "$other" ] && [ ! -x "$other/bin/tavelo" ]; then
    echo "no $other/bin/tavelo" >&2
    exit 2
fi

tmp=$(mktemp -d)
xvfb=
bus=
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    if [ -n "$bus" ]; then kill "$bus" 2>/dev/null && wait "$bus" 2>/dev/null; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; fi
    rm -rf "$tmp"
}
trap cleanup EXIT

cpus=$(nproc)
load_start=$(cut -d' ' -f1-3 /proc/loadavg)

start_xvfb "$tmp" || {
    echo "Xvfb did not start" >&2
    exit 2
}
# A private session bus, as a desktop has one; without it every start forks D-Bus's autolaunch,
# which the desktop never does.
if command -v dbus-daemon >/dev/null; then
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$tmp/bus.address" \
        2>"$tmp/bus.log" &
    bus=$!
    for _ in $(seq 100); do
        [ -s "$tmp/bus.address" ] && break
        sleep 0.1
    done
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$tmp/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
    session="a private session bus"
else
    unset DBUS_SESSION_BUS_ADDRESS
    session="no session bus (no dbus-daemon): each start forks D-Bus's autolaunch"
fi

# Each build has its own class registry, kept for the whole bench as after an install.
mkdir -p "$tmp/data" "$tmp/data-other"

# The usual settings: what the program stores itself, tips at start-up switched off.
usual() {
    cat <<'EOF'
[Couleurs de l'interface]
Début du dégradé=&H808000
Fin du dégradé=&HE0E0E0
Texte des boutons=&H808000
'Lumière' des boutons=&HDEFF6C
Autres textes=&HFFFFFF
Fond des fenêtres=&H808000
Visualisation, dossiers, etc.=&HD2D200
[Couleur du ciel]
Couleur=119 119 119
[Couleur des étoiles]
Couleur=255 255 255
[Année de début]
Valeur=1700
[Année de fin]
Valeur=2100
[Style d'affichage au démarrage]
Style=Normal
[Affichage des info-bulles]
Valeur=Oui
[Conseils du jour]
Conseil au démarrage=Non
EOF
}
# Sections of notes, about BYTES bytes.
padding() {
    awk -v bytes="$1" -v tag="$2" 'BEGIN {
        for (n = 0; written < bytes; ++n) {
            line = sprintf("[Notes %s %d]\n", tag, n)
            for (k = 0; k < 16; ++k)
                line = line sprintf("Note %d=Rendez-vous le %02d/%02d/%d à %02dh%02d, salle %d\n",
                                    k, 1 + (n + k) % 28, 1 + n % 12, 1900 + n % 200, k, (7 * n) % 60, n)
            printf "%s", line
            written += length(line)
        }
    }'
}
mkdir -p "$tmp/usual" "$tmp/new" "$tmp/big"
usual >"$tmp/usual/Tavelo.ini"
printf '[Conseils du jour]\nConseil au d\303\251marrage=Non\n' >"$tmp/new/Tavelo.ini"
{
    padding $((BIG_BYTES / 2)) avant
    usual
    padding $((BIG_BYTES / 2)) après
} >"$tmp/big/Tavelo.ini"

# measure NAME PROGRAM [SETTINGS]: one start, with a fresh runtime folder and a fresh copy of the
# settings file, last changed an hour ago like a user's; appends "us kB cpu_us faults
# start_up_window_us" to NAME (the last -1 for the calendar, which has no start-up window).
measure() {
    local name=$1 program=$2 settings=${3:-} cfg=$tmp/config runtime=$tmp/runtime window=Tavelo
    local data=$tmp/data
    [[ $name == *-other ]] && data=$tmp/data-other
    [ "$name" = calendar ] && window=baseline_startup
    rm -rf "$cfg" "$runtime"
    mkdir -p "$cfg/Tavelo" "$runtime"
    chmod 700 "$runtime"
    if [ -n "$settings" ]; then
        cp "$settings" "$cfg/Tavelo/Tavelo.ini"
        touch -d '1 hour ago' "$cfg/Tavelo/Tavelo.ini"
    fi
    if ! XDG_CONFIG_HOME=$cfg XDG_RUNTIME_DIR=$runtime XDG_DATA_HOME=$data \
        "$build/bin/startup_map" --before Démarrage "$window" "$program" >>"$tmp/$name" \
        2>"$tmp/out.log"; then
        echo "$name: no window \"$window\":" >&2
        kill -0 "$xvfb" 2>/dev/null || echo "(the X server $DISPLAY is gone)" >&2
        cat "$tmp/out.log" >&2
        exit 2
    fi
    # Only the new settings miss something that the start stores.
    if [ -n "$settings" ] && [[ $name != tavelo-new* ]] && ! cmp -s "$settings" "$cfg/Tavelo/Tavelo.ini"; then
        echo "$name: the start changed the settings file" >&2
        exit 2
    fi
}

tavelos=(tavelo tavelo-new tavelo-5MB)
names=(calendar "${tavelos[@]}")
[ -n "$other" ] && names+=(tavelo-other tavelo-new-other tavelo-5MB-other)
# starts SUFFIX PROGRAM: the three starts of one build of tavelo.
starts() {
    measure "tavelo$1" "$2" "$tmp/usual/Tavelo.ini"
    measure "tavelo-new$1" "$2" "$tmp/new/Tavelo.ini"
    measure "tavelo-5MB$1" "$2" "$tmp/big/Tavelo.ini"
}
round() {
    measure calendar "$build/bin/baseline_startup"
    starts "" "$build/bin/tavelo"
    [ -z "$other" ] || starts -other "$other/bin/tavelo"
}

echo "$rounds rounds on Xvfb $DISPLAY with $session, each running in turn: ${names[*]}"
echo "settings files: usual $(wc -c <"$tmp/usual/Tavelo.ini") bytes, 5MB $(wc -c <"$tmp/big/Tavelo.ini") bytes"
[ -n "$other" ] && echo "tavelo: $build/bin/tavelo; tavelo-other: $other/bin/tavelo"
echo "load average at start: $load_start ($cpus CPUs)"
# A warm-up round, not counted.
round
for n in "${names[@]}"; do : >"$tmp/$n"; done
for _ in $(seq "$rounds"); do round; done
load_end=$(cut -d' ' -f1-3 /proc/loadavg)

# stats FILE COLUMN SCALE: median, first and third quartiles, smallest and largest, divided by
# SCALE.
stats() {
    cut -d' ' -f"$2" "$1" | sort -n | awk -v s="$3" '
        function q(p,   i, f) { i = 1 + p * (NR - 1); f = int(i); return (v[f] + (i - f) * (v[f + 1] - v[f])) / s }
        { v[NR] = $1 } END { v[NR + 1] = v[NR]; printf "%.1f %.1f %.1f %.1f %.1f\n", q(0.5), q(0.25), q(0.75), v[1] / s, v[NR] / s }'
}

printf '\n%-18s %-38s %-24s %-22s %-10s %s\n' "" "exec to the main window (ms)" "CPU by that map (ms)" \
    "exec to \"Démarrage\" (ms)" "VmRSS (MB)" "minor faults"
printf '%-18s %-38s %-24s %-22s %-10s %s\n' "" "smallest median [quartiles] largest" \
    "median [quartiles]" "smallest median" "median" "median"
declare -A med least
for n in "${names[@]}"; do
    read -r t t1 t3 t0 t9 < <(stats "$tmp/$n" 1 1000)
    read -r c c1 c3 _ _ < <(stats "$tmp/$n" 3 1000)
    read -r m _ _ _ _ < <(stats "$tmp/$n" 2 1024)
    read -r f _ _ _ _ < <(stats "$tmp/$n" 4 1)
    read -r d _ _ d0 _ < <(stats "$tmp/$n" 5 1000)
    med[$n.time]=$t med[$n.cpu]=$c med[$n.rss]=$m med[$n.demarrage]=$d
    least[$n.time]=$t0 least[$n.demarrage]=$d0
    [ "$n" = calendar ] && d0=- d=-
    printf '%-18s %-38s %-24s %-22s %-10s %s\n' "$n" "$t0 $t [$t1 $t3] $t9" "$c [$c1 $c3]" "$d0 $d" "$m" "${f%.*}"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", b ? a / b : 0}'; }
echo
echo "ratios to calendar:      main window (smallest, median)   CPU (median)   \"Démarrage\" (smallest, median)   VmRSS"
for n in "${names[@]}"; do
    [ "$n" = calendar ] && continue
    printf '%-24s %-32s %-14s %-34s %s\n' "$n" \
        "$(ratio "${least[$n.time]}" "${least[calendar.time]}") $(ratio "${med[$n.time]}" "${med[calendar.time]}")" \
        "$(ratio "${med[$n.cpu]}" "${med[calendar.cpu]}")" \
        "$(ratio "${least[$n.demarrage]}" "${least[calendar.time]}") $(ratio "${med[$n.demarrage]}" "${med[calendar.time]}")" \
        "$(ratio "${med[$n.rss]}" "${med[calendar.rss]}")"
done

# difference A B: the median and quartiles of B - A within each round (time, then CPU), the two
# starts being neighbours in time.
difference() {
    paste -d' ' "$tmp/$1" "$tmp/$2" | awk '{print $6 - $1, $8 - $3}' >"$tmp/difference"
    read -r diff_time diff_t1 diff_t3 _ _ < <(stats "$tmp/difference" 1 1000)
    read -r diff_cpu diff_c1 diff_c3 _ _ < <(stats "$tmp/difference" 2 1000)
}
echo
if [ -n "$other" ]; then
    for n in "${tavelos[@]}"; do
        difference "$n-other" "$n"
        echo "$n - $n-other, per round: time $diff_time ms [$diff_t1 $diff_t3], CPU $diff_cpu ms [$diff_c1 $diff_c3]"
    done
fi
difference tavelo tavelo-5MB
big_time=$diff_time
echo "tavelo-5MB - tavelo, per round: time $diff_time ms [$diff_t1 $diff_t3] (target <= $MAX_BIG_EXTRA_MS), CPU $diff_cpu ms [$diff_c1 $diff_c3]"

echo "load average at end: $load_end ($cpus CPUs)"
if awk -v a="${load_start%% *}" -v b="${load_end%% *}" -v n="$cpus" 'BEGIN {exit !(a > n / 2 || b > n / 2)}'; then
    echo "NOTE: the machine was loaded (1-minute load above half the CPUs): times are longer and noisier than on an idle machine; CPU times suffer less"
fi

status=0
above() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }
for n in tavelo tavelo-new; do
    for kind in smallest median; do
        if [ $kind = smallest ]; then
            r=$(ratio "${least[$n.time]}" "${least[calendar.time]}")
        else
            r=$(ratio "${med[$n.time]}" "${med[calendar.time]}")
        fi
        if above "$r" "$MAX_RATIO"; then
            echo "MISSED: $n's $kind time to the main window is $r times the calendar's > $MAX_RATIO"
            status=1
        fi
    done
done
if above "$(awk -v m="${med[tavelo.rss]}" 'BEGIN {print m * 1024}')" "$MAX_RSS_KB"; then
    echo "MISSED: tavelo VmRSS ${med[tavelo.rss]} MB > $((MAX_RSS_KB / 1024)) MB"
    status=1
fi
if above "$big_time" "$MAX_BIG_EXTRA_MS"; then
    echo "MISSED: the 5 MB settings file adds $big_time ms > $MAX_BIG_EXTRA_MS ms"
    status=1
fi
[ $status -eq 0 ] && echo "targets met"
exit $status

#!/usr/bin/env bash
# Drives the real program in a private X server with xdotool.
# Usage: tavelo_e2e.sh CASE PROGRAM OUTDIR
# Cases: main_window, day_click, second_instance, second_instance_tip, close_button, views,
# fatal_start, no_display, two_screens.
# Screenshots and the program's output go to OUTDIR. Exits 77 (skipped) when a tool is missing.
# Variables set through printf -v and eval: app, first, second, X, Y, WIDTH, HEIGHT.
# shellcheck disable=SC2153,SC2154
set -uo pipefail
# start_xvfb, wait_window, XVFB_W, XVFB_H.
# shellcheck source-path=SCRIPTDIR source=../../scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

readonly SKIP=77
readonly SCREEN_W=$XVFB_W SCREEN_H=$XVFB_H
# Twips to pixels.
px() { echo $(($1 / 15)); }
# Top-left corner of the background panel inside the main window, in twips.
readonly FOND_X=600 FOND_Y=630
# Window sizes in pixels: width, normal height, enlarged height.
MAIN_W=$(px 5040) NORMAL_H=$(px 5340) ENLARGED_H=$(px 7875)
readonly MAIN_W NORMAL_H ENLARGED_H

if [ $# -ne 3 ]; then
    echo "usage: $0 CASE PROGRAM OUTDIR" >&2
    exit 2
fi
name=$1 program=$2 out=$3

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: '$tool' not found; install xvfb, xdotool and imagemagick to run this test"
        exit $SKIP
    fi
done
[ -x "$program" ] || {
    echo "FAIL: no program at $program" >&2
    exit 1
}

mkdir -p "$out"
log="$out/$name.log"
: >"$log"
tmp=$(mktemp -d)
pids=()
xvfb=

cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

visible_names() {
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        printf ' "%s"' "$(xdotool getwindowname "$w" 2>/dev/null)"
    done
}

fail() {
    echo "FAIL [$name]: $*" >&2
    echo "visible windows:$(visible_names)" >&2
    import -window root "$out/$name-failure.png" 2>/dev/null &&
        echo "screen: $out/$name-failure.png" >&2
    echo "program output ($log):" >&2
    sed 's/^/  /' "$log" >&2
    exit 1
}

# A private X server on a free display, and fresh settings, data and runtime folders.
start_x() {
    start_xvfb "$tmp" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
    mkdir -p "$tmp/config/Tavelo" "$tmp/data" "$tmp/runtime"
    chmod 700 "$tmp/runtime"
    export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
    # No tip window at start-up: nothing modal stands in the way.
    printf '[Conseils du jour]\nConseil au démarrage=Non\n' >"$tmp/config/Tavelo/Tavelo.ini"
}

# start_app VAR: starts the program, its pid into VAR.
start_app() {
    "$program" >>"$log" 2>&1 &
    pids+=($!)
    printf -v "$1" '%s' $!
}

# main_window PID: the main window's id into $win.
main_window() {
    wait_window '^Tavelo$' "$1" || fail "the main window \"Tavelo\" did not appear"
    win=$found
}

# wait_exit PID SECONDS: succeeds when the process has ended in time; its status in $status.
wait_exit() {
    local pid=$1 tries=$(($2 * 10))
    while kill -0 "$pid" 2>/dev/null && [ $tries -gt 0 ]; do
        sleep 0.1
        tries=$((tries - 1))
    done
    kill -0 "$pid" 2>/dev/null && return 1
    wait "$pid"
    status=$?
    return 0
}

# answer_box REGEX PID FILE: waits for the message box whose name matches, keeps its picture as
# FILE in OUTDIR and answers it with Return, which presses its default button.
answer_box() {
    wait_window "$1" "$2" || fail "no message box named '$1' came up"
    local box=$found
    geometry "$box"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$3"
    xdotool windowfocus "$box" 2>/dev/null
    sleep 0.2
    xdotool key Return
}

# geometry ID: sets X, Y, WIDTH, HEIGHT of the window.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# wait_height ID PIXELS: waits for the window to take that height.
wait_height() {
    local i
    for i in $(seq 100); do
        geometry "$1"
        [ "$HEIGHT" -eq "$2" ] && return 0
        sleep 0.1
    done
    fail "window height $HEIGHT, expected $2"
}

# wait_size ID WIDTH HEIGHT: waits for the window to take that size (pixels).
wait_size() {
    local i
    for i in $(seq 100); do
        geometry "$1"
        [ "$WIDTH" -eq "$2" ] && [ "$HEIGHT" -eq "$3" ] && return 0
        sleep 0.1
    done
    fail "window ${WIDTH}x${HEIGHT}, expected ${2}x${3}"
}

# drag X Y TO_X TO_Y: presses the left button at a screen position and moves the pointer, in
# steps, to another, where it lets go.
drag() {
    local step
    xdotool mousemove --sync "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.3
    for step in $(seq 10); do
        xdotool mousemove $(($1 + ($3 - $1) * step / 10)) $(($2 + ($4 - $2) * step / 10))
        sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
}

# click X Y: left click at a screen position, then the pointer leaves the window.
click() {
    xdotool mousemove --sync "$1" "$2" click 1
    sleep 0.2
    xdotool mousemove 0 0
}

# click_fond ID LEFT TOP WIDTH HEIGHT: clicks the middle of a control of the background panel.
click_fond() {
    geometry "$1"
    click $((X + $(px $((FOND_X + $2 + $4 / 2))))) $((Y + $(px $((FOND_Y + $3 + $5 / 2)))))
}

# shot_window ID FILE: the window's area of the screen as a PNG in OUTDIR, the pointer away.
shot_window() {
    xdotool mousemove 0 0
    geometry "$1"
    sleep 0.3
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$2"
}

# window_sum ID X Y WIDTH HEIGHT: checksum of the pixels of an area of the window (pixels).
window_sum() {
    geometry "$1"
    import -window root -crop "${4}x${5}+$((X + $2))+$((Y + $3))" +repage -depth 8 rgb:- | cksum
}

# area_sum ID LEFT TOP WIDTH HEIGHT: checksum of the pixels of a panel control's area.
area_sum() {
    window_sum "$1" "$(px $((FOND_X + $2)))" "$(px $((FOND_Y + $3)))" "$(px "$4")" "$(px "$5")"
}

# settled_area ID LEFT TOP WIDTH HEIGHT: the checksum of a panel control's area once it is drawn
# (not the black of a window shown but not yet painted) and stays the same for half a second.
settled_area() {
    local black last now
    black=$(head -c $(($(px "$4") * $(px "$5") * 3)) /dev/zero | cksum)
    last=$(area_sum "$@")
    for _ in $(seq 60); do
        sleep 0.5
        now=$(area_sum "$@")
        if [ "$now" = "$last" ] && [ "$now" != "$black" ]; then
            echo "$now"
            return 0
        fi
        last=$now
    done
    return 1
}

# wait_area ID WANT SUM LEFT TOP WIDTH HEIGHT: waits until the area's checksum is SUM (WANT
# "same") or differs from it (WANT "other").
wait_area() {
    local id=$1 want=$2 sum=$3 now
    shift 3
    for _ in $(seq 100); do
        now=$(area_sum "$id" "$@")
        if [ "$want" = same ] && [ "$now" = "$sum" ]; then return 0; fi
        if [ "$want" = other ] && [ "$now" != "$sum" ]; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Without a display the program says which one it could not reach and ends with status 1,
# whatever the session names: nothing, a display with no server, or only a Wayland display. A
# platform that Qt cannot load ends the same way, the line naming it, without Qt's abort.
if [ "$name" = no_display ]; then
    # A display number with no server behind it.
    n=900
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    # DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM ARGUMENTS, and what the line names: "-" leaves a
    # variable unset and gives no arguments.
    sessions=(
        "- - - - DISPLAY"
        ":$n - - - :$n"
        "- wayland-0 - - DISPLAY"
        "- wayland-0 wayland - DISPLAY"
        ":$n wayland-0 - - :$n"
        "- - bogus - bogus"
        ":$n wayland-0 bogus;nothing:x=1 - bogus;nothing:x=1"
        "- - offscreen -platform,bogus bogus"
    )
    for session in "${sessions[@]}"; do
        read -r display wayland platform arguments named <<<"$session"
        (
            unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
            [ "$display" = - ] || export DISPLAY=$display
            [ "$wayland" = - ] || export WAYLAND_DISPLAY=$wayland
            [ "$platform" = - ] || export QT_QPA_PLATFORM=$platform
            args=()
            [ "$arguments" = - ] || IFS=, read -r -a args <<<"$arguments"
            # An abort shows in the status; it leaves no core file behind.
            ulimit -c 0
            exec "$program" "${args[@]}"
        ) >"$tmp/out" 2>&1
        status=$?
        cat "$tmp/out" >>"$log"
        [ "$status" -eq 1 ] || fail "[$session]: status $status, expected 1"
        [ "$(wc -l <"$tmp/out")" -eq 1 ] || fail "[$session]: not one line of output"
        grep -qF -- "$named" "$tmp/out" || fail "[$session]: the line does not name $named"
    done
    echo "PASS [$name]"
    exit 0
fi

if [ "$name" = two_screens ]; then
    for tool in xrandr openbox xprop; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: '$tool' not found; install x11-xserver-utils, openbox and x11-utils"
            exit $SKIP
        fi
    done
    # One X screen for two monitors side by side.
    XVFB_W=2646 XVFB_H=1024
fi

start_x

case $name in
main_window)
    start_app app
    main_window "$app"
    geometry "$win"
    if [ "$WIDTH" -ne "$MAIN_W" ] || [ "$HEIGHT" -ne "$NORMAL_H" ]; then
        fail "main window ${WIDTH}x${HEIGHT}, expected ${MAIN_W}x${NORMAL_H}"
    fi
    # Centred on the screen (to the pixel, twips rounding aside).
    dx=$((X - (SCREEN_W - WIDTH) / 2)) dy=$((Y - (SCREEN_H - HEIGHT) / 2))
    if [ "${dx#-}" -gt 1 ] || [ "${dy#-}" -gt 1 ]; then
        fail "main window at $X,$Y, not centred"
    fi
    [ -z "$(xdotool search --onlyvisible --name '^Démarrage$')" ] ||
        fail "the start-up window is still shown"
    shot_window "$win" main.png
    ;;

day_click)
    start_app app
    main_window "$app"
    date_area=(30 30 3780 435)
    # click_day N: Jour(N - 1), 540 x 435 at 30 + 540 (i mod 7), 480 + 420 (i div 7).
    click_day() {
        local i=$(($1 - 1))
        click_fond "$win" $((30 + 540 * (i % 7))) $((480 + 420 * (i / 7))) 540 435
    }
    today=$((10#$(date +%d)))
    other=$((today == 1 ? 2 : 1))
    before=$(settled_area "$win" "${date_area[@]}") || fail "the date button was never drawn"
    click_day "$other"
    wait_area "$win" other "$before" "${date_area[@]}" ||
        fail "clicking day $other left the date button unchanged"
    shot_window "$win" day-click.png
    # Back to today: the date button shows exactly what it showed at start-up.
    click_day "$today"
    wait_area "$win" same "$before" "${date_area[@]}" ||
        fail "clicking day $today again did not bring back today's date"
    ;;

second_instance)
    start_app first
    main_window "$first"
    start_app second
    # No is the default button.
    answer_box '^Tavelo \+$' "$second" question.png
    wait_exit "$second" 10 || fail "answering No did not end the second instance"
    [ "$status" -eq 0 ] || fail "the second instance ended with status $status"
    kill -0 "$first" 2>/dev/null || fail "the first instance ended too"
    count=$(xdotool search --onlyvisible --name '^Tavelo$' | wc -l)
    [ "$count" -eq 1 ] || fail "$count main windows, expected the first instance's only"
    ;;

second_instance_tip)
    # The question comes whatever the first shows: its modal tip of the day (tips on), or its
    # first start on an empty settings store, a second before.
    for setup in tip fresh; do
        if [ "$setup" = tip ]; then
            printf '[Conseils du jour]\nConseil au démarrage=Oui\n' >"$tmp/config/Tavelo/Tavelo.ini"
            start_app first
            wait_window '^Tavelo - Conseil du jour$' "$first" ||
                fail "[$setup] the tip of the day did not appear"
        else
            rm -f "$tmp/config/Tavelo/Tavelo.ini"
            start_app first
            sleep 1
        fi
        start_app second
        answer_box '^Tavelo \+$' "$second" "question-$setup.png"
        wait_exit "$second" 10 || fail "[$setup] answering No did not end the second instance"
        [ "$status" -eq 0 ] || fail "[$setup] the second instance ended with status $status"
        kill -0 "$first" 2>/dev/null || fail "[$setup] the first instance ended too"
        kill "$first"
        wait "$first" 2>/dev/null
    done
    ;;

close_button)
    start_app app
    main_window "$app"
    geometry "$win"
    # CmdFermer: 300 x 315 twips at (4740, 0).
    click $((X + $(px 4740) + $(px 150))) $((Y + $(px 157)))
    wait_exit "$app" 10 || fail "the close button did not end the program"
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    ;;

views)
    start_app app
    main_window "$app"
    geometry "$win"
    x0=$X y0=$Y
    # Moon, counter, counter: normal -> moon -> counter -> normal. The moon button CmdLune and the
    # counter button CmdCompteur are 645 x 1095 at (660, 3000) and (30, 3000) of the panel.
    steps=("660 $ENLARGED_H moon.png" "30 $ENLARGED_H counter.png" "30 $NORMAL_H normal.png")
    for step in "${steps[@]}"; do
        read -r left height file <<<"$step"
        click_fond "$win" "$left" 3000 645 1095
        wait_height "$win" "$height"
        # The window keeps its place and width.
        if [ "$X" -ne "$x0" ] || [ "$Y" -ne "$y0" ] || [ "$WIDTH" -ne "$MAIN_W" ]; then
            fail "$file: window ${WIDTH}x${HEIGHT} at $X,$Y, expected width $MAIN_W at $x0,$y0"
        fi
        shot_window "$win" "$file"
        # The bottom bars frame every view, from 4725 (normal) or 7245 twips down: the counter
        # view's, its phase text hidden, and the normal view's after it look the same, as far as
        # the normal view's 5340 twips show them.
        bars=$((height == NORMAL_H ? $(px 4725) : $(px 7245)))
        bottom=$(window_sum "$win" 0 "$bars" "$WIDTH" "$(px $((5340 - 4725)))")
        if [ "$file" = normal.png ] && [ "$bottom" != "$previous_bottom" ]; then
            fail "the normal view's bottom bars differ from the counter view's (covered?)"
        fi
        previous_bottom=$bottom
    done
    ;;

two_screens)
    # 1366 x 768 at scale 1 on the left, 1280 x 1024 at 1.5 on the right, under a window
    # manager that keeps windows to the sizes their hints allow.
    for monitor in "gauche 1366/361x768/203+0+0 screen" "droite 1280/338x1024/270+1366+0 none"; do
        read -r -a args <<<"$monitor"
        xrandr --setmonitor "${args[@]}" >>"$log" 2>&1 || fail "monitor ${args[0]} could not be set"
    done
    openbox >>"$log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    export QT_SCREEN_SCALE_FACTORS="gauche=1;droite=1.5"
    start_app app
    main_window "$app"
    wait_size "$win" "$MAIN_W" "$NORMAL_H"
    # Dragged by its title button (the left 4440 twips of the top 315) onto the right monitor,
    # and back.
    big_w=$((MAIN_W * 3 / 2)) big_h=$((NORMAL_H * 3 / 2))
    for step in "1700 $big_w $big_h right.png" "400 $MAIN_W $NORMAL_H left.png"; do
        read -r to width height file <<<"$step"
        geometry "$win"
        drag $((X + $(px 1500))) $((Y + $(px 150))) "$to" 300
        wait_size "$win" "$width" "$height"
        shot_window "$win" "$file"
    done
    ;;

fatal_start)
    # A stored range that starts the year after this one: the fatal message, then a failed status.
    year=$(date +%Y)
    printf '[Année de début]\nValeur=%d\n[Année de fin]\nValeur=2100\n' $((year + 1)) \
        >>"$tmp/config/Tavelo/Tavelo.ini"
    start_app app
    answer_box '^Tavelo - Erreur !$' "$app" fatal.png
    wait_exit "$app" 10 || fail "closing the message did not end the program"
    [ "$status" -ne 0 ] || fail "the failed start ended with status 0"
    [ "$status" -lt 128 ] || fail "the failed start died with status $status"
    ;;

*)
    echo "unknown case: $name" >&2
    exit 2
    ;;
esac
echo "PASS [$name]"

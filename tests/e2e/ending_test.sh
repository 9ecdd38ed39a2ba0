#!/usr/bin/env bash
# How the real program ends under Xvfb and openbox when it is told to by a signal while an
# error box is open, at start-up or later, while its window waits for the window manager, and
# when the X server goes away: the settings are saved every time. Usage: ending_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
start_x
use_private_settings
settings=$(settings_file_path)

# A dialog window of the program: the error box.
box_open() { # pid
    local window
    for window in $(xdotool search --pid "$1" --onlyvisible --name '' 2>/dev/null); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && return 0
    done
    return 1
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# Sends the signal and waits for the program to end; prints how long that took.
end_with() { # signal pid
    local start=$EPOCHREALTIME
    kill "-$1" "$2"
    wait_for 10 ended "$2"
    awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "   ended %.0f ms after SIG'"$1"'\n", (e - s) * 1000 }'
    local status=0
    wait "$2" || status=$?
    [ "$status" -eq 0 ] || { echo "exit status $status" >&2; return 1; }
}

saved() { # value...: each, as settings_line takes it, is in the settings file
    local value line
    for value in "$@"; do
        line=$(settings_line "$value")
        grep -qxF "$line" "$settings" || { echo "not saved: $line" >&2; cat "$settings" >&2; return 1; }
    done
    grep -q '^"formLeft"=dword:' "$settings"
}

echo "-- SIGTERM while the box of a failed load is open, before the window is shown"
store_settings_file resetTime=90 -itemIndex
"$TIMER" 2>"$SCRATCH/timer.log" &
pid=$!
wait_for 10 box_open "$pid"
end_with TERM "$pid"
saved resetTime=90 itemIndex=0

echo "-- SIGTERM while the first showing waits for the window manager's frame"
# A stopped window manager answers nothing: the program has made its window and waits.
store_settings_file resetTime=90 itemIndex=2 formLeft=500 formTop=400 formWidth=300 formHeight=200
kill -STOP "$window_manager_pid"
"$TIMER" 2>>"$SCRATCH/timer.log" &
pid=$!
window_made() { xdotool search --name '^Timer$' >/dev/null 2>&1; }
wait_for 20 window_made
end_with TERM "$pid"
kill -CONT "$window_manager_pid"
saved resetTime=90 itemIndex=2 formLeft=500 formTop=400 formWidth=300 formHeight=200

for signal in TERM INT HUP; do
    echo "-- SIG$signal while the box of an empty time entry is open"
    rm -f "$settings"
    "$TIMER" 2>>"$SCRATCH/timer.log" &
    pid=$!
    wid=$(find_timer_window)
    xdotool windowactivate --sync "$wid"
    xdotool key --clearmodifiers ctrl+t 5 Return Tab Tab Tab Down
    xdotool key --clearmodifiers ctrl+t BackSpace Return
    wait_for 10 box_open "$pid"
    end_with "$signal" "$pid"
    saved resetTime= itemIndex=1
done

echo "-- the X server goes away: what the window held is saved"
rm -f "$settings"
"$TIMER" 2>>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
xdotool windowactivate --sync "$wid"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 30 '2m30s'
xdotool key --clearmodifiers Return
window_shot "$wid" "$SCRATCH/before.png"
xdotool key --clearmodifiers Tab Tab Tab Down Down
wait_for 5 window_differs_from "$wid" "$SCRATCH/before.png"
kill "${x_pids[0]}"
wait_for 10 ended "$pid"
status=0
wait "$pid" || status=$?
grep -q 'X11 connection broke' "$SCRATCH/timer.log"
[ "$status" -eq 1 ] || { echo "exit status $status" >&2; exit 1; }
saved resetTime=2m30s itemIndex=2
echo "ending test passed"

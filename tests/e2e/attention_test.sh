#!/usr/bin/env bash
# The real program reaching zero behind another window under Xvfb and openbox: its window
# demands attention until the user comes back, and one notification goes out on the
# session bus. Without a session bus the window still asks, and nothing is printed.
# Usage: attention_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
use_private_settings

demands_attention() { # window
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION
}

is_active() { # window
    [ $(($(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}'))) -eq $(($1)) ]
}

window_picture() { # window
    import -silent -window "$1" rgb:- 2>/dev/null | md5sum
}

settled() { # window: looks the same twice in a row
    local first
    first=$(window_picture "$1")
    sleep 0.2
    [ "$first" = "$(window_picture "$1")" ]
}

differs_from() { # window picture
    [ "$(window_picture "$1")" != "$2" ]
}

echo "-- another window is open"
xmessage -title 'Another program' 'in front of the timer' 2>"$SCRATCH/xmessage.log" &
x_pids+=($!)
other=$(timeout 10 xdotool search --sync --onlyvisible --name '^Another program$' | head -1)
[ -n "$other" ]

# Starts the timer on a 6-second count and, once it is seen counting, puts the other
# window in front.
count_behind_the_other_window() { # stderr log
    "$TIMER" 2>"$1" &
    timer_pid=$!
    wid=$(find_timer_window)
    xdotool windowactivate --sync "$wid"
    xdotool key --clearmodifiers ctrl+t
    xdotool type --delay 30 '6'
    xdotool key --clearmodifiers Return
    wait_for 5 settled "$wid"
    local before
    before=$(window_picture "$wid")
    xdotool key --clearmodifiers ctrl+s
    wait_for 5 differs_from "$wid" "$before"
    xdotool windowactivate --sync "$other"
    wait_for 3 is_active "$other"
    if demands_attention "$wid"; then
        echo "the window demanded attention before zero"
        exit 1
    fi
}

close_timer() {
    xdotool windowactivate --sync "$wid"
    xdotool key --clearmodifiers ctrl+p alt+F4
    wait "$timer_pid"
}

echo "-- at zero behind it, the timer's window demands attention"
dbus-monitor --address "$DBUS_SESSION_BUS_ADDRESS" \
    "type='method_call',interface='org.freedesktop.Notifications'" >"$SCRATCH/bus-calls.log" &
x_pids+=($!)
count_behind_the_other_window "$SCRATCH/timer.log"
wait_for 20 demands_attention "$wid"
is_active "$other"

echo "-- one notification went out, with the program's name, icon and the time set"
notified() { grep -q 'member=Notify' "$SCRATCH/bus-calls.log"; }
wait_for 5 notified
[ "$(grep -c 'member=Notify' "$SCRATCH/bus-calls.log")" -eq 1 ]
grep -q 'string "The countdown from 6 has ended."' "$SCRATCH/bus-calls.log"
grep -q 'string "com.quorvane.Timer"' "$SCRATCH/bus-calls.log"

echo "-- coming back to the timer ends the request"
xdotool windowactivate --sync "$wid"
no_attention() { ! demands_attention "$1"; }
wait_for 5 no_attention "$wid"
close_timer
[ ! -s "$SCRATCH/timer.log" ] || { echo "the timer printed:"; cat "$SCRATCH/timer.log"; exit 1; }

echo "-- without a session bus the window still asks, and nothing is printed"
DBUS_SESSION_BUS_ADDRESS=unix:path=$SCRATCH/no-bus count_behind_the_other_window \
    "$SCRATCH/no-bus.log"
wait_for 20 demands_attention "$wid"
close_timer
[ ! -s "$SCRATCH/no-bus.log" ] || { echo "the timer printed:"; cat "$SCRATCH/no-bus.log"; exit 1; }
echo "attention test passed"

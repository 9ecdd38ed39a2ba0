#!/usr/bin/env bash
# Always on top, which openbox offers in the window's own menu: the state the window manager
# gives the window is what the program saves, whether it closes or ends on SIGTERM, and the
# next start asks for it again, so that the window is above from its first mapping.
# Usage: always_on_top_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
use_private_settings
SETTINGS=$XDG_CONFIG_HOME/$TIMER_VENDOR/$TIMER_PRODUCT.reg

above() { # window
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE
}
not_above() { ! above "$1"; }
saved() { # 0 or 1
    grep -qx "\"alwaysOnTop\"=dword:0000000$1" "$SETTINGS"
}

start_timer() {
    "$TIMER" 2>>"$SCRATCH/timer.log" &
    timer_pid=$!
    wid=$(find_timer_window)
    [ -n "$wid" ]
}

close_timer() {
    wmctrl -i -c "$wid"
    wait "$timer_pid"
}

echo "-- a first start is not above; the window manager's request puts it above, and closing saves it"
start_timer
not_above "$wid"
wmctrl -i -r "$wid" -b add,above
wait_for 5 above "$wid"
close_timer
saved 1

echo "-- the next start is above from its first mapping"
start_timer
above "$wid"

echo "-- taken off by the window manager, the next close saves it off"
wmctrl -i -r "$wid" -b remove,above
wait_for 5 not_above "$wid"
close_timer
saved 0
start_timer
not_above "$wid"

echo "-- what SIGTERM saves knows of a change the window manager made"
wmctrl -i -r "$wid" -b add,above
wait_for 5 above "$wid"
kill -TERM "$timer_pid"
wait "$timer_pid"
saved 1

echo "-- the window manager drops the state of a window withdrawn, which changes nothing saved"
dbus-monitor --session "type='signal',interface='com.canonical.Unity.LauncherEntry'" \
    >"$SCRATCH/entry.log" 2>&1 &
x_pids+=($!)
updates() { grep -c 'member=Update' "$SCRATCH/entry.log" || true; }
updates_at_least() { [ "$(updates)" -ge "$1" ]; }
start_timer
above "$wid"
xdotool windowactivate --sync "$wid"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 30 '1:00'
xdotool key --clearmodifiers Return ctrl+s
wait_for 10 updates_at_least 1
xdotool windowunmap --sync "$wid"
wait_for 5 sh -c "! xprop -id $wid _NET_WM_STATE | grep -q ="
# The program handles what the X server has sent before the tick after: two ticks on, it has
# heard of the removal.
seen=$(updates)
wait_for 10 updates_at_least $((seen + 2))
kill -TERM "$timer_pid"
wait "$timer_pid"
saved 1
if [ -s "$SCRATCH/timer.log" ]; then
    echo "the program printed:"; cat "$SCRATCH/timer.log"; exit 1
fi
echo "always on top test passed"

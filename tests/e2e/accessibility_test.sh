#!/usr/bin/env bash
# The real program as a screen reader's user meets it, under Xvfb and openbox with a private
# session bus and accessibility bus: the window and its controls read through the
# accessibility bus (accessibility_tree.py, with Debian's python3-pyatspi), and the end of a
# count with the window in front announced by a desktop notification, since a screen reader
# is on.
# Usage: accessibility_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
export XDG_CONFIG_HOME=$SCRATCH/config XDG_RUNTIME_DIR=$SCRATCH/runtime HOME=$SCRATCH/home \
    CANBERRA_DRIVER=null GSETTINGS_BACKEND=memory
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"

# As a desktop does when its screen reader is on; the accessibility bus lives in the runtime
# folder.
/usr/libexec/at-spi-bus-launcher --launch-immediately --screen-reader=1 \
    >"$SCRATCH/launcher.log" 2>&1 &
x_pids+=($!)
a11y_bus_up() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_for 20 a11y_bus_up

dbus-monitor --address "$DBUS_SESSION_BUS_ADDRESS" \
    "type='method_call',interface='org.freedesktop.Notifications'" >"$SCRATCH/bus-calls.log" &
x_pids+=($!)

"$TIMER" 2>"$SCRATCH/timer.log" &
timer_pid=$!
wid=$(find_timer_window)
xdotool windowactivate --sync "$wid"

/usr/bin/python3 "$(dirname "$0")/accessibility_tree.py"

echo "-- a count reaching zero with the window in front is announced"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 30 '2'
xdotool key --clearmodifiers Return ctrl+s
notified() { grep -q 'string "The countdown from 2 has ended."' "$SCRATCH/bus-calls.log"; }
wait_for 20 notified
is_active() {
    [ $(($(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}'))) -eq $((wid)) ]
}
is_active

xdotool key --clearmodifiers ctrl+p alt+F4
wait "$timer_pid"
echo "accessibility test passed"

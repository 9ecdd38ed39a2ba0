#!/usr/bin/env bash
# The real program on a Wayland desktop with no X server: a headless weston of the test's own,
# with a private session bus (whose accessibility bus presses Start, as a screen reader would)
# and a private PulseAudio. The window maps under the desktop entry's app id, counts, beeps,
# and saves on SIGTERM, keeping the stored place and always-on-top, which the compositor
# never lets it use.
# Usage: wayland_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
unset DISPLAY
export HOME=$SCRATCH/home XDG_RUNTIME_DIR=$SCRATCH/runtime XDG_CONFIG_HOME=$SCRATCH/config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
SETTINGS=$(settings_file_path)

dbus-daemon --session --nofork --print-address=3 3>"$SCRATCH/bus" >/dev/null 2>&1 &
x_pids+=($!)
wait_for 10 test -s "$SCRATCH/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$SCRATCH/bus")

start_sound_server

weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
    --socket=timer-test --idle-time=0 >"$SCRATCH/weston.log" 2>&1 &
x_pids+=($!)
wait_for 10 test -S "$XDG_RUNTIME_DIR/timer-test"

# Kept by the run before: 3 seconds, a place the compositor will not give, and always on top.
stored=(resetTime=3 formLeft=1234 formTop=567 formWidth=300 formHeight=200 alwaysOnTop=1)
store_settings_file "${stored[@]}"

parec -d testsink.monitor --latency-msec=20 --rate=44100 --channels=1 --format=s16le \
    >"$SCRATCH/rec.raw" &
x_pids+=($!)

echo "-- the window maps natively under the desktop entry's app id"
WAYLAND_DISPLAY=timer-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$TIMER" 2>"$SCRATCH/timer.log" &
timer=$!
frames() { grep -c 'wl_surface@[0-9]*\.attach(wl_buffer' "$SCRATCH/timer.log" || true; }
wait_for 20 grep -q "set_app_id(\"$TIMER_APP_ID\")" "$SCRATCH/timer.log"
wait_for 20 sh -c "[ \$(grep -c 'wl_surface@[0-9]*\.attach(wl_buffer' '$SCRATCH/timer.log') -ge 1 ]"

echo "-- Start, pressed through the accessibility bus, counts down to zero"
a11y_bus=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress | sed -n "s/^('\(.*\)',)$/\1/p")
app=
registered() {
    app=$(gdbus call --address "$a11y_bus" --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/accessible/root \
        --method org.a11y.atspi.Accessible.GetChildren | grep -o "':[0-9.]*'" | head -1 |
        tr -d "'")
    [ -n "$app" ]
}
wait_for 20 registered
on_app() { gdbus call --address "$a11y_bus" --dest "$app" "$@"; }
accessible_name() { # path
    on_app --object-path "$1" --method org.freedesktop.DBus.Properties.Get \
        org.a11y.atspi.Accessible Name | sed -n "s/^(<'\(.*\)'>,)$/\1/p"
}
accessibles() { # [path]: "path name" for every accessible below the application's root
    local child
    for child in $(on_app --object-path "${1:-/org/a11y/atspi/accessible/root}" \
        --method org.a11y.atspi.Accessible.GetChildren |
        grep -o '/org/a11y/atspi/accessible/[0-9]*'); do
        echo "$child $(accessible_name "$child")"
        accessibles "$child"
    done
}
accessibles >"$SCRATCH/accessibles"
path_of() { grep -F " $1" "$SCRATCH/accessibles" | head -1 | cut -d' ' -f1; }
display=$(path_of "Time left: 3")
start=$(path_of Start)
[ -n "$display" ] && [ -n "$start" ]
frames_before=$(frames)
on_app --object-path "$start" --method org.a11y.atspi.Action.DoAction 0 >/dev/null
shows() { [ "$(accessible_name "$display")" = "Time left: $1" ]; }
wait_for 10 shows 2
wait_for 10 shows 0
# Each second that changes the digits is a frame the compositor gets.
[ "$(frames)" -ge $((frames_before + 3)) ]

echo "-- at zero it beeps, with no X server to ring a bell"
loud() {
    sox -t raw -r 44100 -e signed -b 16 -c 1 "$SCRATCH/rec.raw" -n stat 2>&1 |
        awk '/Maximum amplitude/ { exit !($3 > 0.02) }'
}
wait_for 10 loud

echo "-- SIGTERM ends it with status 0; it saves the size it had, the place it was given and"
echo "   the always-on-top it can neither ask for nor read here"
kill -TERM "$timer"
wait "$timer"
expected=$(settings_file_text "${stored[@]}")
if [ "$(cat "$SETTINGS")" != "$expected" ]; then
    echo "settings file differs:"; diff <(echo "$expected") "$SETTINGS"; exit 1
fi
echo "wayland test passed"

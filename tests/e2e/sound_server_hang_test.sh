#!/usr/bin/env bash
# A sound server that accepts the connection and then stops answering (a private PulseAudio
# stopped with SIGSTOP) holds up nothing but the beep: the count, its colours, the keys, Pause
# and SIGTERM go on, in a real window under Xvfb and openbox, whether the server hangs while
# the alarm rings or before the count is started.
# Usage: sound_server_hang_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
use_private_settings
unset CANBERRA_DRIVER
export HOME=$SCRATCH/home
mkdir -p "$HOME"
settings=$XDG_CONFIG_HOME/$TIMER_VENDOR/$TIMER_PRODUCT.reg
pulse=
pid=
# A test that fails leaves neither a stopped server nor the program behind.
trap 'kill -CONT $pulse 2>/dev/null || true; kill $pid 2>/dev/null || true; end_session' EXIT

# A stopped server gets the signal that ends it only once it runs again.
end_sound_server() {
    kill -CONT "$pulse"
    kill "$pulse"
    wait "$pulse" 2>/dev/null || true
}
stream_playing() { [ -n "$(pactl list short sink-inputs 2>/dev/null)" ]; }
# A request the stopped server has not read: a beep waits for its answer.
request_unread() {
    ss -xnH state established | awk -v socket="$SCRATCH/pulse.sock" '
        $4 == socket && $2 > 0 { found = 1 } END { exit !found }'
}
ended() { ! kill -0 "$1" 2>/dev/null; }

# The panel keeps its colour for three seconds: no tick redraws it.
stays() { # window colour
    local sample
    for sample in 1 2 3 4 5 6; do
        [ "$(panel_colour "$1")" = "$2" ] || return 1
        sleep 0.5
    done
}

# Ticks redraw the display: red and maroon take turns once a second in the last ten.
counts_down() { # window
    wait_for 30 panel_is_not "$1" none
    wait_for 30 panel_is_not "$1" "$(panel_colour "$1")"
    wait_for 30 panel_is_not "$1" "$(panel_colour "$1")"
}

# SIGTERM ends the program within the deadline, status 0, the reset time saved.
ends_on_sigterm_saving() { # pid reset-time
    kill -TERM "$1"
    wait_for 10 ended "$1"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || { echo "exit status $status" >&2; return 1; }
    grep -qxF "\"resetTime\"=\"$2\"" "$settings" || { cat "$settings" >&2; return 1; }
}

# Without the shared ring buffer, every request goes through the socket, where a stopped
# server leaves it unread for the test to see.
start_unread_sound_server() {
    start_sound_server srbchannel=no
    pulse=$sound_server_pid
}

echo "-- the server stops answering while the alarm rings"
start_unread_sound_server
"$TIMER" 2>>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
xdotool windowactivate --sync "$wid"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 20 1
xdotool key --clearmodifiers Return ctrl+s
wait_for 30 stream_playing
kill -STOP "$pulse"
wait_for 30 request_unread
echo "-- Set, a new count and Start are acted on: the count is drawn and goes down"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 20 12
xdotool key --clearmodifiers Return
wait_for 30 panel_is_not "$wid" red
xdotool key --clearmodifiers ctrl+s
counts_down "$wid"
echo "-- Pause holds it"
xdotool key --clearmodifiers ctrl+p
wait_for 30 stays "$wid" "$(panel_colour "$wid")"
echo "-- SIGTERM ends it at once and saves"
ends_on_sigterm_saving "$pid" 12
end_sound_server

echo "-- the server stops answering before the count starts: Timer 12"
start_unread_sound_server
kill -STOP "$pulse"
"$TIMER" 12 2>>"$SCRATCH/timer.log" &
pid=$!
echo "-- the window opens, counting"
wid=$(find_timer_window)
[ -n "$wid" ]
counts_down "$wid"
echo "-- SIGTERM ends it at once and saves"
ends_on_sigterm_saving "$pid" 12
end_sound_server
echo "sound server hang test passed"

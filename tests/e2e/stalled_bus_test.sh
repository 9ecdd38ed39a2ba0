#!/usr/bin/env bash
# A session bus whose daemon stops answering while the timer runs (SIGSTOP on the private
# daemon) holds up nothing: Start takes sleep off through the bus and tells the dock, and
# still the count is drawn, the panel flashes, Pause and Set are acted on and SIGTERM ends
# the program with its settings saved, under Xvfb and openbox.
# Usage: stalled_bus_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
start_x
use_private_settings
# A test that fails leaves no stopped daemon behind.
trap 'kill -CONT "$session_bus_pid" 2>/dev/null || true; end_session' EXIT

"$TIMER" 2>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
activate_window "$wid"

echo "-- the bus stops answering; Start counts the last seconds down, the panel flashing"
kill -STOP "$session_bus_pid"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 30 12
xdotool key --clearmodifiers Return ctrl+s
wait_for 30 panel_is_not "$wid" none
for flash in 1 2; do
    wait_for 30 panel_is_not "$wid" "$(panel_colour "$wid")"
done

echo "-- Pause, then Set: a longer time applied turns the panel back to lime on black"
xdotool key --clearmodifiers ctrl+p ctrl+t
xdotool type --delay 30 30
xdotool key --clearmodifiers Return
lime_again() { [ "$(panel_colour "$wid")" = none ]; }
wait_for 30 lime_again

echo "-- SIGTERM ends it with status 0 and the time saved"
kill -TERM "$pid"
ended() { ! kill -0 "$1" 2>/dev/null; }
wait_for 10 ended "$pid"
wait "$pid"
grep -qxF "$(settings_line resetTime=30)" "$(settings_file_path)"
echo "stalled bus test passed"

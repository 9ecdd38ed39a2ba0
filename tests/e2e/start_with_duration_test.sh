#!/usr/bin/env bash
# "Timer 12" in a real window under Xvfb and openbox: the settings are loaded as at any start,
# the count runs at once into the last ten seconds, and 12 is saved at close like a typed time.
# Usage: start_with_duration_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
start_x
use_private_settings
settings=$(settings_file_path)
# The last run kept 2m30s in the mm:ss format, and its bounds.
store_settings_file resetTime=2m30s itemIndex=2 formLeft=191 formTop=114 formWidth=232 \
    formHeight=167

echo "-- Timer 12: the window maps counting"
"$TIMER" 12 2>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
[ -n "$wid" ]
echo "-- within seconds the panel is red or maroon, and the next second the other one"
wait_for 30 panel_is_not "$wid" none
wait_for 30 panel_is_not "$wid" "$(panel_colour "$wid")"

echo "-- closed through the window manager, it saves 12 and the format it was started with"
wmctrl -i -c "$wid"
wait "$pid"
grep -qxF "$(settings_line resetTime=12)" "$settings"
grep -qxF "$(settings_line itemIndex=2)" "$settings"
echo "start with duration test passed"

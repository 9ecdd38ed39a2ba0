#!/usr/bin/env bash
# "Timer 12" in a real window under Xvfb and openbox: the settings are loaded as at any start,
# the count runs at once into the last ten seconds, and 12 is saved at close like a typed time.
# Usage: start_with_duration_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
use_private_settings
settings=$XDG_CONFIG_HOME/$TIMER_VENDOR/$TIMER_PRODUCT.reg
mkdir -p "$(dirname "$settings")"
# The last run kept 2m30s in the mm:ss format, and its bounds.
cat >"$settings" <<SETTINGS
REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\$TIMER_VENDOR\\$TIMER_PRODUCT]
"resetTime"="2m30s"
"itemIndex"=dword:00000002
"formHeight"=dword:000000a7
"formWidth"=dword:000000e8
"formTop"=dword:00000072
"formLeft"=dword:000000bf
SETTINGS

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
grep -q '^"resetTime"="12"$' "$settings"
grep -q '^"itemIndex"=dword:00000002$' "$settings"
echo "start with duration test passed"

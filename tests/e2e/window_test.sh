#!/usr/bin/env bash
# The real program in a real window under Xvfb and openbox, driven with xdotool.
# Usage: window_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
start_x
use_private_settings

lime_on_black() { # window
    local colours
    colours=$(region_colours $(client_geometry "$1"))
    grep -q '#00FF00' <<<"$colours" && grep -q '#000000' <<<"$colours"
}

red_or_maroon() { # window
    region_colours $(client_geometry "$1") | grep -q '#FF0000\|#800000'
}

lime_pixels() { # window
    region_colours $(client_geometry "$1") | awk -F: '/#00FF00/{n=$1} END{print n+0}'
}

echo "-- the window maps with its caption and lime digits on black"
"$TIMER" 2>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
[ -n "$wid" ]
[ "$(xdotool getwindowname "$wid")" = "Timer" ]
xdotool windowactivate --sync "$wid"
wait_for 10 lime_on_black "$wid"

echo "-- it opens where the scaling rules place it"
# On 1024x768 with openbox's frame (1, 20, 1, 5) the maximised window is 1026 x 778
# (work area, side frames, bottom frame twice): 192 x 1026/1032 = 190.9 -> 191,
# 109 x 778/746 = 113.7 -> 114, 233 -> 231.6 -> 232, 160 -> 166.9 -> 167.
wait_for 10 placed_at "$wid" "191 114 232 167"

echo "-- a larger window has larger digits"
small=$(lime_pixels "$wid")
xdotool windowsize --sync "$wid" 500 320
bigger() { [ "$(lime_pixels "$1")" -gt $((2 * small)) ]; }
wait_for 10 bigger "$wid"

echo "-- Set, 2m30s, Return, then mm:ss chosen with the keyboard"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 30 '2m30s'
xdotool key --clearmodifiers Return
window_shot "$wid" "$SCRATCH/before.png"
xdotool key --clearmodifiers Tab Tab Tab Down Down
wait_for 10 window_differs_from "$wid" "$SCRATCH/before.png"
lime_on_black "$wid"

echo "-- Start counts down"
window_shot "$wid" "$SCRATCH/before.png"
xdotool key --clearmodifiers ctrl+s
wait_for 10 window_differs_from "$wid" "$SCRATCH/before.png"
lime_on_black "$wid"

echo "-- a 12-second countdown turns the panel red or maroon"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 30 '12'
xdotool key --clearmodifiers Return ctrl+s
wait_for 10 red_or_maroon "$wid"

echo "-- a moved window closed with Alt+F4 ends with status 0 and saves its settings"
xdotool key --clearmodifiers ctrl+p
xdotool windowmove --sync "$wid" 140 90
read -r left top width height < <(outer_bounds "$wid")
xdotool key --clearmodifiers alt+F4
wait "$pid"
settings=$(settings_file_path)
expected=$(settings_file_text resetTime=12 itemIndex=2 formLeft="$left" formTop="$top" \
    formWidth="$width" formHeight="$height")
if [ "$(cat "$settings")" != "$expected" ]; then
    echo "settings file differs:"; diff <(echo "$expected") "$settings"; exit 1
fi

echo "-- the next run opens where the last one closed, showing its time"
"$TIMER" 2>>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
wait_for 10 placed_at "$wid" "$left $top $width $height"
wait_for 10 lime_on_black "$wid"

echo "-- SIGTERM ends it with status 0 and saves too"
rm "$settings"
kill -TERM "$pid"
wait "$pid"
grep -q '"resetTime"="12"' "$settings"
echo "window test passed"

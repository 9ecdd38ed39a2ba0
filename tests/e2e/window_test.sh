#!/usr/bin/env bash
# The real program in a real window under Xvfb and openbox, driven with xdotool.
# Usage: window_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
export XDG_CONFIG_HOME=$SCRATCH/config XDG_RUNTIME_DIR=$SCRATCH/runtime CANBERRA_DRIVER=null
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

display_region() { # window -> "x y w h" of the display label
    read -r x y _ _ < <(client_geometry "$1")
    echo "$((x + 8)) $((y + 40)) 209 49"
}

lime_on_black() { # window
    local colours
    colours=$(region_colours $(display_region "$1"))
    grep -q '(  0,255,  0)\|#00FF00' <<<"$colours" && grep -q '#000000' <<<"$colours"
}

display_shot() { # window file
    import -window root "$SCRATCH/full.png"
    read -r x y w h < <(display_region "$1")
    convert "$SCRATCH/full.png" -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

display_changed() { # window: differs from before.png
    display_shot "$1" "$SCRATCH/after.png"
    ! compare -metric AE "$SCRATCH/before.png" "$SCRATCH/after.png" null: 2>/dev/null
}

echo "-- the window maps with its caption and lime digits on black"
"$TIMER" 2>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
[ -n "$wid" ]
[ "$(xdotool getwindowname "$wid")" = "Timer" ]
xdotool windowactivate --sync "$wid"
wait_for 5 lime_on_black "$wid"

echo "-- Set, type a time, Start: the display counts"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 30 '75'
xdotool key --clearmodifiers Return
display_shot "$wid" "$SCRATCH/before.png"
xdotool key --clearmodifiers ctrl+s
wait_for 4 display_changed "$wid"
lime_on_black "$wid"

echo "-- Alt+F4 ends the program with status 0"
xdotool key --clearmodifiers alt+F4
wait "$pid"

echo "-- SIGTERM ends it with status 0 too"
"$TIMER" 2>>"$SCRATCH/timer.log" &
pid=$!
find_timer_window >/dev/null
kill -TERM "$pid"
wait "$pid"
echo "window test passed"

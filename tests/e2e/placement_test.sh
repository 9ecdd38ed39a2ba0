#!/usr/bin/env bash
# Where the real window opens and what it keeps, on the desktops it meets: one screen with
# openbox, a small screen, two monitors (either one primary, one of them at twice the scale),
# no monitor switched on, and no window manager at all; with stored bounds of every bad kind, and closed while
# maximised or minimised. Bounds are "left top width height" of the window with its frame, in
# device pixels, as the X server has them.
# Usage: placement_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
use_private_settings
SETTINGS=$(settings_file_path)

store_bounds() { # left top width height
    store_settings_file formLeft="$1" formTop="$2" formWidth="$3" formHeight="$4"
}

stored_value() { # name -> the stored dword as a signed number
    local hex value
    hex=$(sed -n "s/^\"$1\"=dword:\([0-9a-f]*\)\r\?$/\1/p" "$SETTINGS")
    value=$((16#$hex))
    echo $((value >= 2 ** 31 ? value - 2 ** 32 : value))
}

stored_bounds() { # -> "left top width height" as the last run stored them
    echo "$(stored_value formLeft) $(stored_value formTop) $(stored_value formWidth)" \
        "$(stored_value formHeight)"
}

timer_pid=
wid=
launch() {
    "$TIMER" 2>>"$SCRATCH/timer.log" &
    timer_pid=$!
    wid=$(find_timer_window)
    [ -n "$wid" ]
}

close_timer() { # by SIGTERM, which closes the window as its close box does
    kill -TERM "$timer_pid"
    wait "$timer_pid"
}

expect_placed() { # expected bounds
    if ! wait_for 10 placed_at "$wid" "$1"; then
        echo "placed at $(outer_bounds "$wid"), expected $1"
        return 1
    fi
}

expect_stored() { # expected bounds
    if [ "$(stored_bounds)" != "$1" ]; then
        echo "stored $(stored_bounds), expected $1"
        return 1
    fi
}

has_state() { xprop -id "$1" _NET_WM_STATE | grep -q "$2"; }

# One row: the bounds stored before the start ("none" for a first run, "kept" for what the
# run before stored), where the window must open, and what closing it must store.
row() { # name stored expected-placed expected-stored
    echo "-- $1"
    if [ "$2" = none ]; then
        rm -f "$SETTINGS"
    elif [ "$2" != kept ]; then
        store_bounds $2
    fi
    launch
    expect_placed "$3"
    close_timer
    expect_stored "$4"
}

new_session() { # SCREEN_SIZE MONITORS WINDOW_MANAGER
    stop_x
    SCREEN_SIZE=$1 MONITORS=$2 WINDOW_MANAGER=$3 start_x
    echo "== $1, monitors: $2, window manager: $3"
}

# 1024 x 768 under openbox (frame 1, 20, 1, 5): the maximised window is 1026 x 778, the
# design bounds scale to 191 114 232 167.
new_session 1024x768 none openbox
row "a first run opens at the scaled design bounds" \
    none "191 114 232 167" "191 114 232 167"
row "stored bounds come back as they were" \
    "140 90 300 200" "140 90 300 200" "140 90 300 200"
row "a zero width counts as not stored" \
    "140 90 0 200" "140 90 232 200" "140 90 232 200"
row "a negative width counts as not stored" \
    "140 90 -5 200" "140 90 232 200" "140 90 232 200"
row "a 1x1 size counts as not stored" \
    "140 90 1 1" "140 90 232 167" "140 90 232 167"
row "a height of 100000 shrinks to the screen, its title bar in reach" \
    "140 90 300 100000" "140 5 300 768" "140 5 300 768"
row "a window past the screen's corner is centred, a negative one put at 0" \
    "900 -50 300 200" "363 0 300 200" "363 0 300 200"
row "a left and a top at the largest integer are centred" \
    "2147483647 2147483647 232 167" "397 305 232 167" "397 305 232 167"
row "a left and a top at the smallest integer are put at 0" \
    "-2147483648 -2147483648 232 167" "0 0 232 167" "0 0 232 167"

echo "-- closed while maximised, the normal bounds are stored and the next run is not maximised"
store_bounds 140 90 300 200
launch
expect_placed "140 90 300 200"
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
wait_for 10 has_state "$wid" _NET_WM_STATE_MAXIMIZED_HORZ
wait_for 10 placed_at "$wid" "0 0 1024 768"
# Alt+F4 closes the window that has the focus: a loaded machine may not have given it yet.
xdotool windowactivate --sync "$wid"
xdotool key --clearmodifiers alt+F4
ended() { ! kill -0 "$timer_pid" 2>/dev/null; }
wait_for 20 ended
wait "$timer_pid"
expect_stored "140 90 300 200"
launch
expect_placed "140 90 300 200"
! has_state "$wid" _NET_WM_STATE_MAXIMIZED_HORZ

echo "-- closed while minimised, the normal bounds are stored"
xdotool windowmove --sync "$wid" 200 150
moved=$(outer_bounds "$wid")
xdotool windowminimize --sync "$wid"
wait_for 10 has_state "$wid" _NET_WM_STATE_HIDDEN
close_timer
expect_stored "$moved"

# The maximised window is 642 x 490.
new_session 640x480 none openbox
row "a first run on 640x480" \
    none "119 72 145 105" "119 72 145 105"
row "bounds stored on a bigger screen shrink to fit and are centred" \
    "300 200 1278 775" "1 5 640 480" "1 5 640 480"

# Two 1280 x 800 monitors: the maximised window is 1282 x 810 on each, the design bounds
# scale to 239 118 289 174 from the primary's corner.
new_session 2560x800 left-primary openbox
row "a first run opens on the primary, the left monitor" \
    none "239 118 289 174" "239 118 289 174"
row "closed on the right-hand monitor, it comes back there" \
    "1500 100 232 167" "1500 100 232 167" "1500 100 232 167"
row "reaching past the right monitor's edge, it is centred on that monitor" \
    "2400 100 232 167" "1805 100 232 167" "1805 100 232 167"
row "bounds on no monitor fall back to the primary" \
    "5000 100 232 167" "525 100 232 167" "525 100 232 167"

new_session 2560x800 right-primary openbox
row "a first run opens on the primary right of another monitor" \
    none "1519 118 289 174" "1519 118 289 174"
row "closed on the monitor left of the primary, it comes back there" \
    "100 100 232 167" "100 100 232 167" "100 100 232 167"

echo "== per-screen scale: the right-hand monitor at twice the left's"
new_session 2560x800 left-primary openbox
export QT_SCREEN_SCALE_FACTORS="L=1;R=2"
row "closed on the doubled monitor, it comes back at the same physical size" \
    "1519 180 464 345" "1519 180 464 345" "1519 180 464 345"
for trip in 2 3; do
    row "and again from what the last run stored (trip $trip)" \
        kept "1519 180 464 345" "1519 180 464 345"
done
row "too small in the doubled monitor's own pixels, the design size applies" \
    "1519 180 150 100" "1519 180 578 347" "1519 180 578 347"
unset QT_SCREEN_SCALE_FACTORS

# Every monitor switched off, as the window system tells it: a work area of nothing
# (_NET_WORKAREA, which the window manager keeps, set here by hand). The window waits with its
# design size and controls, and starts when a monitor comes on as it does when one is on at
# its first showing; bounds taken while every monitor is off are never stored.
work_area() { # width height
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, $1, $2"
}
design_controls_shown() { # the display's panel (black, or red at 0) where the design puts it
    local x y
    read -r x y _ < <(client_geometry "$wid")
    region_colours $((x + 8)) $((y + 40)) 209 49 | head -1 | grep -qE '\((0|255),0,0\)'
}
launch_with_no_monitor_on() { # stored bounds, or none
    if [ "$1" = none ]; then rm -f "$SETTINGS"; else store_bounds $1; fi
    work_area 0 0
    launch
    wait_for 10 design_controls_shown
}
off_then_on() { # name stored expected-placed-and-stored
    echo "-- $1"
    launch_with_no_monitor_on "$2"
    work_area "${SCREEN_SIZE%x*}" "${SCREEN_SIZE#*x}"
    expect_placed "$3"
    close_timer
    expect_stored "$3"
}
no_point_sizes_below_one() {
    if grep 'Point size <= 0' "$SCRATCH/timer.log"; then
        echo "fonts were scaled from a screen of nothing"
        return 1
    fi
}

new_session 1024x768 none openbox
echo "== no monitor on, under openbox"
off_then_on "a first run started with no monitor on starts when one comes on" \
    none "191 114 232 167"
echo "-- closed before a monitor comes on, it keeps the stored bounds"
launch_with_no_monitor_on "140 90 300 200"
close_timer
expect_stored "140 90 300 200"
echo "-- moved while every monitor is off, it keeps the bounds it had on one"
work_area 1024 768
launch
expect_placed "140 90 300 200"
work_area 0 0
xdotool windowmove --sync "$wid" 0 0
close_timer
expect_stored "140 90 300 200"
no_point_sizes_below_one

new_session 1024x768 none none
echo "== no monitor on, no window manager"
off_then_on "a first run started with no monitor on starts when one comes on" \
    none "191 112 231 165"
no_point_sizes_below_one

# Without a window manager there is no frame: the maximised window is the screen, and the
# design bounds scale to 191 112 231 165.
new_session 1024x768 none none
row "a first run without a window manager" \
    none "191 112 231 165" "191 112 231 165"
row "the next run without a window manager opens where the last one closed" \
    kept "191 112 231 165" "191 112 231 165"

# openbox frames the open window round its client: 1 pixel left, 20 above. The bounds kept carry
# that frame, so that the next run under openbox gets the same client size.
echo "-- a window manager started while the window is open: its frame is kept with the bounds"
rm -f "$SETTINGS"
launch
expect_placed "191 112 231 165"
start_window_manager
expect_placed "190 92 233 190"
close_timer
expect_stored "190 92 233 190"
launch
expect_placed "190 92 233 190"
close_timer
echo "placement test passed"

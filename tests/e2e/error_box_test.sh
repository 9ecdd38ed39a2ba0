#!/usr/bin/env bash
# The real program's error box under Xvfb and openbox, at start-up before the window shows
# and while it runs: it offers no maximising or resizing, and minimising it, which openbox
# offers on every dialog, brings it back at once, with the timer's window and the focus.
# Usage: error_box_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
use_private_settings
settings=$XDG_CONFIG_HOME/$TIMER_VENDOR/$TIMER_PRODUCT.reg
mkdir -p "$(dirname "$settings")"

# The program's dialog window: the error box.
box_of() { # pid
    local window
    for window in $(xdotool search --pid "$1" --onlyvisible --name '' 2>/dev/null); do
        if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

# The window's ICCCM state (Normal, Iconic) as the window manager sets it, one line for now
# and one for each change from now on. A line is read when the change is told, and may
# already show the next change's state: two changes in quick succession can both read Normal.
watch_state() { # window file
    xprop -id "$1" -spy WM_STATE 2>/dev/null | sed -un 's/.*window state: //p' >"$2" &
    session_pids+=($!)
}
state_of() { # window
    xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'
}
# Hidden and shown again: two changes of state, and Normal now.
minimised_and_back() { # window
    [ "$(wc -l <"$SCRATCH/state-$1")" -ge 3 ] && [ "$(state_of "$1")" = Normal ]
}

# What openbox lets the user do with the box: no maximising and no resizing. It offers
# minimising on every dialog, whatever the program asks; that is handled below.
offers_no_maximising() { # box
    local actions
    actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
    if grep -qE 'MAXIMIZE|RESIZE' <<<"$actions"; then
        echo "the error box offers more than it should: $actions"
        return 1
    fi
}

# Minimises the box as its title bar's button does, and waits until the window manager has
# hidden it and it has come back, with the focus.
minimise_and_see_it_back() { # box [other window that must come back too]
    local window
    for window in "$@"; do
        watch_state "$window" "$SCRATCH/state-$window"
        wait_for 10 grep -q Normal "$SCRATCH/state-$window"
    done
    xdotool windowminimize "$1"
    for window in "$@"; do
        if ! wait_for 30 minimised_and_back "$window"; then
            echo "window $window read" $(cat "$SCRATCH/state-$window") "and is $(state_of "$window")"
            exit 1
        fi
    done
    wait_for 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $1 ]"
}

echo "-- at start-up, before the window shows: the box of a stored empty time"
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\%s\\%s]\n"resetTime"=""\n' \
    "$TIMER_VENDOR" "$TIMER_PRODUCT" >"$settings"
"$TIMER" 2>>"$SCRATCH/timer.log" &
pid=$!
wait_for 30 box_of "$pid" >/dev/null
box=$(box_of "$pid")
offers_no_maximising "$box"
minimise_and_see_it_back "$box"
echo "-- its OK still closes it, and the window opens"
xdotool key Return
box_closed() { ! box_of "$pid" >/dev/null; }
wait_for 10 box_closed
wid=$(find_timer_window)

echo "-- while the window runs: the box of an empty time entry, minimised with the window"
xdotool windowactivate --sync "$wid"
xdotool key --clearmodifiers ctrl+t ctrl+a BackSpace Return
wait_for 30 box_of "$pid" >/dev/null
box=$(box_of "$pid")
offers_no_maximising "$box"
minimise_and_see_it_back "$box" "$wid"
xdotool key Return
wait_for 10 box_closed
kill "$pid"
wait "$pid" || true
echo "error box test passed"

#!/usr/bin/env bash
# The time editor, the shortcuts and the error box of the real program in a real window
# under Xvfb and openbox, driven with xdotool.
# Usage: editor_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
start_x
use_private_settings
# Qt's own compose input method, reading the compose table of a UTF-8 locale.
export LC_ALL=C.UTF-8 QT_IM_MODULE=compose

# A keyboard with dead keys (US international), a compose key (Menu) and two keys for
# characters beyond one UTF-16 unit, set before the program starts and reads the keymap.
setxkbmap -layout us -variant intl -option compose:menu
xmodmap -e "keycode 200 = U1F600" -e "keycode 201 = U1D7D8"

# Takes the window's client area into the file once two shots in a row agree.
shot_settled() { # file
    window_shot "$wid" "$1.new"
    if [ -f "$1" ] && compare -metric AE "$1" "$1.new" null: 2>/dev/null; then
        return 0
    fi
    mv "$1.new" "$1"
    return 1
}

lime_on_black() { # window
    region_colours $(client_geometry "$1") | grep -q '#00FF00'
}

# A list's popup: a mapped override-redirect window of some size (the 1-pixel ones are
# Qt's own helpers).
popup_open() {
    local w
    for w in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
        if xwininfo -id "$w" | awk '/Map State: IsViewable/{v=1} /Override Redirect State: yes/{o=1}
            /Width:/{wd=$2} END{exit !(v && o && wd > 20)}'; then
            return 0
        fi
    done
    return 1
}

close_timer() {
    xdotool windowactivate --sync "$wid" key --clearmodifiers alt+F4
    wait "$pid"
}

run_timer() {
    "$TIMER" 2>>"$SCRATCH/timer.log" &
    pid=$!
    wid=$(find_timer_window)
    [ -n "$wid" ]
    xdotool windowactivate --sync "$wid"
    wait_for 10 lime_on_black "$wid"
}

# The run starts from 90 seconds in the ssss format, at the design's bounds.
store_settings_file resetTime=90
run_timer

# First what a relayout cannot disturb: X11 tells the window its frame only after it is
# shown, and the placement made again then closes an open editor, as any relayout does.
echo "-- Ctrl+S with the format list's popup open starts the count"
xdotool key Tab Tab Tab alt+Down
wait_for 10 popup_open
xdotool key ctrl+s
popup_closed() { ! popup_open; }
wait_for 10 popup_closed
window_shot "$wid" "$SCRATCH/before.png"
wait_for 10 window_differs_from "$wid" "$SCRATCH/before.png"
xdotool key ctrl+p

enter() { # text: typed into the editor, Return
    # Ctrl+A selects all whether or not the field got the focus before the window was active.
    xdotool key --clearmodifiers ctrl+t ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
}

echo "-- 12 typed alone, then 34"
enter 12
wait_for 10 shot_settled "$SCRATCH/twelve.png"
enter 34
wait_for 10 window_differs_from "$wid" "$SCRATCH/twelve.png"

echo "-- 1 and 2 with an emoji, a mathematical digit, compose and dead-key characters and"
echo "   Alt+x between them show 12 again: each of these was swallowed, none slipped in"
xdotool key --clearmodifiers ctrl+t ctrl+a
xdotool type --delay 30 '1'
xdotool key U1F600 U1D7D8         # an emoji and MATHEMATICAL DOUBLE-STRUCK DIGIT ZERO
xdotool key Multi_key 1 2         # compose: one half
xdotool key dead_circumflex 1     # dead key: superscript one
xdotool key alt+x
xdotool type --delay 30 '2'
xdotool key Return
shows_twelve() {
    window_shot "$wid" "$SCRATCH/typed.png"
    compare -metric AE "$SCRATCH/twelve.png" "$SCRATCH/typed.png" null: 2>/dev/null
}
wait_for 10 shows_twelve

echo "-- a click on Start that cannot leave the empty field opens the error box over the timer"
xdotool key --clearmodifiers ctrl+t ctrl+a BackSpace
xdotool mousemove 1000 740
read -r x y w h < <(client_geometry "$wid")
start_button="$((x + 10)) $((y + 10)) 60 20"
region_shot $start_button "$SCRATCH/start-before.png"
xdotool mousemove --window "$wid" 40 20 click 1
error_box() {
    xdotool search --onlyvisible --name '^Timer$' 2>/dev/null | grep -vx "$wid"
}
wait_for 10 error_box >/dev/null
box=$(error_box | head -1)
xprop -id "$box" WM_TRANSIENT_FOR | grep -q "# $(printf '0x%x' "$wid")$"
read -r bx by bw bh < <(client_geometry "$box")
centre_x=$((bx + bw / 2)) centre_y=$((by + bh / 2))
[ "$centre_x" -gt "$x" ] && [ "$centre_x" -lt $((x + w)) ]
[ "$centre_y" -gt "$y" ] && [ "$centre_y" -lt $((y + h)) ]

echo "-- it asks for no minimise or maximise button"
# _MOTIF_WM_HINTS: flags, functions, decorations; minimise and maximise are 0x8 and 0x10
# among the functions, 0x20 and 0x40 among the decorations. (openbox draws its buttons
# on dialogs whatever a program asks.)
read -r functions decorations < <(xprop -id "$box" _MOTIF_WM_HINTS |
    awk -F'= ' '{split($2, v, ", "); print v[2], v[3]}')
[ $((functions & 0x18)) -eq 0 ] && [ $((decorations & 0x60)) -eq 0 ]

echo "-- once the box is closed, the Start button is not left drawn pressed"
xdotool windowactivate --sync "$box" key Return
gone() { ! error_box >/dev/null; }
wait_for 10 gone
xdotool mousemove 1000 740
start_as_before() {
    region_shot $start_button "$SCRATCH/start-after.png"
    compare -metric AE "$SCRATCH/start-before.png" "$SCRATCH/start-after.png" null: 2>/dev/null
}
wait_for 10 start_as_before
close_timer
echo "editor test passed"

#!/usr/bin/env bash
# The time editor, the shortcuts and the error box of the real program in a real window
# under Xvfb and openbox, driven with xdotool.
# Usage: editor_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
export XDG_CONFIG_HOME=$SCRATCH/config XDG_RUNTIME_DIR=$SCRATCH/runtime CANBERRA_DRIVER=null
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Qt's own compose input method, reading the compose table of a UTF-8 locale.
export LC_ALL=C.UTF-8 QT_IM_MODULE=compose
settings=$XDG_CONFIG_HOME/$TIMER_VENDOR/$TIMER_PRODUCT.reg

# A keyboard with dead keys (US international), a compose key (Menu) and two keys for
# characters beyond one UTF-16 unit, set before the program starts and reads the keymap.
setxkbmap -layout us -variant intl -option compose:menu
xmodmap -e "keycode 200 = U1F600" -e "keycode 201 = U1D7D8"

display_shot() { # window file
    import -window root "$SCRATCH/full.png"
    read -r x y w h < <(client_geometry "$1")
    convert "$SCRATCH/full.png" -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

display_changed() { # window: differs from before.png
    display_shot "$1" "$SCRATCH/after.png"
    ! compare -metric AE "$SCRATCH/before.png" "$SCRATCH/after.png" null: 2>/dev/null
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

run_timer() {
    "$TIMER" 2>>"$SCRATCH/timer.log" &
    pid=$!
    wid=$(find_timer_window)
    [ -n "$wid" ]
    xdotool windowactivate --sync "$wid"
    wait_for 10 lime_on_black "$wid"
}

close_timer() {
    xdotool windowactivate --sync "$wid" key --clearmodifiers alt+F4
    wait "$pid"
}

echo "-- emoji, a mathematical digit, compose and dead-key characters and Alt+x are swallowed"
run_timer
# Ctrl+A selects all whether or not the field got the focus before the window was active.
xdotool key --clearmodifiers ctrl+t ctrl+a
xdotool type --delay 30 '1'
xdotool key U1F600 U1D7D8         # an emoji and MATHEMATICAL DOUBLE-STRUCK DIGIT ZERO
xdotool key Multi_key 1 2         # compose: one half
xdotool key dead_circumflex 1     # dead key: superscript one
xdotool key alt+x
xdotool type --delay 30 '2'
xdotool key Return

echo "-- Ctrl+S with the format list's popup open starts the count"
xdotool key Tab Tab Tab alt+Down
wait_for 10 popup_open
display_shot "$wid" "$SCRATCH/before.png"
xdotool key ctrl+s
wait_for 10 display_changed "$wid"
popup_closed() { ! popup_open; }
wait_for 10 popup_closed
xdotool key ctrl+p

echo "-- the field held 12: each swallowed character left no trace, none slipped in"
close_timer
grep -q '^"resetTime"="12"$' "$settings" || { cat "$settings"; exit 1; }

echo "-- a click on Start that cannot leave the empty field opens the error box over the timer"
run_timer
xdotool key --clearmodifiers ctrl+t ctrl+a BackSpace
xdotool mousemove 1000 740
read -r x y w h < <(client_geometry "$wid")
start_button="60x20+$((x + 10))+$((y + 10))"
import -window root "$SCRATCH/full.png"
convert "$SCRATCH/full.png" -crop "$start_button" +repage "$SCRATCH/start-before.png"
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
    import -window root "$SCRATCH/full.png"
    convert "$SCRATCH/full.png" -crop "$start_button" +repage "$SCRATCH/start-after.png"
    compare -metric AE "$SCRATCH/start-before.png" "$SCRATCH/start-after.png" null: 2>/dev/null
}
wait_for 10 start_as_before
close_timer
echo "editor test passed"

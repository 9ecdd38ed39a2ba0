#!/usr/bin/env bash
# A drag on the real window's bottom-right grip under Xvfb and openbox: while the button is held,
# resting included, nothing inside the window changes; its release lays the controls out at the
# new size. Usage: resize_drag_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
use_private_settings

# Where the window's controls lie: the box round every black pixel of the client area (the
# display's panel, the captions), "WxH+X+Y" from the client's corner.
layout_of() { # window
    local x y w h
    read -r x y w h < <(client_geometry "$1")
    import -window root "$SCRATCH/shot.png"
    convert "$SCRATCH/shot.png" -crop "${w}x${h}+${x}+${y}" +repage \
        -fill white +opaque black -fill black -opaque black -negate -trim -format '%wx%h%O' info:
}

# The program has drawn its window at the size the drag has given it: the client is as large as
# asked, and its bottom-right corner holds the window's own background.
drawn_at() { # window width height
    local x y w h
    read -r x y w h < <(client_geometry "$1")
    [ "$w" -eq "$2" ] && [ "$h" -eq "$3" ] || return 1
    import -window root "$SCRATCH/corner.png"
    [ "$(convert "$SCRATCH/corner.png" -crop "1x1+$((x + w - 3))+$((y + h - 3))" \
        -format '%[hex:p{0,0}]' info:)" = "$background" ]
}

laid_out_anew() { [ "$(layout_of "$wid")" != "$before" ]; }

"$TIMER" 2>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
xdotool windowactivate --sync "$wid"
# On 1024x768 under openbox the client is 230 x 142 at 192, 134 (frame 1, 20, 1, 5).
wait_for 10 placed_at "$wid" "191 114 232 167"
read -r x y w h < <(client_geometry "$wid")
import -window root "$SCRATCH/start.png"
background=$(convert "$SCRATCH/start.png" -crop "1x1+$((x + 2))+$((y + 2))" -format '%[hex:p{0,0}]' info:)
before=$(layout_of "$wid")

echo "-- the button held on the bottom-right grip, moved, and resting"
grip_x=$((x + w - 2))
grip_y=$((y + h + 3))
xdotool mousemove --sync "$grip_x" "$grip_y" mousedown 1
xdotool mousemove --sync $((grip_x + 80)) $((grip_y + 50))
xdotool mousemove --sync $((grip_x + 150)) $((grip_y + 100))
wait_for 20 drawn_at "$wid" $((w + 150)) $((h + 100))
# The pointer rests a second, far longer than any quiet spell, with the button still down.
sleep 1
during=$(layout_of "$wid")
if [ "$during" != "$before" ]; then
    xdotool mouseup 1
    echo "laid out while the button was held: $before, then $during"
    exit 1
fi

echo "-- the release lays the controls out at the new size"
xdotool mouseup 1
wait_for 20 laid_out_anew
after=$(layout_of "$wid")
wide=${after%%x*}
[ "$wide" -gt "${before%%x*}" ] || { echo "not larger: $before, then $after"; exit 1; }

kill -TERM "$pid"
wait "$pid"
echo "resize drag test passed"

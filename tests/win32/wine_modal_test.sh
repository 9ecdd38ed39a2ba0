#!/usr/bin/env bash
# Timer.exe counts on through the loops Windows runs inside a call: an error box, and drags on
# the title bar and on the frame's corner in the move and size loops that DefWindowProc runs
# itself (Wine's own frame, not the window manager's: Managed=N), as real Windows does. In that
# frame a drag on the corner lays the controls out once, at its end, and draws them at their
# new size; maximising and restoring by the caption lay out once each; the system menu's
# Always on top sets the topmost state, and Close saves it. The display is read from outside:
# Wine traces each call the program makes to SetWindowTextA, with its time, and each relayout's
# RedrawWindow.
# Usage: wine_modal_test.sh PATH_TO_TIMER_EXE PATH_TO_PROBE WINE_PREFIX
# The registry key comes from the environment (TIMER_VENDOR, TIMER_PRODUCT).
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/wine_values.sh"
source "$(dirname "$0")/wine_display.sh"
TIMER=$1
PROBE=$2
use_wine_prefix "$3"
trap 'put_back_wine_values; end_session' EXIT
KEY="HKCU\\SOFTWARE\\$TIMER_VENDOR\\$TIMER_PRODUCT"
start_x
start_wine_on_test_display
# A first run: the display is read in the first format, whose captions are plain numbers,
# and the editor first opens with 0.
wine reg delete "$KEY" /f >/dev/null 2>&1 || true
set_wine_value 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
set_wine_value 'HKCU\Software\Wine\Debug' RelayInclude REG_SZ \
    'user32.SetWindowTextA;user32.RedrawWindow'
LOG=$SCRATCH/calls.log

# "seconds text" for each caption the display was given, from the trace.
display_updates() {
    tr -d '\r' <"$LOG" | sed -n \
        's/^\([0-9.]*\):[0-9a-f]*:Call user32\.SetWindowTextA(\([0-9a-f]*\),[0-9a-f]* "\([0-9]*\)").*/\1 \2 \3/p' |
        awk '{ n[$2]++; line[$2, n[$2]] = $1 " " $3 }
             END { for (w in n) if (n[w] > best) { best = n[w]; display = w }
                   for (i = 1; i <= best; i++) print line[display, i] }'
}
updates() { display_updates | wc -l; }
relayouts() { tr -d '\r' <"$LOG" | grep -Eic 'Call user32\.RedrawWindow\([0-9a-f]+,0+,0+,0*185\)' || true; }
at_least_relayouts() { [ "$(relayouts)" -ge "$1" ]; }
probe() { wine "$PROBE" "$@" | tr -d '\r'; }
ended() { ! kill -0 "$1" 2>/dev/null; }
# Pixels of the display's black panel in the window: the panel grows with the window.
black_pixels() { # window
    window_shot "$1" "$SCRATCH/panel.png"
    convert "$SCRATCH/panel.png" -fill white +opaque black -fill black -opaque black \
        -negate -format '%[fx:round(mean*w*h)]' info:
}
# The window's width and height on the screen.
window_size() { # window
    local _x _y w h
    read -r _x _y w h < <(client_geometry "$1")
    echo "$w $h"
}
at_least_updates() { [ "$(updates)" -ge "$1" ]; }
# Set opens the editor with the reset time: the Nth control given this text.
texts_set() { # text count
    [ "$(tr -d '\r' <"$LOG" | grep -c "Call user32\.SetWindowTextA(.*\"$1\")")" -ge "$2" ]
}

echo "-- counting down from 1000 in Wine's own frame"
WINEDEBUG=-all,+timestamp,+relay,+msgbox wine "$TIMER" 2>"$LOG" &
pid=$!
wid=$(find_timer_window)
[ -n "$wid" ]
xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers ctrl+t
wait_for 30 texts_set 0 1
xdotool type --delay 30 '1000'
xdotool key --clearmodifiers Return ctrl+s
wait_for 30 at_least_updates 3

echo "-- an error box (an empty entry left) while counting: the count goes on behind it"
xdotool key --clearmodifiers ctrl+t
wait_for 30 texts_set 1000 2
xdotool key --clearmodifiers BackSpace ctrl+s Tab
wait_for 30 grep -q "is not a valid integer value" "$LOG"
before=$(updates)
wait_for 30 at_least_updates $((before + 3))
xdotool key --clearmodifiers Return
# The box's window and the program's: back to one. The editor stays open, empty, and the
# count goes on.
one_window() { [ "$(xdotool search --onlyvisible --name '^Timer$' | wc -l)" -eq 1 ]; }
wait_for 30 one_window

echo "-- a drag on the title bar: the count goes on while the mouse button is held"
read -r x y _ < <(client_geometry "$wid")
xdotool mousemove $((x + 80)) $((y + 10)) mousedown 1
before=$(updates)
for step in 1 2 3; do
    wait_for 30 at_least_updates $((before + step))
    xdotool mousemove_relative 10 5
done
xdotool mouseup 1
read -r moved_x moved_y _ < <(client_geometry "$wid")
[ "$moved_x,$moved_y" != "$x,$y" ]

echo "-- the entry mended and applied: a relayout would close the editor, and leave it"
xdotool type --delay 30 900
xdotool key --clearmodifiers Return
applied() { display_updates | tail -1 | grep -Eq ' (900|899|898)$'; }
wait_for 30 applied

echo "-- a drag on the frame's corner in the size loop: the count goes on, and nothing is laid"
echo "   out while the button is held"
read -r x y w h < <(client_geometry "$wid")
panel=$(black_pixels "$wid")
laid=$(relayouts)
xdotool mousemove $((x + w - 2)) $((y + h - 2)) mousedown 1
before=$(updates)
for step in 1 2 3; do
    xdotool mousemove_relative 20 12
    wait_for 30 at_least_updates $((before + step))
done
[ "$(window_size "$wid")" = "$((w + 60)) $((h + 36))" ] || {
    echo "the size loop did not size the window: $(window_size "$wid")"; exit 1; }
[ "$(relayouts)" -eq "$laid" ] || { echo "laid out while the button was held"; exit 1; }
echo "-- the release lays the controls out once, and draws the panel at its new size"
xdotool mouseup 1
wait_for 30 at_least_relayouts $((laid + 1))
before=$(updates)
wait_for 30 at_least_updates $((before + 2))
[ "$(relayouts)" -eq $((laid + 1)) ] || { echo "$(relayouts) relayouts after $laid"; exit 1; }
grown=$(black_pixels "$wid")
[ "$grown" -gt $((panel * 12 / 10)) ] || { echo "the panel drawn at $grown pixels, $panel before"; exit 1; }

echo "-- maximised by a double click on the caption, then restored: one relayout each"
read -r x y w h < <(client_geometry "$wid")
laid=$(relayouts)
xdotool mousemove $((x + 80)) $((y + 10)) click --repeat 2 --delay 100 1
wait_for 30 at_least_relayouts $((laid + 1))
read -r _ _ wide _ < <(client_geometry "$wid")
[ "$wide" -gt "$w" ]
read -r x y _ _ < <(client_geometry "$wid")
xdotool mousemove $((x + 80)) $((y + 10)) click --repeat 2 --delay 100 1
wait_for 30 at_least_relayouts $((laid + 2))
restored() { [ "$(window_size "$wid")" = "$w $h" ]; }
wait_for 30 restored
before=$(updates)
wait_for 30 at_least_updates $((before + 2))
[ "$(relayouts)" -eq $((laid + 2)) ] || { echo "$(relayouts) relayouts after $laid"; exit 1; }

echo "-- Always on top from Wine's own system menu, then Close from it: both stored"
[ "$(probe topmost)" = 0 ]
probe system-menu
xdotool key --clearmodifiers t
topmost() { [ "$(probe topmost)" = 1 ]; }
wait_for 30 topmost
probe system-menu
xdotool key --clearmodifiers c
wait_for 30 ended "$pid"
wait "$pid"
wine reg query "$KEY" | tr -d '\r' | grep -Eq '^ +alwaysOnTop +REG_DWORD +0x1$'
wine reg query "$KEY" | tr -d '\r' | grep -Eq '^ +resetTime +REG_SZ +900$'

echo "-- the display changed once a second throughout, never more than 2 s apart"
display_updates | awk 'NR > 1 { gap = $1 - last; if (gap > worst) worst = gap } { last = $1 }
    END { printf "%d updates, longest gap %.3f s\n", NR, worst; exit !(worst < 2) }'
echo "passed"

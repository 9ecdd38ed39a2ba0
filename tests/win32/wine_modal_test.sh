#!/usr/bin/env bash
# Timer.exe counts on through the loops Windows runs inside a call: an error box, and a drag on
# the title bar in the move loop that DefWindowProc runs itself (Wine's own frame, not the
# window manager's: Managed=N). The display is read from outside: Wine traces each call the
# program makes to SetWindowTextA, with its time.
# Usage: wine_modal_test.sh PATH_TO_TIMER_EXE WINE_PREFIX
# The registry key comes from the environment (TIMER_VENDOR, TIMER_PRODUCT).
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/wine_values.sh"
source "$(dirname "$0")/wine_display.sh"
TIMER=$1
use_wine_prefix "$2"
trap 'put_back_wine_values; end_session' EXIT
KEY="HKCU\\SOFTWARE\\$TIMER_VENDOR\\$TIMER_PRODUCT"
start_x
start_wine_on_test_display
# A first run: the display is read in the first format, whose captions are plain numbers,
# and the editor first opens with 0.
wine reg delete "$KEY" /f >/dev/null 2>&1 || true
set_wine_value 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
set_wine_value 'HKCU\Software\Wine\Debug' RelayInclude REG_SZ user32.SetWindowTextA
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
kill "$pid"
wait "$pid" || true

echo "-- the display changed once a second throughout, never more than 2 s apart"
display_updates | awk 'NR > 1 { gap = $1 - last; if (gap > worst) worst = gap } { last = $1 }
    END { printf "%d updates, longest gap %.3f s\n", NR, worst; exit !(worst < 2) }'
echo "passed"

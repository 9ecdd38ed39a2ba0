#!/usr/bin/env bash
# Timer.exe in a real window under Wine, Xvfb and openbox, driven with xdotool; its settings
# read back from Wine's registry. Usage: wine_window_test.sh PATH_TO_TIMER_EXE WINE_PREFIX
# The registry key comes from the environment (TIMER_VENDOR, TIMER_PRODUCT).
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/wine_display.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
use_wine_prefix "$2"
KEY="HKCU\\$(settings_key)"
start_x
start_wine_on_test_display
wine reg delete "$KEY" /f >/dev/null 2>&1 || true

lime_on_black() { # window
    local colours
    colours=$(region_colours $(client_geometry "$1"))
    grep -q '#00FF00' <<<"$colours" && grep -q '#000000' <<<"$colours"
}
no_lime() { ! region_colours $(client_geometry "$1") | grep -q '#00FF00'; }
red_or_maroon() { region_colours $(client_geometry "$1") | grep -q '#FF0000\|#800000'; }
ended() { ! kill -0 "$1" 2>/dev/null; }
# A window named like the program's, other than the one given.
other_timer_window() { # window
    xdotool search --onlyvisible --name '^Timer$' 2>/dev/null | grep -vx "$1" | head -1
}
has_other_timer_window() { [ -n "$(other_timer_window "$1")" ]; }

echo "-- a first run maps the window with lime digits on black"
wine "$TIMER" 2>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
[ -n "$wid" ]
xdotool windowactivate --sync "$wid"
wait_for 30 lime_on_black "$wid"

echo "-- t alone, with the focus on Start, clicks Set: the editor lies over the display"
xdotool key --clearmodifiers t
wait_for 10 no_lime "$wid"
echo "-- of 'x1 2' typed the filter lets 12 through; Return applies it"
xdotool key --clearmodifiers ctrl+t
xdotool type --delay 30 'x1 2'
xdotool key --clearmodifiers Return
wait_for 10 lime_on_black "$wid"

echo "-- Start counts down into the last ten seconds: the panel turns red or maroon"
xdotool key --clearmodifiers ctrl+s
wait_for 30 red_or_maroon "$wid"

echo "-- Alt+F4 closes it, and the values a run saves are in the registry with their types"
xdotool key --clearmodifiers alt+F4
wait_for 30 ended "$pid"
wait "$pid"
wine reg query "$KEY" | tr -d '\r' >"$SCRATCH/values"
cat "$SCRATCH/values"
while read -r name type _; do
    grep -Eq "^ +$name +$(registry_type "$type") +" "$SCRATCH/values"
done < <(saved_settings)
[ "$(grep -c 'REG_' "$SCRATCH/values")" -eq "$(saved_settings | wc -l)" ]
grep -Eq '^ +resetTime +REG_SZ +12$' "$SCRATCH/values"
grep -Eq '^ +itemIndex +REG_DWORD +0x0$' "$SCRATCH/values"
grep -Eq '^ +alwaysOnTop +REG_DWORD +0x0$' "$SCRATCH/values"

echo "-- an integer stored as a string: an error box names it, then the window opens"
wine reg add "$KEY" /v itemIndex /t REG_SZ /d 2 /f >/dev/null
# Wine's message box traces its text; the box is captioned with the application title.
WINEDEBUG=-all,+msgbox wine "$TIMER" 2>"$SCRATCH/box.log" &
pid=$!
box=$(find_timer_window)
[ -n "$box" ]
wait_for 30 grep -q "Invalid data type for 'itemIndex'\.\"" "$SCRATCH/box.log"
xdotool windowactivate --sync "$box"
xdotool key --clearmodifiers Return
wait_for 30 has_other_timer_window "$box"
wid=$(other_timer_window "$box")
xdotool windowactivate --sync "$wid"
wait_for 30 lime_on_black "$wid"
xdotool key --clearmodifiers alt+F4
wait_for 30 ended "$pid"
wait "$pid"

echo "-- the session ends (a log-off) with 77 just typed: the program ends and saves it"
wine "$TIMER" 2>>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
[ -n "$wid" ]
xdotool windowactivate --sync "$wid"
wait_for 30 lime_on_black "$wid"
xdotool key --clearmodifiers ctrl+t
wait_for 10 no_lime "$wid"
xdotool type --delay 30 '77'
xdotool key --clearmodifiers Return
wait_for 10 lime_on_black "$wid"
wine wineboot --end-session
wait_for 30 ended "$pid"
wine reg query "$KEY" /v resetTime | tr -d '\r' | grep -Eq '^ +resetTime +REG_SZ +77$'
echo "passed"

#!/usr/bin/env bash
# What Timer.exe tells the desktop under Wine, Xvfb and openbox: the count's progress on the
# task-bar button, sleep held off, and the system menu's Always on top, stored for the next run.
# Wine's shell sends no TaskbarButtonCreated and its task-bar list does nothing: a probe sends
# the message as the shell would, and a stand-in of the list (explorerframe.dll, put into the
# prefix for this test only and taken out when it ends) logs each call with its arguments.
# SetThreadExecutionState is read from Wine's relay trace.
# Usage: wine_desktop_test.sh PATH_TO_TIMER_EXE PATH_TO_STAND_IN_DLL PATH_TO_PROBE WINE_PREFIX
# The registry key comes from the environment (TIMER_VENDOR, TIMER_PRODUCT).
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/wine_values.sh"
source "$(dirname "$0")/wine_display.sh"
TIMER=$1
STAND_IN=$2
PROBE=$3
use_wine_prefix "$4"
KEY="HKCU\\SOFTWARE\\$TIMER_VENDOR\\$TIMER_PRODUCT"
SYSTEM32=$WINEPREFIX/drive_c/windows/system32
WINES_LIST=$SCRATCH/explorerframe.dll.wine

# Renamed, not copied over: a program that still maps the file keeps what it mapped.
put_back_wines_list() {
    if [ -e "$WINES_LIST" ]; then
        mv -f "$WINES_LIST" "$SYSTEM32/explorerframe.dll"
    fi
}
trap 'put_back_wines_list; put_back_wine_values; end_session' EXIT
start_x
start_wine_on_test_display
wine reg delete "$KEY" /f >/dev/null 2>&1 || true
set_wine_value 'HKCU\Software\Wine\Debug' RelayInclude REG_SZ \
    'kernel32.SetThreadExecutionState;user32.SetWindowTextA'
cp -p "$SYSTEM32/explorerframe.dll" "$WINES_LIST"
cp "$STAND_IN" "$SYSTEM32/explorerframe.dll.new"
mv -f "$SYSTEM32/explorerframe.dll.new" "$SYSTEM32/explorerframe.dll"

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
CALLS=$SCRATCH/taskbar.log
MODE=$SCRATCH/taskbar.mode
: >"$CALLS"
echo ok >"$MODE"
# The timer with the stand-in in place of Wine's list; its trace on stderr.
run_timer() { # log
    TASKBAR_STAND_IN_LOG=$(windows_path "$CALLS") TASKBAR_STAND_IN_MODE=$(windows_path "$MODE") \
        WINEDLLOVERRIDES="$WINEDLLOVERRIDES;explorerframe=n" \
        WINEDEBUG=-all,+timestamp,+relay,+msgbox wine "$TIMER" 2>"$1" &
    pid=$!
    wid=$(find_timer_window)
    [ -n "$wid" ]
    activate_window "$wid"
}
probe() { wine "$PROBE" "$@" | tr -d '\r'; }
ended() { ! kill -0 "$1" 2>/dev/null; }
# The display showed this caption (the first format's are plain numbers).
displayed() { tr -d '\r' <"$1" | grep -q "Call user32\.SetWindowTextA([0-9a-f]*,[0-9a-f]* \"$2\")"; }
close_timer() {
    xdotool key --clearmodifiers alt+F4
    wait_for 30 ended "$pid"
    wait "$pid"
}
enter_and_start() { # duration
    xdotool key --clearmodifiers ctrl+t
    xdotool type --delay 30 "$1"
    xdotool key --clearmodifiers Return ctrl+s
}
# The flags of each SetThreadExecutionState call, in order.
execution_states() { tr -d '\r' <"$1" | sed -n 's/.*Call KERNEL32\.SetThreadExecutionState(\([0-9a-f]*\)).*/\1/Ip'; }
states_are() { [ "$(execution_states "$1" | tr '\n' ' ')" = "$2" ]; } # log "flags... "
calls_match() { grep -Eq "$1" "$CALLS"; }
count_of() { grep -Ec "$1" "$CALLS" || true; }
at_least() { [ "$(count_of "$1")" -ge "$2" ]; } # pattern count
# The highest count done shown of the given total, 0 before any.
most_done() { # total
    local most
    most=$(sed -n "s/^SetProgressValue [^ ]* \([0-9]*\) $1\$/\1/p" "$CALLS" | sort -n | tail -1)
    echo "${most:-0}"
}
done_beyond() { [ "$(most_done "$1")" -gt "$2" ]; } # total done

echo "-- counting: sleep held off; nothing of the task-bar list loaded before the button exists"
run_timer "$SCRATCH/count.log"
enter_and_start 9
wait_for 30 states_are "$SCRATCH/count.log" "80000001 "
[ ! -s "$CALLS" ]

echo "-- the shell says the button exists: the count so far, in the normal state"
probe button-created
wait_for 30 calls_match '^SetProgressState [^ ]* 0x2$'
calls_match '^HrInit$'
wait_for 30 done_beyond 9 1

echo "-- Pause: the paused state with the value kept, and sleep let go"
xdotool key --clearmodifiers ctrl+p
wait_for 30 calls_match '^SetProgressState [^ ]* 0x8$'
wait_for 30 states_are "$SCRATCH/count.log" "80000001 80000000 "
paused=$(grep -B1 '^SetProgressState [^ ]* 0x8$' "$CALLS" | head -1)
[[ $paused =~ ^SetProgressValue\ [^\ ]*\ [1-8]\ 9$ ]]

echo "-- the button made again (Explorer restarted): a new list shows the paused count at once"
probe button-created
wait_for 30 at_least '^HrInit$' 2
wait_for 30 at_least '^SetProgressState [^ ]* 0x8$' 2
[ "$(grep -A2 '^HrInit$' "$CALLS" | tail -2 | head -1)" = "$paused" ]

echo "-- Start, on to zero: the ringing shows full, in the error state"
xdotool key --clearmodifiers ctrl+s
wait_for 30 calls_match '^SetProgressState [^ ]* 0x4$'
[ "$(grep -B1 '^SetProgressState [^ ]* 0x4$' "$CALLS" | head -1 | cut -d' ' -f3-)" = "9 9" ]

echo "-- Pause at zero: no progress, sleep let go; the display was never kept on"
xdotool key --clearmodifiers ctrl+p
wait_for 30 calls_match '^SetProgressState [^ ]* 0x0$'
wait_for 30 states_are "$SCRATCH/count.log" "80000001 80000000 80000001 80000000 "
close_timer
! grep -q 'trace:msgbox' "$SCRATCH/count.log"


echo "-- a hung shell: the count goes on, and Pause; the button shows the latest once it answers"
: >"$CALLS"
run_timer "$SCRATCH/hung.log"
enter_and_start 30
probe button-created
wait_for 30 calls_match '^SetProgressState [^ ]* 0x2$'
echo hang >"$MODE"
wait_for 30 calls_match '^hung$'
wait_for 30 displayed "$SCRATCH/hung.log" 25
xdotool key --clearmodifiers ctrl+p
wait_for 30 states_are "$SCRATCH/hung.log" "80000001 80000000 "
echo ok >"$MODE"
wait_for 30 calls_match '^SetProgressState [^ ]* 0x8$'
# The call that hung, then the latest progress: not every second missed meanwhile.
[ "$(sed -n '/^hung$/,$p' "$CALLS" | grep -c '^SetProgressValue')" -le 2 ]
paused=$(grep -B1 '^SetProgressState [^ ]* 0x8$' "$CALLS" | head -1 | cut -d' ' -f3)
[ "$paused" -ge 5 ]

echo "-- closed while the shell hangs: the program ends, its settings saved"
echo hang >"$MODE"
xdotool key --clearmodifiers ctrl+s
wait_for 30 at_least '^hung$' 2
close_timer
wine reg query "$KEY" /v resetTime | tr -d '\r' | grep -Eq '^ +resetTime +REG_SZ +30$'
! grep -q 'trace:msgbox' "$SCRATCH/hung.log"

echo "-- no task-bar list (a system without the shell): the count goes on, silently"
: >"$CALLS"
echo refuse >"$MODE"
run_timer "$SCRATCH/refused.log"
enter_and_start 30
probe button-created
wait_for 30 calls_match '^refused$'
wait_for 30 displayed "$SCRATCH/refused.log" 28
! calls_match '^HrInit$'

echo "-- the next button message finds the list: it shows the count as it has gone on"
echo ok >"$MODE"
probe button-created
wait_for 30 calls_match '^HrInit$'
[ "$(grep -A1 '^HrInit$' "$CALLS" | tail -1 | cut -d' ' -f3)" -ge 2 ]

echo "-- every progress call failing: the count goes on, silently"
echo fail >"$MODE"
failing_from=$(most_done 30)
wait_for 30 done_beyond 30 $((failing_from + 2))
close_timer
! grep -q 'trace:msgbox' "$SCRATCH/refused.log"

topmost_is() { [ "$(probe topmost)" = "$1" ]; }
above_others() { xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
toggle_always_on_top() {
    probe system-menu
    xdotool key --clearmodifiers t
}

echo "-- Always on top in the system menu (t, its access letter): topmost, above the others"
run_timer "$SCRATCH/menu.log"
wait_for 30 topmost_is 0
toggle_always_on_top
wait_for 30 topmost_is 1
wait_for 30 above_others

echo "-- cleared by another program: the item sets it again, from the state it finds"
probe set-topmost 0
wait_for 30 topmost_is 0
toggle_always_on_top
wait_for 30 topmost_is 1

echo "-- closed: stored as 1; the next run is topmost from the start"
close_timer
wine reg query "$KEY" /v alwaysOnTop | tr -d '\r' | grep -Eq '^ +alwaysOnTop +REG_DWORD +0x1$'
run_timer "$SCRATCH/again.log"
wait_for 30 topmost_is 1
wait_for 30 above_others

echo "-- cleared in the menu and closed: stored as 0"
toggle_always_on_top
wait_for 30 topmost_is 0
close_timer
wine reg query "$KEY" /v alwaysOnTop | tr -d '\r' | grep -Eq '^ +alwaysOnTop +REG_DWORD +0x0$'
echo "passed"

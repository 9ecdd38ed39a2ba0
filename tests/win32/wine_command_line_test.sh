#!/usr/bin/env bash
# Timer.exe's answers to its arguments under Wine: the status, the line on the standard stream
# it was given, on the console of the program that started it when it was given none, or in
# a box when there is no console either (the error box for a bad argument, a box of its own for
# the help); the registry left as it was. Then
# "Timer.exe 12" counts down into the last ten seconds and saves 12 at close.
# Usage: wine_command_line_test.sh PATH_TO_TIMER_EXE PATH_TO_STARTER_EXE WINE_PREFIX
# The registry key and the version come from the environment (TIMER_VENDOR, TIMER_PRODUCT,
# TIMER_VERSION).
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/wine_display.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
START=$2
use_wine_prefix "$3"
KEY="HKCU\\$(settings_key)"
start_x
start_wine_on_test_display
# The last run kept 2m30s in the mm:ss format, and its bounds.
store_wine_settings resetTime=2m30s itemIndex=2 formLeft=191 formTop=114 formWidth=232 \
    formHeight=167
values() { wine reg query "$KEY" | tr -d '\r'; }
values >"$SCRATCH/values.before"
registry_untouched() { values | diff "$SCRATCH/values.before" - >/dev/null; }
ended() { ! kill -0 "$1" 2>/dev/null; }

tail="give one duration, such as 150, 2:30, 1:02:03, 1h30m, 90s or 2m30 (Timer.exe /? tells more)."
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
# A box closed through the window manager, as its close button does (it needs no focus): the
# program ends with the status and leaves the registry as it was.
closes_with() { # box pid status name
    local status=0
    wmctrl -i -c "$1"
    wait_for 30 ended "$2"
    wait "$2" || status=$?
    [ "$status" = "$3" ] || fail "$4: status $status"
    registry_untouched || fail "$4: the registry changed"
}
row() { # name status stdout-line stderr-line arguments...
    local name=$1 status=$2 out=$3 err=$4 got=0
    shift 4
    wine "$TIMER" "$@" >"$SCRATCH/out" 2>"$SCRATCH/err" || got=$?
    local got_out got_err
    got_out=$(head -1 "$SCRATCH/out" | tr -d '\r')
    got_err=$(head -1 "$SCRATCH/err" | tr -d '\r')
    if [ "$got" != "$status" ] || [ "$got_out" != "$out" ] || [ "$got_err" != "$err" ]; then
        fail "$name: status $got, stdout \"$got_out\", stderr \"$got_err\""
    fi
    registry_untouched || fail "$name: the registry changed"
}

echo "-- given standard streams: status, first line on stdout and on stderr, registry untouched"
row "help" 0 "Usage: Timer.exe [DURATION]" "" --help
row "help the Windows way" 0 "Usage: Timer.exe [DURATION]" "" /?
row "help as /h" 0 "Usage: Timer.exe [DURATION]" "" /h
row "help as /help, in any case" 0 "Usage: Timer.exe [DURATION]" "" /Help
row "version" 0 "$TIMER_PRODUCT $TIMER_VERSION" "" --version
row "version the Windows way" 0 "$TIMER_PRODUCT $TIMER_VERSION" "" /version
row "an unknown Windows option" 2 "" "Timer: unknown option '/x'; $tail" /x
row "a duration the editor would not take" 2 "" "Timer: '1.5h' is not a duration; $tail" 1.5h
row "an unknown option" 2 "" "Timer: unknown option '--bogus'; $tail" --bogus
row "two durations" 2 "" "Timer: '10' is a second duration; $tail" 5 10

echo "-- no standard streams, started from a console: the line is on that console"
# script gives the starter a terminal, which Wine makes its console.
status=0
timeout 60 script -qec "wine '$START' --console '$(winepath -w "$TIMER")' 1.5h" /dev/null </dev/null \
    >"$SCRATCH/console" || status=$?
# The console's control sequences and line ends out, its rows joined.
sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$SCRATCH/console" | tr -d '\r\n' >"$SCRATCH/console.text"
[ "$status" = 2 ] || fail "console: status $status"
grep -qF "Timer: '1.5h' is not a duration; $tail" "$SCRATCH/console.text" ||
    fail "console: $(cat "$SCRATCH/console.text")"
registry_untouched || fail "console: the registry changed"

echo "-- no standard streams and no console: the error box tells it"
# Wine's message box traces its text.
WINEDEBUG=-all,err+all,+msgbox wine "$START" --no-console "$(winepath -w "$TIMER")" 1.5h \
    2>"$SCRATCH/box.log" &
pid=$!
wait_for 30 grep -qsF "Timer: '1.5h' is not a duration; $tail" "$SCRATCH/box.log" ||
    { cat "$SCRATCH/box.log"; exit 1; }
box=$(find_timer_window)
closes_with "$box" "$pid" 2 box

echo "-- the help with no standard streams and no console: in its own box, closed with status 0"
# The box keeps the help's layout (Win32PlatformTest reads it); here it opens and closes.
wine "$START" --no-console "$(winepath -w "$TIMER")" --help 2>/dev/null &
pid=$!
box=$(find_timer_window)
[ -n "$box" ] || fail "help box: no box"
closes_with "$box" "$pid" 0 "help box"
[ "$failures" -eq 0 ] || exit 1

echo "-- Timer.exe 12: the window maps counting, into the last ten seconds within seconds"
wine "$TIMER" 12 2>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
[ -n "$wid" ]
wait_for 30 panel_is_not "$wid" none
wait_for 30 panel_is_not "$wid" "$(panel_colour "$wid")"

echo "-- closed, it saves 12 and the format it was started with"
wmctrl -i -c "$wid"
wait_for 30 ended "$pid"
wait "$pid"
values >"$SCRATCH/values"
grep -Eq '^ +resetTime +REG_SZ +12$' "$SCRATCH/values"
grep -Eq '^ +itemIndex +REG_DWORD +0x2$' "$SCRATCH/values"
echo "passed"

# shellcheck shell=bash
# Sourced by bench/run win32-requests once the windows and bench presets are built; it uses
# bench/run's median and STARTS. Under Wine most of a window's start-up is requests to the wine
# server, a process of its own whose time is in neither program's CPU figure: each request is
# a round trip, and their number, unlike the time to the first frame, hardly moves with the
# machine's load. Counted from the server's own log (wineserver -d2), from each program's start
# until Wine first loads the COM library, which it does for both as the window is first shown
# and activated (for the input method), just before the first paint; and by request name for
# the last start of each, so that a change shows where it took or saved requests.
source tests/e2e/xsession.sh
source tests/win32/wine_display.sh

TIMER_EXE=$PWD/build/windows/win32/Timer.exe
FLOOR_EXE=$PWD/build/windows/bench/win32/win32_floor_window.exe
use_wine_prefix "$PWD/build/windows/bench-wineprefix"
mkdir -p "$WINEPREFIX"
start_x
wineserver -k 2>/dev/null || true
wineserver -w
LOG=$SCRATCH/wineserver.log
wineserver -f -d2 -p60 </dev/null >/dev/null 2>"$LOG" &
wait_for 30 test -s "$LOG"
wine cmd /c exit </dev/null >/dev/null 2>&1
use_wines_own_fonts
trap 'end_wine_server; end_session' EXIT
wine start /min notepad </dev/null >/dev/null 2>&1
wait_for 30 xdotool search --name 'Notepad$' >/dev/null

requests_of() { # first line of the log: the requests from there to the first COM library
    awk -v first="$1" 'NR < first { next } /ole32\.dll/ { exit }
        /^[0-9a-f]+: [a-z_]+\( / { print }' "$LOG"
}

count_once() { # exe name
    local first pid
    first=$(($(wc -l <"$LOG") + 1))
    wine "$1" </dev/null >/dev/null 2>&1 &
    pid=$!
    wait_for 30 awk -v first="$first" 'NR >= first && /ole32\.dll/ { found = 1; exit }
        END { exit !found }' "$LOG"
    requests_of "$first" | wc -l >>"$SCRATCH/$2.requests"
    requests_of "$first" | sed -E 's/^[0-9a-f]+: ([a-z_]+)\(.*/\1/' | sort | uniq -c \
        >"$SCRATCH/$2.names"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    wait_for 30 sh -c "! xdotool search --onlyvisible --name '^Timer\$' >/dev/null"
}

# Closed as a user closes it, the timer saves its settings: the counted starts read them, as
# the starts of the time benchmark (after its first) and a user's (after the first run) do.
start_and_close() { # exe
    local pid window
    wine "$1" </dev/null >/dev/null 2>&1 &
    pid=$!
    window=$(find_timer_window)
    wmctrl -ic "$window"
    wait "$pid" || true
}

echo "== Wine server requests to the first showing: Timer.exe against a bare Win32 window," \
    "median of $STARTS, with the settings a closed run saved"
start_and_close "$TIMER_EXE"
count_once "$TIMER_EXE" warm-up
count_once "$FLOOR_EXE" warm-up
for ((run = 1; run <= STARTS; run++)); do
    count_once "$TIMER_EXE" timer
    count_once "$FLOOR_EXE" floor
done
awk -v t="$(median <"$SCRATCH/timer.requests")" -v f="$(median <"$SCRATCH/floor.requests")" \
    'BEGIN { printf "Timer.exe %d, bare window %d, ratio %.3f\n", t, f, t / f }'
echo "requests the timer makes more (+) or fewer (-) than the bare window, by name:"
join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 <(sort -k 2 "$SCRATCH/timer.names") \
    <(sort -k 2 "$SCRATCH/floor.names") |
    awk '$2 != $3 { printf "%+5d %s\n", $2 - $3, $1 }' | sort -rn

# shellcheck shell=bash
# Sourced by bench/run win32-startup once the windows and bench presets are built; it uses
# bench/run's median, paired_ratio and STARTS (the starts of each program). Timer.exe's
# start-up under Wine against the bare Win32 window, on a private Xvfb and openbox as the Wine
# tests run. Both are started by xprobe, which watches them from outside the same way as the
# Qt programs: from fork/exec of wine to the first frame with the display's colours on the X
# screen. Wine keeps the process's id through its loader and sets it on the window
# (_NET_WM_PID), so the probe finds the window as it finds a Linux one.
source tests/e2e/xsession.sh
source tests/win32/wine_display.sh

WINE=$(command -v wine)
TIMER_EXE=$PWD/build/windows/win32/Timer.exe
FLOOR_EXE=$PWD/build/windows/bench/win32/win32_floor_window.exe
PROBE=$PWD/build/bench/bench/xprobe
# A prefix of the benchmark's own: the tests' prefix keeps whatever values they left.
use_wine_prefix "$PWD/build/windows/bench-wineprefix"
mkdir -p "$WINEPREFIX"

start_x
# One wine server for the whole run, whose desktop has this display (a new prefix is made
# here); it stays between the starts, so each start measures the program, not the server's.
start_wine_on_test_display
trap 'end_wine_server; end_session' EXIT
# Wine's desktop process ends a second after the last program on it, and the next program
# would start it again: a minimised Notepad keeps it, as Explorer keeps the desktop on Windows.
wine start /min notepad </dev/null >/dev/null 2>&1
wait_for 30 xdotool search --name 'Notepad$' >/dev/null

# The programs are the probe's children, so an ended one stays a zombie until init reaps it.
ended() { # pid
    local state
    state=$(ps -o stat= -p "$1") || return 0
    [[ $state == Z* ]]
}

# CPU time of all the process's threads so far, in ms.
cpu_ms() { # pid
    cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.1f\n", ns / 1e6 }'
}

# Adds the ms from exec to the first painted frame, and the process's CPU time by then, to the
# exe's figures; then closes the window as a user would (the window manager's close, so the
# timer saves its settings) and waits for the end.
start_once() { # exe name
    local ms child window
    read -r ms child < <("$PROBE" startup "$WINE" "$1")
    echo "$ms" >>"$SCRATCH/$2.ms"
    cpu_ms "$child" >>"$SCRATCH/$2.cpu"
    window=$(xdotool search --pid "$child" --onlyvisible | head -1)
    wmctrl -ic "$window"
    wait_for 30 ended "$child"
}

# A program that starts and ends at once, without a window: Wine's own process start and end.
wine_alone_ms() {
    local start=$EPOCHREALTIME
    wine cmd /c exit </dev/null >/dev/null
    awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }' \
        >>"$SCRATCH/wine.ms"
}

spread() { # file: "median (min to max)"
    printf '%7.1f ms (%.1f to %.1f)' "$(median <"$1")" "$(sort -n "$1" | head -1)" \
        "$(sort -n "$1" | tail -1)"
}

echo "== Start-up under Wine: Timer.exe against a bare Win32 window, median of $STARTS, interleaved"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
# Not counted: the first start of each reads the files from disk, and in a new prefix the
# timer's finds no settings.
start_once "$TIMER_EXE" warm-up
start_once "$FLOOR_EXE" warm-up
for ((run = 1; run <= STARTS; run++)); do
    # The order turns each run, so neither program always comes right after the other.
    if ((run % 2)); then
        start_once "$TIMER_EXE" timer
        start_once "$FLOOR_EXE" floor
    else
        start_once "$FLOOR_EXE" floor
        start_once "$TIMER_EXE" timer
    fi
    wine_alone_ms
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "exec to first frame:  Timer.exe $(spread "$SCRATCH/timer.ms"), bare window $(spread "$SCRATCH/floor.ms")"
echo "CPU by first frame:   Timer.exe $(spread "$SCRATCH/timer.cpu"), bare window $(spread "$SCRATCH/floor.cpu")"
echo "wine cmd /c exit:     $(spread "$SCRATCH/wine.ms")"
awk -v t="$(median <"$SCRATCH/timer.ms")" -v f="$(median <"$SCRATCH/floor.ms")" \
    -v ct="$(median <"$SCRATCH/timer.cpu")" -v cf="$(median <"$SCRATCH/floor.cpu")" \
    'BEGIN { printf "ratio of the medians: first frame %.3f, CPU %.3f\n", t / f, ct / cf }'
printf 'ratio start by start, median: first frame %.3f, CPU %.3f\n' \
    "$(paired_ratio "$SCRATCH/timer.ms" "$SCRATCH/floor.ms")" \
    "$(paired_ratio "$SCRATCH/timer.cpu" "$SCRATCH/floor.cpu")"

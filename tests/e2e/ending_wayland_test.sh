#!/usr/bin/env bash
# The Wayland compositor goes away under the real program (Qt then ends it with _exit,
# running no exit handlers): what its window held is saved all the same.
# Usage: ending_wayland_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
use_private_settings
weston --backend=headless-backend.so --use-pixman --width=1280 --height=800 \
    --socket=timer-test >"$SCRATCH/weston.log" 2>&1 &
weston_pid=$!
x_pids+=("$weston_pid")
wait_for 10 test -S "$XDG_RUNTIME_DIR/timer-test"

settings=$(settings_file_path)
# A format row that does not exist is saved as -1: the file changes only if it is saved.
store_settings_file resetTime=75 itemIndex=9 formLeft=191 formTop=114 formWidth=232 \
    formHeight=167

echo "-- the compositor goes away while the window is shown"
env -u DISPLAY WAYLAND_DISPLAY=timer-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    "$TIMER" 2>"$SCRATCH/timer.log" &
pid=$!
drawn() { grep -q 'wl_surface@[0-9]*\.attach' "$SCRATCH/timer.log"; }
wait_for 20 drawn
kill "$weston_pid"
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_for 10 ended
status=0
wait "$pid" || status=$?
grep -q 'The Wayland connection broke' "$SCRATCH/timer.log"
[ "$status" -eq 1 ] || { echo "exit status $status" >&2; exit 1; }
for value in resetTime=75 itemIndex=-1; do
    line=$(settings_line "$value")
    grep -qxF "$line" "$settings" || { echo "not saved: $line" >&2; cat "$settings" >&2; exit 1; }
done
grep -q '^"formLeft"=dword:' "$settings"
echo "wayland ending test passed"

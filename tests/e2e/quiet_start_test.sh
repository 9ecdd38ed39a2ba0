#!/usr/bin/env bash
# The real program starts and ends without a word on the terminal: in a desktop session,
# and in a root shell, where XDG_RUNTIME_DIR is not set. A runtime folder that is really
# wrong is still reported.
# Usage: quiet_start_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x
# Qt's own fallback runtime folder goes below TMPDIR: keep it in the scratch folder.
export XDG_CONFIG_HOME=$SCRATCH/config TMPDIR=$SCRATCH/tmp CANBERRA_DRIVER=null
mkdir -p "$TMPDIR" "$SCRATCH/runtime" && chmod 700 "$SCRATCH/runtime"

start_and_close() { # stderr log, then the environment to start in
    local log=$1
    shift
    env "$@" "$TIMER" 2>"$log" &
    local pid=$!
    local wid
    wid=$(find_timer_window)
    xdotool windowactivate --sync "$wid"
    xdotool key --clearmodifiers alt+F4
    wait "$pid"
}

quiet() { # log
    [ ! -s "$1" ] || { echo "the timer printed:"; cat "$1"; exit 1; }
}

echo "-- in a desktop session"
start_and_close "$SCRATCH/session.log" XDG_RUNTIME_DIR="$SCRATCH/runtime"
quiet "$SCRATCH/session.log"

echo "-- in a root shell, with no XDG_RUNTIME_DIR"
start_and_close "$SCRATCH/root-shell.log" -u XDG_RUNTIME_DIR
quiet "$SCRATCH/root-shell.log"

echo "-- a runtime folder that others may read is still reported"
mkdir -p "$SCRATCH/open" && chmod 755 "$SCRATCH/open"
start_and_close "$SCRATCH/open.log" XDG_RUNTIME_DIR="$SCRATCH/open"
grep -q 'wrong permissions on runtime directory' "$SCRATCH/open.log"
echo "quiet start test passed"

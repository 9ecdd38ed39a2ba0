#!/usr/bin/env bash
# The alarm reaches the speakers: the real program plays through a PulseAudio server of
# this test's own into a null sink, whose monitor is recorded and measured with sox.
# Usage: sound_test.sh PATH_TO_TIMER
source "$(dirname "$0")/xsession.sh"
TIMER=$1
start_x

export HOME=$SCRATCH/home XDG_RUNTIME_DIR=$SCRATCH/runtime XDG_CONFIG_HOME=$SCRATCH/config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
start_sound_server

# Runs the timer on a count of COUNT seconds, Start, then Pause after PAUSE seconds;
# sets onsets (seconds after Start where a sound begins) and pause_at.
measure() { # COUNT PAUSE
    "$TIMER" 2>>"$SCRATCH/timer.log" &
    local timer=$!
    local wid
    wid=$(find_timer_window)
    xdotool windowactivate --sync "$wid"
    xdotool key --clearmodifiers ctrl+t
    xdotool type --delay 20 "$1"
    xdotool key --clearmodifiers Return
    rm -f "$SCRATCH/rec.wav"
    parec -d testsink.monitor --latency-msec=20 --rate=44100 --channels=1 --file-format=wav \
        "$SCRATCH/rec.wav" &
    local recorder=$!
    wait_for 5 sh -c "[ \$(stat -c %s '$SCRATCH/rec.wav' 2>/dev/null || echo 0) -gt 8000 ]"
    # Where the Start key falls in the recording: what has been written by then (16-bit mono).
    local start_offset started paused
    start_offset=$(awk -v bytes="$(stat -c %s "$SCRATCH/rec.wav")" 'BEGIN { print (bytes - 44) / 88200 }')
    started=$(date +%s.%N)
    xdotool key --clearmodifiers ctrl+s
    sleep "$2"
    xdotool key --clearmodifiers ctrl+p
    paused=$(date +%s.%N)
    sleep 2
    kill "$recorder" "$timer"
    wait "$recorder" "$timer" 2>/dev/null || true
    # The loudest sample of each 50 ms slice; a slice above 0.02 is sound.
    onsets=$(sox "$SCRATCH/rec.wav" -t dat - | awk -v offset="$start_offset" '
        NR > 2 { s = int($1 / 0.05); a = $2 < 0 ? -$2 : $2; if (a > peak[s]) peak[s] = a; last = s }
        END {
            for (i = 0; i <= last; i++) {
                loud = peak[i] > 0.02
                if (loud && !before) printf "%.2f ", i * 0.05 - offset
                before = loud
            }
        }')
    pause_at=$(awk -v a="$paused" -v b="$started" 'BEGIN { print a - b }')
    echo "sounds began at (s after Start): ${onsets:-none}; paused at $pause_at"
}

# A beep each second from one second after zero on (the first at ZERO + 1), none after Pause.
expect_beeps() { # ZERO
    awk -v zero="$1" -v pause="$pause_at" -v list="$onsets" 'BEGIN {
        n = split(list, at, " ")
        if (n < 3) { print "expected a beep each second after zero"; exit 1 }
        if (at[1] < zero + 0.7 || at[1] > zero + 1.4) { print "first beep at " at[1]; exit 1 }
        for (i = 2; i <= n; i++) {
            gap = at[i] - at[i - 1]
            if (gap < 0.85 || gap > 1.15) { print "beeps " gap " s apart"; exit 1 }
        }
        if (at[n] > pause + 0.1) { print "a sound after Pause, at " at[n]; exit 1 }
    }'
}

echo "-- the desktop's bell, once a second from zero on, silent after Pause"
measure 2 6.5
expect_beeps 2

echo "-- without a bell in the sound theme, the timer's own beep"
XDG_DATA_DIRS=$SCRATCH/no-sound-theme measure 1 5.5
expect_beeps 1
echo "sound test passed"

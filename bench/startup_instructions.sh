# shellcheck shell=bash
# Sourced by bench/run instructions once the bench preset is built; it uses bench/run's median,
# TIMER, FLOOR, PROBE and STARTS. The instructions each program runs from exec to its first shown
# frame, counted by callgrind on a private Xvfb and openbox: unlike the time to the first frame,
# a count that hardly moves with the machine's load, so that a change of a few per cent in the
# work done before the first frame shows in one run. Time spent waiting (for the X server, the
# window manager or the disk) is not in it; the start-up benchmark is still the judge.
source tests/e2e/xsession.sh
start_x
use_private_settings

# Counted until the first frame shows the display, as the start-up benchmark sees it, then
# dumped and ended. Under callgrind the program keeps its process id, by which the probe finds
# its window.
count_once() { # name program [argument...]
    local name=$1 pid out
    shift
    out=$SCRATCH/$name.callgrind
    read -r _ pid < <("$PROBE" startup "$(command -v valgrind)" --tool=callgrind \
        --callgrind-out-file="$out" "$@" 2>/dev/null)
    callgrind_control --dump "$pid" >/dev/null 2>&1
    wait_for 30 test -s "$out.1"
    kill -KILL "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    callgrind_annotate "$out.1" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }' \
        >>"$SCRATCH/$name.instructions"
    rm -f "$out" "$out".*
}

echo "== Instructions from exec to the first frame (callgrind), median of $STARTS, interleaved"
for ((run = 1; run <= STARTS; run++)); do
    count_once timer "$TIMER"
    count_once floor_same_controls "$FLOOR" --same-controls
done
awk -v t="$(median <"$SCRATCH/timer.instructions")" \
    -v f="$(median <"$SCRATCH/floor_same_controls.instructions")" 'BEGIN {
    printf "timer %d, floor with the same controls %d, ratio %.3f\n", t, f, t / f }'

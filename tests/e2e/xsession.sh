# Sourced by the real-window tests: a private X server with a window manager and a session
# bus, all ended when the sourcing shell exits. Sets DISPLAY, DBUS_SESSION_BUS_ADDRESS,
# SCRATCH and helpers to drive the window.
set -euo pipefail

SCRATCH=$(mktemp -d)
SCREEN_SIZE=${SCREEN_SIZE:-1024x768}
x_pids=()

end_session() {
    local pid
    for pid in "${x_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$SCRATCH"
}
trap end_session EXIT

wait_for() { # seconds command...: retries the command until it succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "timed out waiting for: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}

start_x() {
    # -displayfd lets the server take the first free display itself, so tests and other
    # sessions running at the same time never race for one.
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp \
        >"$SCRATCH/xvfb.log" 2>&1 &
    x_pids+=($!)
    local display
    read -r -t 20 display <&"$display_fd"
    exec {display_fd}<&-
    export DISPLAY=":$display"
    # Deadlines are generous: on a loaded machine openbox has taken more than 10 s to start.
    wait_for 30 xdpyinfo >/dev/null 2>&1
    # openbox's own folders are the session's, not the user's nor another session's.
    XDG_CONFIG_HOME=$SCRATCH/openbox/config XDG_CACHE_HOME=$SCRATCH/openbox/cache \
        openbox --sm-disable >"$SCRATCH/openbox.log" 2>&1 &
    x_pids+=($!)
    wait_for 30 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
    start_session_bus
}

# The program under test talks to this bus, never to the user's own.
start_session_bus() {
    dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/../support/private-session-bus.conf" \
        --nofork --print-address=1 >"$SCRATCH/bus.address" 2>"$SCRATCH/bus.log" &
    x_pids+=($!)
    wait_for 10 test -s "$SCRATCH/bus.address"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$SCRATCH/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

# The window of the program under test, once it is mapped.
find_timer_window() {
    timeout 30 xdotool search --sync --onlyvisible --name '^Timer$' | head -1
}

# Colour counts of a region of the screen: "count: (r,g,b)" lines, most frequent first.
region_colours() { # x y w h
    import -window root "$SCRATCH/shot.png"
    convert "$SCRATCH/shot.png" -crop "$3x$4+$1+$2" +repage -format %c histogram:info:- |
        sort -rn
}

# The window's client area as "x y w h" in screen pixels.
client_geometry() { # window
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Sourced by the real-window tests: a private X server with a window manager and a session
# bus, all ended when the sourcing shell exits. Sets DISPLAY, DBUS_SESSION_BUS_ADDRESS,
# SCRATCH and helpers to drive the window. SCREEN_SIZE (1024x768), MONITORS (none,
# left-primary or right-primary: two monitors side by side) and WINDOW_MANAGER (openbox or
# none) shape the session.
set -euo pipefail

SCRATCH=$(mktemp -d)
# The program under test never reaches the machine's own system bus (logind).
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$SCRATCH/no-system-bus
SCREEN_SIZE=${SCREEN_SIZE:-1024x768}
MONITORS=${MONITORS:-none}
WINDOW_MANAGER=${WINDOW_MANAGER:-openbox}
x_pids=()
session_pids=()

# A process a test has stopped (kill -STOP) takes the signal only once it goes on.
stop_x() {
    local pid
    for pid in "${session_pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    session_pids=()
}

end_session() {
    local pid
    stop_x
    for pid in "${x_pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$SCRATCH"
}
trap end_session EXIT

# The program's settings and runtime folder in the session's scratch folder, and no sound: a
# test reads and writes nothing of the user's.
use_private_settings() {
    export XDG_CONFIG_HOME=$SCRATCH/config XDG_RUNTIME_DIR=$SCRATCH/runtime CANBERRA_DRIVER=null
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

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

# Two monitors of half the screen's width each (RandR 1.5 monitors, which Qt lists as two
# screens); the primary one holds the server's only output.
split_into_monitors() { # left-primary | right-primary
    local width height half
    width=${SCREEN_SIZE%x*}
    height=${SCREEN_SIZE#*x}
    half=$((width / 2))
    local left=screen right=none
    [ "$1" = right-primary ] && left=none right=screen
    xrandr --setmonitor L "$half/338x$height/211+0+0" "$left" >/dev/null
    xrandr --setmonitor R "$half/338x$height/211+$half+0" "$right" >/dev/null
    xrandr --output screen --primary
    wait_for 5 sh -c "xrandr --listmonitors | grep -q '^Monitors: 2'"
}

# A session may be stopped (stop_x) and another started in the same test.
start_x() {
    # -displayfd lets the server take the first free display itself, so tests and other
    # sessions running at the same time never race for one. -noreset keeps the monitors when
    # the last client leaves.
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -noreset -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp \
        >"$SCRATCH/xvfb.log" 2>&1 &
    x_pids+=($!)
    session_pids+=($!)
    local display
    read -r -t 20 display <&"$display_fd"
    exec {display_fd}<&-
    export DISPLAY=":$display"
    # Deadlines are generous: on a loaded machine openbox has taken more than 10 s to start.
    wait_for 30 xdpyinfo >/dev/null 2>&1
    if [ "$MONITORS" != none ]; then
        split_into_monitors "$MONITORS"
    fi
    if [ "$WINDOW_MANAGER" = openbox ]; then
        start_window_manager
    fi
    if [ -z "${session_bus_started:-}" ]; then
        start_session_bus
        session_bus_started=1
    fi
}

# openbox, also in a session started without it (its process is window_manager_pid). Its own
# folders are the session's, not the user's nor another session's.
start_window_manager() {
    XDG_CONFIG_HOME=$SCRATCH/openbox/config XDG_CACHE_HOME=$SCRATCH/openbox/cache \
        openbox --sm-disable >>"$SCRATCH/openbox.log" 2>&1 &
    window_manager_pid=$!
    x_pids+=($!)
    session_pids+=($!)
    wait_for 30 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
}

# The program under test talks to this bus, never to the user's own; it outlives stop_x. Its
# daemon is session_bus_pid.
start_session_bus() {
    dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/../support/private-session-bus.conf" \
        --nofork --print-address=1 >"$SCRATCH/bus.address" 2>"$SCRATCH/bus.log" &
    session_bus_pid=$!
    x_pids+=($!)
    wait_for 10 test -s "$SCRATCH/bus.address"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$SCRATCH/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

# The window activated, and seen active: keys sent while the window manager has not yet given
# it the focus would go to another window.
activate_window() { # window
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    wait_for 10 is_active_window "$1"
}
is_active_window() { # window: asked again while it is not
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    xdotool windowactivate "$1" 2>/dev/null || true
    return 1
}

# The window of the program under test, once it is mapped.
find_timer_window() {
    timeout 30 xdotool search --sync --onlyvisible --name '^Timer$' | head -1
}

# The program's sound goes to a PulseAudio server of the session's own, into a null sink that
# is the default, whose monitor (testsink.monitor) a test may record. HOME and XDG_RUNTIME_DIR
# must be the session's first.
start_sound_server() { # [option of the socket's module...]
    export PULSE_SERVER=unix:$SCRATCH/pulse.sock
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=stderr \
        -L "module-null-sink sink_name=testsink" \
        -L "module-native-protocol-unix socket=$SCRATCH/pulse.sock auth-anonymous=1${*:+ $*}" \
        2>>"$SCRATCH/pulse.log" &
    sound_server_pid=$!
    x_pids+=($!)
    wait_for 10 pactl info >/dev/null 2>&1
    pactl set-default-sink testsink
}

# What a region of the screen shows now, into a picture file.
region_shot() { # x y w h file
    import -window root "$SCRATCH/screen.png"
    convert "$SCRATCH/screen.png" -crop "$3x$4+$1+$2" +repage "$5"
}

# What the window's client area shows now.
window_shot() { # window file
    region_shot $(client_geometry "$1") "$2"
}

# The window's client area shows something else than the picture.
window_differs_from() { # window picture
    window_shot "$1" "$SCRATCH/now.png"
    ! compare -metric AE "$2" "$SCRATCH/now.png" null: 2>/dev/null
}

# Colour counts of a region of the screen: "count: (r,g,b)" lines, most frequent first.
region_colours() { # x y w h
    region_shot "$@" "$SCRATCH/region.png"
    convert "$SCRATCH/region.png" -format %c histogram:info:- | sort -rn
}

# The window's client area as "x y w h" in screen pixels.
client_geometry() { # window
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# The window's outer bounds, "left top width height" in device pixels: its client area with
# the frame the window manager has set on it (none without one).
outer_bounds() { # window
    local x y w h left=0 right=0 top=0 bottom=0
    read -r x y w h < <(client_geometry "$1")
    if xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; then
        read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | tr -d ',' |
            awk '{print $3, $4, $5, $6}')
    fi
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

placed_at() { [ "$(outer_bounds "$1")" = "$2" ]; }

# The display's panel in the last ten seconds: whichever of red and maroon covers more of the
# window's client area (the digits' smoothed edges hold a few pixels of both), else none.
panel_colour() { # window
    region_colours $(client_geometry "$1") | awk '/#FF0000/{r=$1+0} /#800000/{m=$1+0}
        END{print (r + m == 0) ? "none" : (r > m) ? "red" : "maroon"}'
}
panel_is_not() { [ "$(panel_colour "$1")" != "$2" ]; } # window colour

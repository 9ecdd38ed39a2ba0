#!/usr/bin/env bash
# The program started where it can reach no desktop: each row's environment names no display,
# or displays that cannot be opened. It must end with status 1 and one line naming them on
# stderr, never with Qt's abort.
# Usage: no_desktop_test.sh PATH_TO_TIMER
set -euo pipefail
TIMER=$1
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
mkdir -m 700 "$SCRATCH/runtime"
failures=0

row() { # name expected-line variable=value...
    local name=$1 expected=$2 status=0
    shift 2
    env -i PATH="$PATH" HOME="$SCRATCH" XDG_CONFIG_HOME="$SCRATCH/config" \
        XDG_RUNTIME_DIR="$SCRATCH/runtime" CANBERRA_DRIVER=null "$@" \
        "$TIMER" 2>"$SCRATCH/stderr" || status=$?
    if [ "$status" != 1 ] || [ "$(cat "$SCRATCH/stderr")" != "$expected" ]; then
        echo "FAILED: $name: status $status, stderr:"
        cat "$SCRATCH/stderr"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

# No X server answers on this display number: the -displayfd sessions of other tests take the
# lowest free numbers.
absent=:65535
lead="Timer needs a desktop:"
row "no display named" \
    "$lead no display was found (DISPLAY and WAYLAND_DISPLAY are not set)."
row "an X display that is not there" \
    "$lead the X display \"$absent\" (DISPLAY) could not be opened." DISPLAY=$absent
row "an empty DISPLAY" \
    "$lead the X display \"\" (DISPLAY) could not be opened." DISPLAY=
row "a DISPLAY that names no display" \
    "$lead the X display \"garbage\" (DISPLAY) could not be opened." DISPLAY=garbage
row "a Wayland display that is not there, and no X display" \
    "$lead neither the X display (DISPLAY is not set) nor the Wayland display \"absent-0\" (WAYLAND_DISPLAY) could be opened." \
    WAYLAND_DISPLAY=absent-0
row "neither an X nor a Wayland display there" \
    "$lead neither the X display \"$absent\" (DISPLAY) nor the Wayland display \"absent-0\" (WAYLAND_DISPLAY) could be opened." \
    DISPLAY=$absent WAYLAND_DISPLAY=absent-0
row "X11 asked for by QT_QPA_PLATFORM, its display not there" \
    "$lead the X display \"$absent\" (DISPLAY) could not be opened." \
    QT_QPA_PLATFORM=xcb DISPLAY=$absent
row "a Wayland session without WAYLAND_DISPLAY, no compositor on the default socket" \
    "$lead neither the X display \"\" (DISPLAY) nor the Wayland display \"wayland-0\" (WAYLAND_DISPLAY is not set) could be opened." \
    XDG_SESSION_TYPE=wayland DISPLAY=
[ "$failures" = 0 ] && echo "no-desktop test passed"

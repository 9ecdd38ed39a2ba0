#!/usr/bin/env bash
# The real program on Qt's platforms that make their screens up (offscreen, minimal), ended by
# SIGTERM once its window is drawn: the bounds it had on the made-up screen are not saved, the
# next real start opens where the last real one closed; the other values are saved as ever.
# Nothing here needs a display. Usage: virtual_screens_test.sh PATH_TO_TIMER
set -euo pipefail
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
mkdir -m 700 "$SCRATCH/runtime"
export XDG_CONFIG_HOME=$SCRATCH/config
settings=$(settings_file_path)
failures=0

# Qt says so in its painting log as it first draws the window into its backing store.
drawn() { grep -q 'Painting and flushing dirty top level' "$SCRATCH/stderr"; }

wait_for() { # seconds command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

row() { # name platform stored-bounds expected-bounds: "left top width height", or "none"
    local name=$1 platform=$2 status=0
    # shellcheck disable=SC2046 # one change a word
    store_settings_file resetTime=2m30s itemIndex=4 $(bound_changes "$3")
    # Emptied here, not by the program's redirection: that runs in the background, and the
    # wait below could meet the last row's drawing in it first.
    : >"$SCRATCH/stderr"
    env -i PATH="$PATH" HOME="$SCRATCH" XDG_CONFIG_HOME="$SCRATCH/config" \
        XDG_RUNTIME_DIR="$SCRATCH/runtime" CANBERRA_DRIVER=null QT_QPA_PLATFORM="$platform" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$SCRATCH/no-bus" \
        QT_LOGGING_RULES="qt.widgets.painting=true" "$TIMER" 2>"$SCRATCH/stderr" &
    local pid=$!
    if ! wait_for 30 drawn; then
        kill "$pid"
        wait "$pid" || true
        echo "FAILED: $name: the window was never drawn"
        failures=$((failures + 1))
        return
    fi
    kill -TERM "$pid"
    wait "$pid" || status=$?
    local expected
    # shellcheck disable=SC2046
    expected=$(settings_file_text resetTime=2m30s itemIndex=4 $(bound_changes "$4"))
    if [ "$status" != 0 ] || [ "$(cat "$settings")" != "$expected" ]; then
        echo "FAILED: $name: status $status, saved:"
        cat "$settings"
        failures=$((failures + 1))
    elif grep -q 'QFont::setPointSize' "$SCRATCH/stderr"; then
        echo "FAILED: $name: $(grep 'QFont::setPointSize' "$SCRATCH/stderr" | head -1)"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

# The settings' changes for bounds "left top width height", or for "none" stored (nor the
# values after them, so that the save appends all in its order); "design"
# leaves the builder's own, which are the design's.
bound_changes() { # bounds
    case $1 in
    design) return 0 ;;
    none) echo "-formLeft -formTop -formWidth -formHeight -alwaysOnTop" ;;
    *)
        local left top width height
        read -r left top width height <<<"$1"
        echo "formLeft=$left formTop=$top formWidth=$width formHeight=$height"
        ;;
    esac
}

# 1500, 400, 300, 200: past the right edge of either made-up screen, which would move it.
stored="1500 400 300 200"

for platform in offscreen minimal; do
    row "$platform: stored bounds are kept" "$platform" "$stored" "$stored"
    row "$platform: with no bounds stored it saves the design's" "$platform" none design
done
[ "$failures" -eq 0 ] && echo "virtual screens test passed"

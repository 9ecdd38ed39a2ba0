#!/usr/bin/env bash
# The real program on Qt's platforms that make their screens up (offscreen, minimal), ended by
# SIGTERM once its window is drawn: the bounds it had on the made-up screen are not saved, the
# next real start opens where the last real one closed; the other values are saved as ever.
# Nothing here needs a display. Usage: virtual_screens_test.sh PATH_TO_TIMER
set -euo pipefail
TIMER=$1
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
mkdir -m 700 "$SCRATCH/runtime"
settings=$SCRATCH/config/$TIMER_VENDOR/$TIMER_PRODUCT.reg
key="[HKEY_CURRENT_USER\\SOFTWARE\\$TIMER_VENDOR\\$TIMER_PRODUCT]"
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

row() { # name platform stored-bounds-lines expected-bounds-lines
    local name=$1 platform=$2 status=0
    mkdir -p "$(dirname "$settings")"
    printf 'REGEDIT4\n\n%s\n"resetTime"="2m30s"\n"itemIndex"=dword:00000004\n%s' "$key" "$3" \
        >"$settings"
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
    expected=$(printf 'REGEDIT4\n\n%s\n"resetTime"="2m30s"\n"itemIndex"=dword:00000004\n%s' \
        "$key" "$4")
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

# 1500, 400, 300, 200: past the right edge of either made-up screen, which would move it.
stored='"formHeight"=dword:000000c8
"formWidth"=dword:0000012c
"formTop"=dword:00000190
"formLeft"=dword:000005dc'
design='"formHeight"=dword:000000a0
"formWidth"=dword:000000e9
"formTop"=dword:0000006d
"formLeft"=dword:000000c0'

for platform in offscreen minimal; do
    row "$platform: stored bounds are kept" "$platform" "$stored
" "$stored"
    row "$platform: a first run saves the design's bounds" "$platform" "" "$design"
done
[ "$failures" -eq 0 ] && echo "virtual screens test passed"

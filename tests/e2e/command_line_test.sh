#!/usr/bin/env bash
# The real program's answers to its arguments, with no desktop at all: the status, the line
# on stdout or stderr, and the settings left as they were, byte for byte.
# Usage: command_line_test.sh PATH_TO_TIMER
# The identity comes from the environment (TIMER_VENDOR, TIMER_PRODUCT, TIMER_VERSION).
set -euo pipefail
source "$(dirname "$0")/../support/settings_file.sh"
TIMER=$1
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME=$SCRATCH/home XDG_CONFIG_HOME=$SCRATCH/config
settings=$(settings_file_path)
mkdir -p "$HOME"
store_settings_file resetTime=2m30s
cp "$settings" "$SCRATCH/settings.before"
(cd "$SCRATCH" && find home config | sort) >"$SCRATCH/files.before"

tail="give one duration, such as 150, 2:30, 1:02:03, 1h30m, 90s or 2m30 (Timer --help tells more)."
failures=0
# The first line on each stream; the other lines of the help are the unit tests' and the manual
# page test's.
row() { # name status stdout-line stderr-line arguments...
    local name=$1 status=$2 out=$3 err=$4 got=0
    shift 4
    "$TIMER" "$@" >"$SCRATCH/out" 2>"$SCRATCH/err" || got=$?
    local got_out got_err
    got_out=$(head -1 "$SCRATCH/out")
    got_err=$(head -1 "$SCRATCH/err")
    if [ "$got" != "$status" ] || [ "$got_out" != "$out" ] || [ "$got_err" != "$err" ] ||
        [ "$(wc -l <"$SCRATCH/err")" -gt 1 ]; then
        printf 'FAIL %s: status %s, stdout "%s", stderr:\n' "$name" "$got" "$got_out"
        cat "$SCRATCH/err"
        failures=$((failures + 1))
    fi
    if ! cmp -s "$settings" "$SCRATCH/settings.before" ||
        ! diff -q "$SCRATCH/files.before" <(cd "$SCRATCH" && find home config | sort) >/dev/null; then
        echo "FAIL $name: the settings folder changed"
        failures=$((failures + 1))
    fi
}

echo "-- each row: status, first line on stdout and on stderr, settings untouched"
row "help" 0 "Usage: Timer [DURATION]" "" --help
row "short help" 0 "Usage: Timer [DURATION]" "" -h
row "version" 0 "$TIMER_PRODUCT $TIMER_VERSION" "" --version
row "help wins over a later bad argument" 0 "Usage: Timer [DURATION]" "" --help --bogus
row "a duration the editor would not take" 2 "" "Timer: '1.5h' is not a duration; $tail" 1.5h
row "an empty duration" 2 "" "Timer: '' is not a duration; $tail" ""
row "an unknown option" 2 "" "Timer: unknown option '--bogus'; $tail" --bogus
row "two durations" 2 "" "Timer: '10' is a second duration; $tail" 5 10
row "a line feed stays on one line" 2 "" "Timer: '5\\x0a6' is not a duration; $tail" $'5\n6'
# Qt would read the word after "-session" as its own option: load a plugin from ./5, abort.
row "a session id that is Qt's plugin folder" 2 "" "Timer: unknown option '-session'; $tail" \
    -session -platformpluginpath 5
row "a session id that is Qt's display" 2 "" "Timer: unknown option '-session'; $tail" \
    -session -display 5
# A good duration gets past the arguments to the desktop, which is missing here.
row "a good duration, no desktop" 1 "" \
    "Timer needs a desktop: no display was found (DISPLAY and WAYLAND_DISPLAY are not set)." 12

[ "$failures" -eq 0 ] || exit 1
echo "command line test passed"

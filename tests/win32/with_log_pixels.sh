#!/usr/bin/env bash
# Runs a command with Wine's pixels per inch (LogPixels) set in the given prefix, and puts the
# value back as it was when the command ends. Wine reads it when a program starts.
# Usage: with_log_pixels.sh WINE_PREFIX PIXELS_PER_INCH COMMAND [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
dpi=$2
shift 2
key='HKCU\Control Panel\Desktop'
before=$(wine reg query "$key" /v LogPixels 2>/dev/null | tr -d '\r' |
    awk '$1 == "LogPixels" { print $3 }' || true)
put_back() {
    if [ -n "$before" ]; then
        wine reg add "$key" /v LogPixels /t REG_DWORD /d "$((before))" /f >/dev/null
    else
        wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true
    fi
}
trap put_back EXIT
wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
"$@"

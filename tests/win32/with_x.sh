#!/usr/bin/env bash
# Runs a command under a private Xvfb and openbox, both ended when it ends, on a wine server
# of its own whose desktop has that display (see wine_display.sh).
# Usage: with_x.sh WINE_PREFIX COMMAND [ARGUMENTS...]
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/wine_display.sh"
export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all} \
    WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
shift
start_x
start_wine_on_test_display
"$@"

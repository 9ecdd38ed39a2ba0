#!/usr/bin/env bash
# Runs a command with Wine's pixels per inch (LogPixels) set in the given prefix, and puts the
# value back as it was when the command ends. Wine reads it when a program starts.
# Usage: with_log_pixels.sh WINE_PREFIX PIXELS_PER_INCH COMMAND [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/wine_values.sh"
source "$(dirname "$0")/wine_display.sh"
use_wine_prefix "$1"
dpi=$2
shift 2
trap put_back_wine_values EXIT
set_wine_value 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
"$@"

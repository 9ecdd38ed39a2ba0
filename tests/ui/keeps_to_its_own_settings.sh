#!/usr/bin/env bash
# A window test started by hand, outside ctest, writes no settings where its runner keeps
# them: neither in $XDG_CONFIG_HOME nor, with that unset, in ~/.config.
# Usage: keeps_to_its_own_settings.sh WINDOW_TEST
set -euo pipefail
runner=$(mktemp -d)
trap 'rm -rf "$runner"' EXIT
mkdir -p "$runner/home" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
XDG_CONFIG_HOME=$runner/config "$1" >"$runner/first.log" 2>&1 || { cat "$runner/first.log"; exit 1; }
env -u XDG_CONFIG_HOME HOME="$runner/home" "$1" >"$runner/second.log" 2>&1 ||
    { cat "$runner/second.log"; exit 1; }
written=$(find "$runner/config" "$runner/home/.config" -name '*.reg' 2>/dev/null || true)
[ -z "$written" ] || { echo "settings written where the runner keeps its own: $written"; exit 1; }

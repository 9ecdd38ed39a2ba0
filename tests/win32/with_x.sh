#!/usr/bin/env bash
# Runs a command under a private Xvfb and openbox, both ended when it ends.
# Usage: with_x.sh COMMAND [ARGUMENTS...]
source "$(dirname "$0")/../e2e/xsession.sh"
start_x
"$@"

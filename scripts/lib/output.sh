# How the scripts talk: one short line a step. On a terminal a step rewrites its own line
# as it goes; in a pipe or a file it appends milestones to it. The full output of every
# command goes to a log in build/logs/, and a failing step points to its log.

LOG_DIR=build/logs
mkdir -p "$LOG_DIR"

if [ -t 1 ]; then
    ON_TERMINAL=1
else
    ON_TERMINAL=0
fi

line_text=
line_start=0
line_milestone=0

since() { # start, in $SECONDS: "12 s" or "3 min 2 s"
    local seconds=$((SECONDS - $1))
    if [ "$seconds" -ge 60 ]; then
        printf '%d min %d s' $((seconds / 60)) $((seconds % 60))
    else
        printf '%d s' "$seconds"
    fi
}

line_begin() { # text
    line_text=$1
    line_start=$SECONDS
    line_milestone=0
    line_noted=
    printf '%s' "$line_text"
}

# What the step waits for, on its line: on a terminal until its progress goes on, in a pipe
# or a file once for each new reason.
line_note() { # text
    if [ "$ON_TERMINAL" = 1 ]; then
        printf '\r\033[K%s %s...' "$line_text" "$1"
    elif [ "$1" != "$line_noted" ]; then
        printf ' %s...' "$1"
    fi
    line_noted=$1
}

line_progress() { # percent
    if [ "$ON_TERMINAL" = 1 ]; then
        printf '\r\033[K%s %d%%' "$line_text" "$1"
        return
    fi
    while [ "$1" -ge $((line_milestone + 10)) ] && [ $((line_milestone + 10)) -lt 100 ]; do
        line_milestone=$((line_milestone + 10))
        printf ' %d%%' "$line_milestone"
    done
}

line_end() { # text
    if [ "$ON_TERMINAL" = 1 ]; then
        printf '\r\033[K%s %s\n' "$line_text" "$1"
    else
        printf ' %s\n' "$1"
    fi
}

line_done() {
    line_end "done in $(since "$line_start")"
}

# Ends the line as failed and shows what went wrong: the log's error lines, or its last
# lines when it names no error.
line_failed() { # log
    line_end "failed after $(since "$line_start")"
    local errors
    errors=$(grep -i -m 10 -E 'error|fatal|denied|unable' "$1" || true)
    if [ -n "$errors" ]; then
        printf '%s\n' "$errors"
    else
        tail -n 15 "$1"
    fi
    printf 'Full log: %s\n' "$1"
}

# Copies a command's output into a log, showing the percentages make writes ("[ 45%]").
follow_make() { # log
    local line
    local pattern='^\[ *([0-9]+)%\]'
    exec {log_fd}>"$1"
    while IFS= read -r line; do
        printf '%s\n' "$line" >&"$log_fd"
        if [[ $line =~ $pattern ]]; then
            line_progress "${BASH_REMATCH[1]}"
        fi
    done
    exec {log_fd}>&-
}

# "unattended-upgr (process 812)" when apt's output (on stdin) says another program holds a
# lock apt needs, "another package manager" when it names none; else nothing.
lock_holder() {
    local lines
    lines=$(grep -E 'Could not get lock|Unable to lock|Unable to acquire the dpkg' || true)
    if [[ $lines =~ held\ by\ process\ ([0-9]+)\ \(([^$'\n']*)\) ]]; then
        printf '%s (process %s)' "${BASH_REMATCH[2]}" "${BASH_REMATCH[1]}"
    elif [ -n "$lines" ]; then
        printf 'another package manager'
    fi
}

# Copies apt-get's status lines (APT::Status-Fd) into progress: downloading is the first
# half, unpacking and setting up the second. While none come, apt may be waiting for a lock
# (DPkg::Lock::Timeout), which its log's last line tells.
follow_apt() { # log
    local kind percent holder
    while :; do
        if IFS=: read -r -t 1 kind _ percent _; then
            case $kind in
            dlstatus) line_progress $((${percent%%.*} / 2)) ;;
            pmstatus) line_progress $((50 + ${percent%%.*} / 2)) ;;
            esac
        elif [ $? -gt 128 ]; then
            holder=$(tail -n 1 "$1" | lock_holder)
            if [ -n "$holder" ]; then
                line_note "waiting for $holder to end"
            fi
        else
            return 0
        fi
    done
}

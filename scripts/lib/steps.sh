# The steps the scripts are made of. Each prints one short line (tests: one a group) and
# returns non-zero on failure after pointing to its log. A script lists its steps, one line
# each:
#     step NAME FUNCTION ARGUMENTS...
# and runs only the steps named on its command line, when any are.

JOBS=$(nproc)
selected_steps=()

select_steps() { # the script's arguments
    selected_steps=("$@")
}

step() { # name function arguments...
    local name=$1
    shift
    if [ ${#selected_steps[@]} -gt 0 ] && [[ " ${selected_steps[*]} " != *" $name "* ]]; then
        return 0
    fi
    "$@" || exit 1
}

# A preset is configured once; building re-runs CMake by itself when a CMakeLists.txt
# changes, so only a change of the presets calls for configuring again.
configure() { # preset
    local cache=build/$1/CMakeCache.txt
    if [ -f "$cache" ] && [ "$cache" -nt CMakePresets.json ]; then
        return 0
    fi
    local log=$LOG_DIR/configure-$1.log
    line_begin "Configuring $1:"
    if cmake --preset "$1" >"$log" 2>&1; then
        line_done
    else
        line_failed "$log"
        return 1
    fi
}

build() { # preset [target...]
    configure "$1" || return 1
    local preset=$1 log=$LOG_DIR/build-$1.log targets=()
    shift
    local target
    for target in "$@"; do
        targets+=(--target "$target")
    done
    line_begin "Building $preset:"
    if cmake --build --preset "$preset" -j "$JOBS" "${targets[@]}" 2>&1 | follow_make "$log"; then
        line_done
    else
        line_failed "$log"
        return 1
    fi
}

# True when the file is newer than everything in the source tree. A file deleted from a
# folder changes the folder's time, so it counts too.
newer_than_sources() { # file
    [ -f "$1" ] && [ -z "$(find . \( -path ./build -o -path ./.git \) -prune -o \
        -newer "$1" -print -quit)" ]
}

# Builds the preset unless nothing in the source tree changed since its last build began:
# a quick look that spares the several seconds of a build with nothing to do.
build_if_changed() { # preset product
    local stamp=build/$1/.sources-built
    if [ -x "$2" ] && newer_than_sources "$stamp"; then
        return 0
    fi
    mkdir -p "build/$1"
    local started
    started=$(mktemp "build/$1/.sources-building.XXXXXX")
    if build "$1"; then
        mv "$started" "$stamp"
    else
        rm -f "$started"
        return 1
    fi
}

build_and_test() { # preset [ctest option...]
    build "$1" && run_tests "$@"
}

# Runs a preset's tests with ctest: a line for each group (the tests' LABELS) as its last
# test ends, then the output of any failing test, then ctest's own summary.
run_tests() { # preset [ctest option...]
    local preset=$1
    shift
    local log=$LOG_DIR/test-$preset.log
    local failures=$LOG_DIR/test-$preset.failures
    local summary=$LOG_DIR/test-$preset.summary
    declare -A group_of=() group_size=()
    local label name
    for label in $(ctest --preset "$preset" --print-labels | sed -n 's/^  //p') unlabelled; do
        local filter=(-L "^$label\$")
        if [ "$label" = unlabelled ]; then
            filter=(-LE .)
        fi
        while read -r name; do
            group_of[$name]=$label
            group_size[$label]=$((${group_size[$label]:-0} + 1))
        done < <(ctest --preset "$preset" -N "${filter[@]}" | sed -n 's/^ *Test *#[0-9]*: //p')
    done
    printf 'Testing %s: %d tests, groups %s\n' "$preset" "${#group_of[@]}" \
        "$(printf '%s\n' "${!group_size[@]}" | sort | paste -sd ' ')"
    : >"$failures"
    : >"$summary"
    local status=0
    ctest --preset "$preset" "$@" 2>&1 | follow_tests "$log" "$failures" "$summary" ||
        status=$?
    if [ -s "$failures" ]; then
        printf 'Output of the failing tests (everything is in %s):\n' "$log"
        sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$failures"
    fi
    if [ -s "$summary" ]; then
        printf '\n'
        cat "$summary"
    elif [ "$status" -ne 0 ]; then
        tail -n 15 "$log"
        printf 'Full log: %s\n' "$log"
    fi
    return "$status"
}

# Reads ctest's output (group_of and group_size known): keeps all of it in the log, prints
# each group's line when its last test has ended, and keeps the failing tests' output and
# ctest's closing summary for the caller.
follow_tests() { # log failures summary
    local result='^ *[0-9]+/[0-9]+ Test +#[0-9]+: ([^ ]+) [. ]*(.*[^ ]) +[0-9.]+ sec$'
    local start='^ +Start +[0-9]+: ([^ ]+)$'
    local closing='^[0-9]+% tests passed'
    declare -A ended=() passed=() failed=() skipped=() began=() shown=()
    local line name outcome group in_failure=0 in_summary=0 count=0
    exec {log_fd}>"$1"
    while IFS= read -r line; do
        printf '%s\n' "$line" >&"$log_fd"
        if [ "$in_summary" = 1 ] || [[ $line =~ $closing ]]; then
            in_summary=1
            printf '%s\n' "$line" >>"$3"
        elif [[ $line =~ $result ]]; then
            name=${BASH_REMATCH[1]}
            outcome=${BASH_REMATCH[2]}
            group=${group_of[$name]:-unlabelled}
            ended[$group]=$((${ended[$group]:-0} + 1))
            in_failure=0
            case $outcome in
            Passed) passed[$group]=$((${passed[$group]:-0} + 1)) ;;
            *Skipped* | *Disabled*) skipped[$group]=$((${skipped[$group]:-0} + 1)) ;;
            *)
                failed[$group]=$((${failed[$group]:-0} + 1))
                printf -- '--- %s\n' "$name" >>"$2"
                in_failure=1
                ;;
            esac
            count=$((count + 1))
            if [ "${ended[$group]}" -eq "${group_size[$group]:-0}" ]; then
                group_line "$group" "${passed[$group]:-0}" "${failed[$group]:-0}" \
                    "${skipped[$group]:-0}" "${began[$group]:-$SECONDS}"
                shown[$group]=1
            fi
            if [ "$ON_TERMINAL" = 1 ]; then
                printf '\r\033[K  %d of %d tests ended' "$count" "${#group_of[@]}"
            fi
        elif [[ $line =~ $start ]]; then
            group=${group_of[${BASH_REMATCH[1]}]:-unlabelled}
            began[$group]=${began[$group]:-$SECONDS}
            in_failure=0
        elif [ "$in_failure" = 1 ]; then
            printf '%s\n' "$line" >>"$2"
        fi
    done
    exec {log_fd}>&-
    [ "$ON_TERMINAL" = 0 ] || printf '\r\033[K'
    # Groups cut short: by a filter, or by ctest stopping.
    for group in "${!ended[@]}"; do
        if [ -z "${shown[$group]:-}" ]; then
            group_line "$group" "${passed[$group]:-0}" "${failed[$group]:-0}" \
                "${skipped[$group]:-0}" "${began[$group]}"
        fi
    done
}

# Its time runs from its first test's start to its last test's end; groups overlap.
group_line() { # group passed failed skipped began
    [ "$ON_TERMINAL" = 0 ] || printf '\r\033[K'
    local outcome
    outcome=$(printf '%4d passed' "$2")
    if [ "$3" -gt 0 ]; then
        outcome="$outcome, $3 failed"
    fi
    if [ "$4" -gt 0 ]; then
        outcome="$outcome, $4 skipped"
    fi
    printf '  %-10s %-34s %s\n' "$1" "$outcome" "$(since "$5")"
}

# A short libFuzzer run of one target from the fuzz preset, starting from a copy of its
# corpus; a crashing input is kept in the log folder, and a failure shows libFuzzer's own
# report whole.
fuzz() { # target corpus-folder name [libFuzzer option...]
    build fuzz "fuzz_$1" || return 1
    local seconds=${TIMER_FUZZ_SECONDS:-15} log=$LOG_DIR/fuzz-$1.log corpus program
    program=$(find build/fuzz -type f -name "fuzz_$1" -perm -u+x | head -1)
    corpus=$(mktemp -d)
    cp "$2"/* "$corpus"/
    line_begin "Fuzzing $3 for $seconds s:"
    if "$program" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$LOG_DIR/fuzz-$1-" "${@:4}" "$corpus" >"$log" 2>&1; then
        line_end "$(sed -n 's/^stat::number_of_executed_units: *//p' "$log") inputs, no failure"
    else
        line_end "failed after $(since "$line_start")"
        cat "$log"
        printf 'Full log: %s; the failing input is kept beside it.\n' "$log"
        rm -rf "$corpus"
        return 1
    fi
    rm -rf "$corpus"
}

# wineboot leaves the prefix's desktop process running for a few seconds, made without a
# display: a window made while it lives gets no display driver, so the tests wait for its end.
wait_for_wine_desktop_to_end() {
    local deadline=$((SECONDS + 30)) pid displayless
    while [ "$SECONDS" -lt "$deadline" ]; do
        displayless=
        for pid in $(pgrep -f 'explorer\.exe /desktop'); do
            if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
                ! tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -q '^DISPLAY=.'; then
                displayless=$pid
            fi
        done
        [ -z "$displayless" ] && return 0
        sleep 0.2
    done
    echo "the Wine desktop process $displayless made without a display did not end" >&2
    return 1
}

# The Windows build's tests run under Wine in a prefix of the build's own, with one wine
# server for them all (its first start costs seconds), ended when the script ends.
source tests/win32/wine_display.sh
build_and_test_under_wine() { # preset
    build "$1" || return 1
    use_wine_prefix "$PWD/build/$1/wineprefix"
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    trap end_wine_server EXIT
    line_begin "Preparing the Wine prefix:"
    if wine wineboot -i >"$LOG_DIR/wineboot.log" 2>&1 &&
        wait_for_wine_desktop_to_end >>"$LOG_DIR/wineboot.log" 2>&1; then
        line_done
    else
        line_failed "$LOG_DIR/wineboot.log"
        return 1
    fi
    run_tests "$1"
}

#!/usr/bin/env bash
# cmake/wine-run with a stand-in for wine on the PATH: a run that Debian's dynamic loader ends
# with its exit check's failure is made again; any other status, 127 too, is passed on at once.
# Usage: wine_run_test.sh PATH_TO_WINE_RUN
set -uo pipefail
WINE_RUN=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/bin"
PATH="$folder/bin:$PATH"

# The stand-in reads its answers, one a run, from a file: "<status> <message or ->".
stand_in() { # answers...
    printf '%s\n' "$@" >"$folder/answers"
    : >"$folder/runs"
    cat >"$folder/bin/wine" <<'STAND_IN'
#!/usr/bin/env bash
folder=$(dirname "$(dirname "$0")")
echo "$*" >>"$folder/runs"
answer=$(sed -n "$(wc -l <"$folder/runs")p" "$folder/answers")
status=${answer%% *}
message=${answer#* }
echo "the program's output"
[ "$message" = - ] || echo "$message" >&2
exit "$status"
STAND_IN
    chmod +x "$folder/bin/wine"
}

check="Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion \`ns != LM_ID_BASE || i == nloaded' failed!"
failures=0
row() { # name expected-status expected-runs answers...
    local name=$1 expected=$2 runs=$3 status=0
    shift 3
    stand_in "$@"
    "$WINE_RUN" "$folder/prefix" program.exe --an-argument >"$folder/out" 2>"$folder/err" || status=$?
    local made
    made=$(wc -l <"$folder/runs")
    if [ "$status" != "$expected" ] || [ "$made" != "$runs" ]; then
        echo "FAIL $name: status $status after $made runs, expected $expected after $runs"
        failures=$((failures + 1))
    fi
    if ! grep -qx 'program.exe --an-argument' "$folder/runs"; then
        echo "FAIL $name: the program and its arguments did not reach wine"
        failures=$((failures + 1))
    fi
}

row "a run that passes" 0 1 "0 -"
row "a run that fails" 1 1 "1 a failure of its own"
row "a program that is not there" 127 1 "127 wine: could not find program.exe"
row "the loader's check once, then a pass" 0 2 "127 $check" "0 -"
row "the loader's check, then a failure" 3 2 "127 $check" "3 -"
row "the loader's check every time" 127 3 "127 $check" "127 $check" "127 $check"
row "the loader's check after a status of the program's own" 5 1 "5 $check"

# What the program wrote on its error stream still reaches the caller's.
stand_in "1 a line on the error stream"
"$WINE_RUN" "$folder/prefix" program.exe 2>"$folder/err" >/dev/null
grep -qx 'a line on the error stream' "$folder/err" ||
    { echo "FAIL the error stream was not passed on"; failures=$((failures + 1)); }

[ "$failures" = 0 ] && echo "all rows passed"
exit $((failures > 0))

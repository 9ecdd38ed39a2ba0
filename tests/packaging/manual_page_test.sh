#!/usr/bin/env bash
# The manual page renders without a warning, with the sections a manual page has, and lists
# the notations, keys, options and exit statuses of the program's --help: each of the help's
# items word for word, and no other.
# Usage: manual_page_test.sh PATH_TO_TIMER PATH_TO_PAGE
set -euo pipefail
TIMER=$1
PAGE=$2
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
# Plain ASCII, one width, and man-db's own cache kept out of the user's home.
export LC_ALL=C MANWIDTH=80 HOME=$SCRATCH

echo "-- man -l renders it without a warning"
man --warnings -l "$PAGE" >"$SCRATCH/page" 2>"$SCRATCH/warnings"
if [ -s "$SCRATCH/warnings" ]; then
    cat "$SCRATCH/warnings"
    exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES; do
    grep -qx "$section" "$SCRATCH/page" || { echo "no section $section"; exit 1; }
done

echo "-- every item of --help is in the page as it is, and the page lists no others"
squeezed() { tr -s ' \n' ' '; }
page=$(squeezed <"$SCRATCH/page")
"$TIMER" --help | grep '^  [^ ]' >"$SCRATCH/items"
missing=0
while IFS= read -r item; do
    item=$(squeezed <<<"$item")
    if [[ "$page" != *"$item"* ]]; then
        echo "not in the page:$item"
        missing=1
    fi
done <"$SCRATCH/items"
[ "$missing" -eq 0 ]
listed=$(zcat -f "$PAGE" | sed -n '/^\.SH DURATIONS/,/^\.SH ENVIRONMENT/p' | grep -c '^\.TP')
[ "$listed" -eq "$(wc -l <"$SCRATCH/items")" ] ||
    { echo "the page lists $listed items, --help $(wc -l <"$SCRATCH/items")"; exit 1; }
echo "manual page test passed"

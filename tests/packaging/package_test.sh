#!/usr/bin/env bash
# Installs the build into a scratch folder and validates what a desktop needs, then builds
# the .deb, has lintian check it, unpacks it and checks its files, dependencies, licence and
# manual page. The program as built, installed and packaged looks for libraries only where
# the system keeps them.
# Usage: package_test.sh BUILD_DIR APP_ID PROGRAM PACKAGE
set -euo pipefail
BUILD=$1
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
APP=$2
PROGRAM=$3
PACKAGE=$4

# An RPATH or RUNPATH entry, even an empty one (the current folder), would load a library of
# the same name from there before the system's.
no_search_path() { # program what
    local paths
    paths=$(readelf -d "$1" | grep -E '\((RPATH|RUNPATH)\)' || true)
    [ -z "$paths" ] || { echo "$2 carries a library search path: $paths"; exit 1; }
}

echo "-- the program as built carries no library search path"
no_search_path "$PROGRAM" "the built program"
FILES=(bin/Timer share/applications/$APP.desktop share/icons/hicolor/scalable/apps/$APP.svg
    share/metainfo/$APP.metainfo.xml share/$APP/timer-beep.wav share/man/man1/Timer.1.gz
    share/doc/$PACKAGE/copyright share/doc/$PACKAGE/changelog.gz)

echo "-- cmake --install puts every file in its standard place"
cmake --install "$BUILD" --prefix "$SCRATCH/root" >/dev/null
for file in "${FILES[@]}"; do
    [ -f "$SCRATCH/root/$file" ] || { echo "missing after install: $file"; exit 1; }
done
no_search_path "$SCRATCH/root/bin/Timer" "the installed program"
desktop-file-validate "$SCRATCH/root/share/applications/$APP.desktop"
appstreamcli validate --no-net "$SCRATCH/root/share/metainfo/$APP.metainfo.xml"

echo "-- each of the desktop entry's actions starts the program with a duration it takes"
entry=$SCRATCH/root/share/applications/$APP.desktop
actions=$(sed -n 's/^Actions=//p' "$entry" | tr ';' ' ')
[ -n "$actions" ] || { echo "the desktop entry has no actions"; exit 1; }
for action in $actions; do
    read -r program duration < <(sed -n "/^\[Desktop Action $action\]/,/^\[/s/^Exec=//p" "$entry")
    # Taken, the duration gets the program as far as looking for a desktop, which is kept away.
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$SCRATCH/root/bin/$program" "$duration" \
        2>/dev/null || status=$?
    [ "$status" -eq 1 ] || { echo "action $action: '$program $duration' ended with $status"; exit 1; }
done

echo "-- the .deb holds the same files under /usr and depends on what it needs"
(cd "$BUILD" && cpack -G DEB -B "$SCRATCH/package" >/dev/null)
deb=$(ls "$SCRATCH"/package/*.deb)
dpkg-deb -x "$deb" "$SCRATCH/unpacked"
for file in "${FILES[@]}"; do
    [ -f "$SCRATCH/unpacked/usr/$file" ] || { echo "missing in the package: $file"; exit 1; }
done
no_search_path "$SCRATCH/unpacked/usr/bin/Timer" "the packaged program"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libcanberra0 fonts-liberation2 qt6-wayland; do
    grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done

echo "-- lintian finds no error and no warning"
# lintian warns on stderr when run as root; its findings go to stdout. It leaves files of its
# own in its temporary folder: the scratch folder is that folder.
mkdir "$SCRATCH/lintian-tmp"
if ! TMPDIR=$SCRATCH/lintian-tmp lintian --fail-on error,warning "$deb" >"$SCRATCH/lintian" \
    2>"$SCRATCH/lintian.err"; then
    cat "$SCRATCH/lintian" "$SCRATCH/lintian.err"
    exit 1
fi

echo "-- the copyright file and the AppStream file state the same licence"
license=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' \
    "$SCRATCH/unpacked/usr/share/metainfo/$APP.metainfo.xml")
grep -qx "License: $license" "$SCRATCH/unpacked/usr/share/doc/$PACKAGE/copyright" ||
    { echo "the copyright file does not give the licence $license for the program"; exit 1; }

echo "-- the changelog's latest entry is the package's version"
logged=$(dpkg-parsechangelog -l "$SCRATCH/unpacked/usr/share/doc/$PACKAGE/changelog.gz" -S Version)
[ "$logged" = "$(dpkg-deb -f "$deb" Version)" ] ||
    { echo "the changelog's latest version is $logged, the package's $(dpkg-deb -f "$deb" Version)"; exit 1; }

echo "-- man finds the manual page by the program's name, in either case"
for name in "$(basename "$PROGRAM")" timer; do
    page=$(HOME=$SCRATCH man -M "$SCRATCH/unpacked/usr/share/man" -w "$name" 2>/dev/null) ||
        { echo "man $name finds no page"; exit 1; }
    [ "$(basename "$page")" = "$(basename "$PROGRAM").1.gz" ] ||
        { echo "man $name finds $page"; exit 1; }
done
echo "package test passed: $(basename "$deb")"

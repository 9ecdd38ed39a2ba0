#!/usr/bin/env bash
# Installs the build into a scratch folder and validates what a desktop needs, then builds
# the .deb, unpacks it and checks its files and dependencies.
# Usage: package_test.sh BUILD_DIR APP_ID
set -euo pipefail
BUILD=$1
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
APP=$2
FILES=(bin/Timer share/applications/$APP.desktop share/icons/hicolor/scalable/apps/$APP.svg
    share/metainfo/$APP.metainfo.xml share/$APP/timer-beep.wav)

echo "-- cmake --install puts every file in its standard place"
cmake --install "$BUILD" --prefix "$SCRATCH/root" >/dev/null
for file in "${FILES[@]}"; do
    [ -f "$SCRATCH/root/$file" ] || { echo "missing after install: $file"; exit 1; }
done
desktop-file-validate "$SCRATCH/root/share/applications/$APP.desktop"
appstreamcli validate --no-net "$SCRATCH/root/share/metainfo/$APP.metainfo.xml"

echo "-- the .deb holds the same files under /usr and depends on what it needs"
(cd "$BUILD" && cpack -G DEB -B "$SCRATCH/package" >/dev/null)
deb=$(ls "$SCRATCH"/package/*.deb)
dpkg-deb -x "$deb" "$SCRATCH/unpacked"
for file in "${FILES[@]}"; do
    [ -f "$SCRATCH/unpacked/usr/$file" ] || { echo "missing in the package: $file"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libcanberra0 fonts-liberation2 qt6-wayland; do
    grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
echo "package test passed: $(basename "$deb")"

#!/usr/bin/env bash
# The MSI as a user meets it under Wine: installed over an older version with msiexec, the
# installed Timer.exe started from its place, and uninstalled again, keeping the settings.
# Usage: wine_msi_test.sh MSI MSI_SOURCE BUILT_EXE WINE_PREFIX
# MSI_SOURCE is the installer's WiX source beside the files it packs, from which the test
# builds an older version; the identity comes from the environment (TIMER_VENDOR,
# TIMER_PRODUCT, TIMER_VERSION).
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/wine_display.sh"
source "$(dirname "$0")/../support/settings_file.sh"
MSI=$1
SOURCE=$2
BUILT=$3
use_wine_prefix "$4"
KEY="HKCU\\SOFTWARE\\$TIMER_VENDOR\\$TIMER_PRODUCT"
start_x
start_wine_on_test_display

folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')"; } # environment variable
PROGRAM="$(folder LOCALAPPDATA)/Programs/$TIMER_PRODUCT/$TIMER_PRODUCT.exe"
SHORTCUT="$(folder APPDATA)/Microsoft/Windows/Start Menu/Programs/$TIMER_PRODUCT.lnk"
# The prefix is the build's, shared with the other Windows tests: leave it as it was.
remove_installed() {
    wine msiexec /x "$MSI" /qn >/dev/null 2>&1 || true
    wine msiexec /x "$SCRATCH/older.msi" /qn >/dev/null 2>&1 || true
    wine reg delete "$KEY" /f >/dev/null 2>&1 || true
}
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; remove_installed; end_session' EXIT
remove_installed

# "{PRODUCT-CODE}|||Name" for each installed program.
installed_products() { wine uninstaller --list | tr -d '\r' | grep "|||$TIMER_PRODUCT\$" || true; }
uninstall_value() { # product-code name: from the installed programs' entry
    local root
    for root in HKCU HKLM; do
        wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" \
            /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"
    done
}

echo "-- the MSI installs over an older version: one entry in the installed programs, this one"
(cd "$(dirname "$SOURCE")" && wixl --arch x64 --define Version=0.0.1 \
    --define ProductCode="$(cat /proc/sys/kernel/random/uuid)" --output "$SCRATCH/older.msi" \
    "$(basename "$SOURCE")")
wine msiexec /i "$SCRATCH/older.msi" /qn
[ "$(installed_products | wc -l)" -eq 1 ]
wine msiexec /i "$MSI" /qn
products=$(installed_products)
echo "$products"
[ "$(wc -l <<<"$products")" -eq 1 ]
code=${products%%|||*}
[ "$(uninstall_value "$code" DisplayVersion)" = "$TIMER_VERSION" ]
[ "$(uninstall_value "$code" Publisher)" = "$TIMER_VENDOR" ]
# The folder the program is in, as Windows Installer writes a folder: with a backslash after it.
[ "$(uninstall_value "$code" InstallLocation)" = "$(winepath -w "$(dirname "$PROGRAM")")\\" ]
echo "-- and the older one, tried again, is refused"
if wine msiexec /i "$SCRATCH/older.msi" /qn; then
    echo "the older version was installed over this one"
    exit 1
fi
[ "$(installed_products)" = "$products" ]

echo "-- the exe under %LOCALAPPDATA%\\Programs is the one built, stripped; the shortcut opens it"
cmp "$BUILT" "$PROGRAM"
x86_64-w64-mingw32-objdump --syms "$PROGRAM" | grep -x 'no symbols' >/dev/null
[ -f "$SHORTCUT" ]
strings "$SHORTCUT" | grep -xF "$(winepath -w "$PROGRAM")" >/dev/null

echo "-- the installed Timer.exe starts with its digits and the program's icon on its window"
wine "$PROGRAM" 2>"$SCRATCH/timer.log" &
pid=$!
wid=$(find_timer_window)
[ -n "$wid" ]
digits_shown() { region_colours $(client_geometry "$wid") | grep -q '#00FF00'; }
wait_for 30 digits_shown
# _NET_WM_ICON holds the window's icons as ARGB words; the artwork's digits are lime, and
# Wine's own icon, shown for a window class without one, has none.
lime_in_icon() {
    xprop -id "$wid" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON | tr ',' '\n' |
        awk '{ v = $1 + 0 } int(v / 16777216) > 192 && int(v / 65536) % 256 < 64 &&
            int(v / 256) % 256 > 192 && v % 256 < 64 { found = 1 } END { exit !found }'
}
wait_for 30 lime_in_icon
echo "-- closed, it saves its settings"
xdotool windowactivate --sync "$wid"
xdotool key --clearmodifiers alt+F4
wait_for 30 sh -c "! kill -0 $pid 2>/dev/null"
wait "$pid"
wine reg query "$KEY" | tr -d '\r' >"$SCRATCH/settings"
[ "$(grep -c 'REG_' "$SCRATCH/settings")" -eq "$(saved_settings | wc -l)" ]

echo "-- msiexec /x removes the program, its folder and the shortcut, and keeps the settings"
wine msiexec /x "$MSI" /qn
[ ! -e "$PROGRAM" ]
[ ! -e "$(dirname "$PROGRAM")" ]
[ ! -e "$SHORTCUT" ]
[ -z "$(installed_products)" ]
wine reg query "$KEY" | tr -d '\r' | cmp - "$SCRATCH/settings"
echo "passed"

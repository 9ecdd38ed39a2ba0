# Sourced by the tests that show Wine's windows on an X server of their own, once xsession.sh
# has started it and WINEPREFIX is set. A wine server's desktop takes the display of the
# program that made it, and the system processes of a server that runs on (scripts/test keeps
# one for the whole run) keep it: one made without a display, by wineboot or a unit test,
# keeps every later window off the test's X server. So such a test starts on a wine server of
# its own, whose first program has the test's display and holds none of the test's output
# open, since the system processes it starts outlive it. The server stays a minute after its
# last program, as scripts/test's did for the whole run: one that ended between two tests
# would fail a program starting at that moment ("Connection reset by peer").
# Wine's settings for a prefix of the tests' own: 64-bit, quiet, and without the .NET and
# browser installers a new prefix would offer.
use_wine_prefix() { # prefix
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

start_wine_on_test_display() {
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p60 </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    use_wines_own_fonts
}

# Wine's own fonts (fonts-wine) are where Debian's package puts them, /usr/share/wine/fonts, but
# Debian's Wine 8 looks for them in /usr/share/fonts: without them a frame Wine draws itself shows
# letters for its caption buttons and its system menu's marks (Marlett), and the system fonts
# are substitutes. The prefix is told the folder; the same value each time.
use_wines_own_fonts() {
    wine reg add 'HKCU\Software\Wine\Fonts' /v Path /t REG_SZ /d 'Z:\usr\share\wine\fonts' /f \
        </dev/null >/dev/null 2>&1
}

# Ends the prefix's wine server and removes the folder Debian's Wine made for its socket in
# the temporary folder ($TMPDIR/wine-XXXXXX/server-<device>-<inode>, one for each prefix),
# which would outlive it, and the folder above once it is empty: a server that ended by
# itself leaves that one.
end_wine_server() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    local id folder
    id=$(printf 'server-%x-%x' "0x$(stat -c %D "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
    for folder in "${TMPDIR:-/tmp}"/wine-*/; do
        rm -rf "$folder$id"
        rmdir "$folder" 2>/dev/null || true
    done
}

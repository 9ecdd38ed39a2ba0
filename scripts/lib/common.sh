# Shared by the scripts: the Debian packages the project needs, installing the missing
# ones, and the steps the scripts are made of (scripts/lib/steps.sh), which talk through
# scripts/lib/output.sh. Source it from the repository's top folder.

BUILD_PACKAGES=(cmake make g++ clang-14 libclang-rt-14-dev pkg-config libgtest-dev
    libbenchmark-dev qt6-base-dev libgl-dev libcanberra-dev libxcb1-dev fonts-liberation2)
# Qt's Wayland plugin: without it a Wayland session with no X server cannot show the window.
RUN_PACKAGES=(qt6-wayland)
# With the accessibility bus and Debian's AT-SPI client for Python, which reads the window as
# a screen reader does.
WINDOW_TEST_PACKAGES=(xvfb openbox xdotool imagemagick x11-utils x11-xkb-utils x11-xserver-utils
    libx11-data dbus-daemon dbus-bin wmctrl at-spi2-core python3-pyatspi libglib2.0-bin)
# A headless compositor, and a private session bus with the accessibility bus to press Start.
WAYLAND_TEST_PACKAGES=(weston qt6-wayland dbus-daemon libglib2.0-bin at-spi2-core)
# iproute2's ss shows a request that a stopped sound server left unread.
SOUND_TEST_PACKAGES=(pulseaudio pulseaudio-utils sox libcanberra-pulse sound-theme-freedesktop
    iproute2)
PACKAGING_TEST_PACKAGES=(dpkg-dev desktop-file-utils appstream man-db lintian file)
BENCH_PACKAGES=(libx11-dev libxtst-dev strace)
# The icon rendered from the SVG and packed (librsvg2-bin, icoutils), and the MSI (wixl). Wine's
# own fonts: without them the caption buttons and the system menu of a frame Wine draws
# itself show letters instead of their symbols (Marlett), and its system font is missing.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine googletest librsvg2-bin
    icoutils wixl)

source scripts/lib/output.sh
source scripts/lib/steps.sh

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "Installing packages needs root or sudo: $*" >&2
        return 1
    fi
}

# The packages of the list that are not installed, one a line; one query for all.
missing_packages() { # package...
    declare -A installed=()
    local name state
    while read -r name state; do
        if [ "$state" = installed ]; then
            installed[$name]=1
        fi
    done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null)
    for name in "$@"; do
        if [ -z "${installed[$name]:-}" ]; then
            printf '%s\n' "$name"
        fi
    done
}

# "a b c and 4 more", as many names as fit in the width.
name_list() { # width name...
    local width=$1 text= count=0
    shift
    local name
    for name in "$@"; do
        if [ -n "$text" ] && [ $((${#text} + ${#name} + 12)) -gt "$width" ]; then
            printf '%s and %d more' "$text" $(($# - count))
            return
        fi
        text="${text:+$text }$name"
        count=$((count + 1))
    done
    printf '%s' "$text"
}

# Another package manager may be running (an unattended upgrade on a fresh machine, a second
# script): the scripts wait this many seconds for it to end before they give up.
PACKAGE_LOCK_WAIT=600

# apt-get update gives up at once on a held lock, whatever DPkg::Lock::Timeout says, so it
# is tried again until the lock is free.
update_package_lists() { # log
    local deadline=$((SECONDS + PACKAGE_LOCK_WAIT)) holder
    until as_root apt-get update >"$1" 2>&1; do
        holder=$(lock_holder <"$1")
        if [ -z "$holder" ] || [ "$SECONDS" -ge "$deadline" ]; then
            return 1
        fi
        line_note "waiting for $holder to end"
        sleep 2
    done
}

# Quiet when everything is there already.
ensure_packages() { # package...
    local missing
    mapfile -t missing < <(missing_packages "$@")
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local log=$LOG_DIR/packages.log
    printf 'Installing %d packages: %s\n' ${#missing[@]} "$(name_list 54 "${missing[@]}")"
    line_begin "Installing:"
    if ! update_package_lists "$log"; then
        line_failed "$log"
        return 1
    fi
    if { as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        -o DPkg::Lock::Timeout="$PACKAGE_LOCK_WAIT" -o APT::Status-Fd=3 "${missing[@]}" \
        3>&1 >>"$log" 2>&1; } | follow_apt "$log"; then
        line_done
    else
        line_failed "$log"
        return 1
    fi
}

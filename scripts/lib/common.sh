# Shared by the scripts: the Debian packages the project needs, and installing the missing ones.

BUILD_PACKAGES=(cmake make g++ clang-14 libclang-rt-14-dev pkg-config libgtest-dev
    libbenchmark-dev qt6-base-dev libgl-dev libcanberra-dev libxcb1-dev fonts-liberation2)
# Qt's Wayland plugin: without it a Wayland session with no X server cannot show the window.
RUN_PACKAGES=(qt6-wayland)
WINDOW_TEST_PACKAGES=(xvfb openbox xdotool imagemagick x11-utils x11-xserver-utils wmctrl)
# A headless compositor, and a private session bus with the accessibility bus to press Start.
WAYLAND_TEST_PACKAGES=(weston qt6-wayland dbus-daemon libglib2.0-bin at-spi2-core)
SOUND_TEST_PACKAGES=(pulseaudio pulseaudio-utils sox libcanberra-pulse sound-theme-freedesktop)
PACKAGING_TEST_PACKAGES=(dpkg-dev desktop-file-utils appstream)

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

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

configure_and_build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$(nproc)"
}

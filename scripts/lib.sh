# SPDX-License-Identifier: MIT
# Shared by the scripts in this folder: the Debian packages each task needs, installed
# when missing, and the configure-and-build step with the CMake presets.

TANDREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What builds the two programs, and what they load when they run; Qt SVG writes the
# convergence picture as SVG.
BUILD_PACKAGES="cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-svg-dev libxcb1-dev"
RUN_PACKAGES="libqt6widgets6 libqt6svg6 fonts-liberation2 qt6-translations-l10n"
# The test suites. DejaVu for the font dialog's tests: a family with faces of many
# names (Oblique, Condensed Bold), which only the extra package brings; bash-completion,
# which runs the programs' completion.
TEST_PACKAGES="libgtest-dev fonts-dejavu-core fonts-dejavu-extra bash-completion"
# The test build compiles the benchmarks too; bc is what they compare the Archimedes
# sum with.
BENCH_PACKAGES="libbenchmark-dev bc"
# A private X server with a window manager, for pictures of the windows in their frames
# and the tests of what the window manager does with them (wmctrl and xdotool close a
# window as a task bar, a key and a click do); a session bus with the accessibility bus,
# for what a screen reader reads of the windows.
DESKTOP_PACKAGES="xvfb xauth x11-utils icewm wmctrl xdotool dbus-daemon at-spi2-core"
# The fuzzers (clang's libFuzzer) and the checks of scripts/lint.
FUZZ_PACKAGES="clang libclang-rt-14-dev"
LINT_PACKAGES="clang-format cppcheck"
# What scripts/package needs before it can ask the source package for the rest
# (need_build_dependencies): dpkg-buildpackage and its tools.
PACKAGE_PACKAGES="dpkg-dev"

# root_prefix: prints nothing as root, "sudo" where sudo works without a password, and
# fails otherwise.
root_prefix() {
    [ "$(id -u)" -eq 0 ] && return 0
    command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null && echo sudo
}

# need_packages PKG...: installs the packages that are not installed yet, as root or
# with sudo; otherwise says which apt-get line to run, and fails.
need_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    apt_get_as_root "Debian packages" "${missing[*]}" install "${missing[@]}"
}

# need_build_dependencies FOLDER: installs what the Debian source package in FOLDER
# needs to build (its Build-Depends) and is not installed yet, as root or with sudo;
# otherwise says which apt-get line to run, and fails.
need_build_dependencies() {
    (cd "$1" && dpkg-checkbuilddeps 2>/dev/null) && return 0
    apt_get_as_root "build dependencies" "the build dependencies of $1" build-dep "$1"
}

# apt_get_as_root MISSING WHAT COMMAND ARGUMENT...: apt-get COMMAND ARGUMENT... after an
# update, as root or with sudo, saying that it installs WHAT; otherwise says that
# MISSING are missing and which apt-get line installs them, and fails.
apt_get_as_root() {
    local missing="$1" what="$2" command="$3" sudo
    shift 3
    if ! sudo="$(root_prefix)"; then
        echo "Missing $missing. Install them with:" >&2
        echo "  sudo apt-get $command -y $*" >&2
        return 1
    fi
    echo "Installing $what" >&2
    $sudo apt-get update -qq >&2 || return 1
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "$command" -y -qq --no-install-recommends "$@" >&2
}

# build_preset NAME [CMAKE-OPTION...]: configures (once, or again with the options) and
# builds the preset NAME.
build_preset() {
    local preset="$1"
    shift
    cd "$TANDREL_ROOT" || return 1
    cmake --preset "$preset" "$@" >/dev/null || return 1
    cmake --build --preset "$preset" -j "$(nproc)"
}

# on_desktop COMMAND...: runs COMMAND on a private X server, 1024 x 768, with the IceWM
# window manager in its classic theme, so that windows get their frames as on a desktop,
# and a session bus of its own, on which the accessibility bus starts when a program or a
# screen reader asks for it. The server takes the first free display from :99, or from
# TANDREL_DISPLAY_NUMBER.
on_desktop() {
    xvfb-run --server-num="${TANDREL_DISPLAY_NUMBER:-99}" --auto-servernum \
        --server-args="-screen 0 1024x768x24 -nolisten tcp" \
        dbus-run-session -- \
        bash -c 'source "$1" && shift && desktop_session "$@"' desktop "${BASH_SOURCE[0]}" "$@"
}

# desktop_session COMMAND...: on_desktop's inside: the window manager, then COMMAND.
desktop_session() {
    local session status=0
    session="$(mktemp -d)"
    printf 'ShowTaskBar=0\n' >"$session/preferences"
    printf 'Theme="win95/default.theme"\n' >"$session/theme"
    mkdir -m 700 "$session/runtime"
    export XDG_RUNTIME_DIR="$session/runtime"
    ICEWM_PRIVCFG="$session" icewm >"$session/icewm.log" 2>&1 &
    local wm=$!
    local tries
    for tries in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    "$@" || status=$?
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    rm -rf "$session"
    return "$status"
}

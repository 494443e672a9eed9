#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# start_failures.sh [--under WM] PROGRAM [ARG...] — the program where it
# cannot run, on an X server of 8 bits a pixel (xvfb.sh's): with no display
# (none named, one that does not answer, a Wayland compositor that is not
# there), with too little memory, and on the bare 8-bit screen; with
# --under WM, on that screen under the window manager WM alone. Each time
# it says so in one line that names the trouble and ends with status 1 at
# once, and leaves no core.
set -uo pipefail
wm=
if [ "${1:-}" = --under ]; then
    wm=$2
    shift 2
fi
program=("$@")
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
DESKTOP=start-failures

work=$(mktemp -d)
trap 'desktop_stop; rm -rf "$work"' EXIT
new_runtime_dir
# A core would be written into the folder the program runs in, where the
# machine keeps them there; wherever they go, a crash shows in the status.
ulimit -c unlimited 2>/dev/null

# fails WHAT EXPECTED-LINE ENV... — runs the program in the work folder
# with the environment given, for at most 60 seconds, and checks its
# status, its words and that it left no core.
fails() {
    local what="$1" want="$2" status
    shift 2
    (cd "$work" && exec env "$@" timeout -s KILL 60 "${program[@]}") >"$work/out" 2>&1 </dev/null
    status=$?
    expect "$what: the status" "$status" 1
    expect "$what: one line" "$(wc -l <"$work/out")" 1
    expect "$what: the words" "$(head -c 1000 "$work/out")" "$want"
    expect "$what: no core is left" "$(find "$work" -name 'core*' | wc -l)" 0
    rm -f "$work"/core*
}

depth_line="profile-vellix: the screen has 8 bits a pixel, too few to draw the windows on; it needs at least 15 (a screen of thousands of colours or more)"
expect "the X server's screen has 8 bits a pixel" "$(xdpyinfo | awk '/depth of root window/ {print $5}')" 8
if [ -n "$wm" ]; then
    DESKTOP=start-failures.$wm
    start_x11_wm "$wm"
    fails "a screen of 8 bits a pixel under a window manager" "$depth_line" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
    finish
    exit
fi

fails "DISPLAY unset" \
    "profile-vellix: no display could be opened: DISPLAY is not set, so there was no X display to try" \
    -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
fails "DISPLAY naming a display that is not there" \
    "profile-vellix: no display could be opened: the X display \":999\" (from DISPLAY) did not answer" \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:999
fails "Wayland asked for, with no compositor" \
    "profile-vellix: no display could be opened: no Wayland compositor answered at \"wayland-0\" in \"$runtime_dir\" (WAYLAND_DISPLAY is not set)" \
    -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland
fails "Wayland asked for, with no runtime folder" \
    "profile-vellix: no display could be opened: no Wayland compositor answered at \"wayland-0\" (WAYLAND_DISPLAY is not set, and XDG_RUNTIME_DIR is not set, which holds it)" \
    -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland

# 100 MiB of address space, where the toolkit hung before any window
# showed.
memory_fails() {
    local what="$1" status
    (cd "$work" && ulimit -v 102400 && exec timeout -s KILL 60 "${program[@]}") >"$work/out" 2>&1 </dev/null
    status=$?
    expect "$what: the status" "$status" 1
    expect "$what: the words" "$(head -c 1000 "$work/out")" \
        "profile-vellix: too little memory to start: it may use 100 MiB (ulimit -v or -d), and needs 150 MiB"
    expect "$what: no core is left" "$(find "$work" -name 'core*' | wc -l)" 0
}
memory_fails "100 MiB of memory"

fails "a screen of 8 bits a pixel" "$depth_line" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
finish

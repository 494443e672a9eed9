# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# Fluxbox on X11, with its tool bar; its keys are its defaults. A double
# click on the title shades the window there, so it is not asked.
screen=1600x1000x24
desktop_start() {
    new_runtime_dir
    # Its home's style sets no wallpaper: Fluxbox would put
    # up a message that it could not.
    mkdir -p "$runtime_dir/.fluxbox"
    printf '%s\n' "session.styleOverlay: $runtime_dir/.fluxbox/overlay" >"$runtime_dir/.fluxbox/init"
    echo 'background: none' >"$runtime_dir/.fluxbox/overlay"
    start_x11_wm fluxbox
}
close_button=-10
# It begins a move at the pointer's first motion, not where it was pressed.
dragged_by="30 25"
frame_bar=E3E5EB
requests=(
    "the window manager's maximise (Alt+F10)|key alt+F10|kept here"
    "the window manager's full screen (Alt+F11)|key alt+F11|kept here"
    "the window manager's maximise, asked from outside|ewmh maximized_vert,maximized_horz|kept here"
    "the window manager's full screen, asked from outside|ewmh fullscreen|kept here"
)

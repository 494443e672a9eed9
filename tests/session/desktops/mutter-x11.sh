# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# GNOME's mutter as an X11 window manager. It neither maximises nor tiles a
# window of one size; asked from outside, the window comes back.
screen=1600x1000x24
desktop_start() {
    new_runtime_dir
    GSETTINGS_BACKEND=memory start_x11_wm mutter --x11 --replace
}
close_button=-18
frame_bar=DDDAD6
frame_bar_text=dark
requests=(
    "a double click on the title|double-click|kept"
    "the window manager's Super+Up|key super+Up|kept here"
    "the window manager's Super+Left|key super+Left|kept here"
    "the window manager's maximise|ewmh maximized_vert,maximized_horz|kept here"
    "the window manager's full screen|ewmh fullscreen|kept here"
)

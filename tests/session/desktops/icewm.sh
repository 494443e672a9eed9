# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# IceWM on X11, with its task bar; its keys are its defaults.
screen=1600x1000x24
desktop_start() { start_x11_wm icewm; }
close_button=-10
frame_bar=CFCFFF
requests=(
    "a double click on the title|double-click|kept"
    "the window manager's maximise (Alt+F10)|key alt+F10|kept here"
    "the window manager's full screen (Alt+F11)|key alt+F11|kept here"
    "the window manager's maximise, asked from outside|ewmh maximized_vert,maximized_horz|kept here"
    "the window manager's full screen, asked from outside|ewmh fullscreen|kept here"
)

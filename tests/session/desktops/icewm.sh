# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# IceWM on X11, with its task bar; its keys are its defaults. Out of full
# screen, and after a maximise asked from outside, it may put the window
# back in the screen's top left corner rather than where it was (IceWM
# 3.7, in Debian 13, always does), and its default theme differs between
# releases, so neither the place nor the bar's colour is checked.
screen=1600x1000x24
desktop_start() { start_x11_wm icewm; }
close_button=-10
requests=(
    "a double click on the title|double-click|kept"
    "the window manager's maximise (Alt+F10)|key alt+F10|kept here"
    "the window manager's full screen (Alt+F11)|key alt+F11|kept"
    "the window manager's maximise, asked from outside|ewmh maximized_vert,maximized_horz|kept"
    "the window manager's full screen, asked from outside|ewmh fullscreen|kept"
)

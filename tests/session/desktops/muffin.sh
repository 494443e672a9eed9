# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# Cinnamon's window manager, muffin, on X11, without the Cinnamon shell.
# It needs cinnamon-settings-daemon's settings' schemas.
screen=1600x1000x24
# Debian 13's muffin (6.4) no longer guesses the session type: it is told.
desktop_start() { GSETTINGS_BACKEND=memory start_x11_wm muffin --x11 --replace; }
close_button=-10
frame_bar=DDDAD6
frame_bar_text=dark
requests=(
    "a double click on the title|double-click|kept"
    "the window manager's maximise (Alt+F10)|key alt+F10|kept here"
    "the window manager's left tile (Super+Left)|key super+Left|kept here"
    "the window manager's maximise, asked from outside|ewmh maximized_vert,maximized_horz|kept here"
    "the window manager's full screen, asked from outside|ewmh fullscreen|kept here"
)

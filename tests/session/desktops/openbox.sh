# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# Openbox, an X11 window manager with its own frames. It draws a maximise
# button on every frame, and maximises and makes full screen when asked
# from outside (EWMH).
screen=1024x768x24
desktop_start() { start_x11_wm openbox; }
close_button=-10
close_key=alt+F4
requests=(
    "a double click on the title|double-click|kept"
    "the frame's maximise button|button -26|kept"
    "the window manager's maximise|ewmh maximized_vert,maximized_horz|kept"
    "the window manager's full screen|ewmh fullscreen|kept"
)

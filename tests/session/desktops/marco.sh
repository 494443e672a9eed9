# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# MATE's window manager, marco, on X11, without its compositor. It reads
# its settings' schema from mate-settings-daemon-common, and aborts at
# start without it. Its tiling keys are off by default.
screen=1600x1000x24
desktop_start() { GSETTINGS_BACKEND=memory start_x11_wm marco --replace --no-composite; }
close_button=-10
frame_bar=EFEDEB
frame_bar_at=600
requests=(
    "a double click on the title|double-click|kept"
    "the window manager's maximise (Alt+F10)|key alt+F10|kept here"
    "the window manager's maximise, asked from outside|ewmh maximized_vert,maximized_horz|kept here"
    "the window manager's full screen, asked from outside|ewmh fullscreen|kept here"
)

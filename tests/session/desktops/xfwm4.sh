# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# Xfce's window manager, xfwm4, on X11, without its compositor; its keys
# are Xfce's defaults. It offers no maximise for a window of one size.
screen=1600x1000x24
desktop_start() {
    start_x11_wm xfwm4 --replace --compositor=off
    # It says it is there (its check window on the root) a moment before it
    # gives that window the focus, its own last focus change; only an event
    # after that counts.
    desktop_ready 20 "xfwm4's own focus" xfwm4_focused
    touch_root
}
xfwm4_focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($(xprop -root _NET_SUPPORTING_WM_CHECK | awk '{print $NF}')))" ]
}
close_button=-10
frame_bar=D8D5D2
requests=(
    "a double click on the title|double-click|kept"
    "the window manager's maximise (Alt+F10)|key alt+F10|kept here"
    "the window manager's full screen (Alt+F11)|key alt+F11|kept here"
    "the window manager's left tile (Super+KP_Left)|key super+KP_Left|kept here"
    "the window manager's maximise, asked from outside|ewmh maximized_vert,maximized_horz|kept here"
    "the window manager's full screen, asked from outside|ewmh fullscreen|kept here"
)

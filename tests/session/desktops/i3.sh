# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# i3, a tiling window manager on X11. It floats the window at its own size;
# tiled by hand beside two others, the window is forced into a third of
# the screen, narrower than itself, and on X11 it cannot refuse. Its frame
# has no buttons: a key closes.
screen=1600x1000x24
desktop_start() {
    new_runtime_dir
    printf '%s\n' 'font pango:DejaVu Sans 8' 'bindsym Mod4+f fullscreen toggle' \
        'bindsym Mod4+Shift+space floating toggle' 'bindsym Mod4+Shift+q kill' >"$runtime_dir/config"
    start_x11_wm i3 -c "$runtime_dir/config"
}
close_key=super+shift+q
frame_bar=285577
frame_bar_at=right
# i3 tells nothing of its frames on the X side: its tree has them.
frame_top() {
    i3-msg -t get_tree | jq --arg t "$1" '[.. | objects | select(.window_properties?.title? == $t)] | first // empty |
        .deco_rect.height'
}
# Two empty places beside the floating window, and the window tiled by
# hand among them.
i3_tile_narrow() {
    i3-msg -q open
    i3-msg -q open
    i3-msg -q "[title=\"^${main_title//./\\.}\$\"] focus"
    xdotool key super+shift+space
}
requests=(
    "a double click on the title|double-click|kept"
    "full screen (Super+F)|key super+f|kept here"
    "tiled by hand into a third of the screen|call i3_tile_narrow|reachable"
    "floating again (Super+Shift+Space)|key super+shift+space|kept"
)
# Pictured beside the window as it starts, after these.
pictured_requests=("call i3_tile_narrow")

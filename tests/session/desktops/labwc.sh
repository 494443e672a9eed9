# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# labwc, a stacking Wayland compositor (Debian 13 on), on its X11 back end,
# the program a native Wayland client in labwc's own frame, which offers
# maximise. Its output is 1024x768 at the X screen's top left; it tells no
# one where its windows are, so they are found against its background.
screen=1600x1000x24
protocol=wayland
output=1024x768
close_button=-13
frame_bar=E1DEDB
# It begins a move at the pointer's first motion, not where it was pressed.
dragged_by="30 25"
# Its default theme's frame: a border of 1 pixel, and 26 for the title.
labwc_border=1
labwc_title=26
desktop_start() {
    command -v labwc >/dev/null || { echo "SKIP labwc is not installed: Debian 13 has it, Debian 12 does not"; exit 77; }
    new_runtime_dir
    mkdir "$runtime_dir/labwc"
    # Its own keys, and one for full screen, which has none by default.
    cat >"$runtime_dir/labwc/rc.xml" <<'XML'
<?xml version="1.0"?>
<labwc_config>
  <keyboard>
    <default />
    <keybind key="W-F11"><action name="ToggleFullscreen" /></keybind>
  </keyboard>
</labwc_config>
XML
    WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 labwc -C "$runtime_dir/labwc" >"$runtime_dir/labwc.log" 2>&1 &
    desktop_pid=$!
    desktop_ready 30 labwc labwc_ready
    export QT_QPA_PLATFORM=wayland
}
labwc_ready() {
    WAYLAND_DISPLAY=$(cd "$runtime_dir" && find . -maxdepth 1 -regex '\./wayland-[0-9]+' -printf '%f\n' | head -n 1)
    export WAYLAND_DISPLAY
    [ -n "$WAYLAND_DISPLAY" ] && background_kept black
}
# The window drawn is the main window if it is as wide or as high as that
# (a tile may be narrower).
window_rect() {
    local x y w h main=
    read -r x y w h < <(drawn_rect)
    [ -n "$x" ] || return 0
    w=$((w - 2 * labwc_border))
    h=$((h - labwc_title - 2 * labwc_border))
    [ "$w" -ge "${main_size%x*}" ] || [ "$h" -ge "${main_size#*x}" ] && main=1
    if [ "$1" = "$main_title" ]; then
        [ -n "$main" ] || return 0
    else
        [ -z "$main" ] || return 0
    fi
    echo $((x + labwc_border)) $((y + labwc_title + labwc_border)) "$w" "$h"
}
frame_top() { echo $((labwc_title + labwc_border)); }
# Out of a tile, as a user takes a window out: by its title, away.
labwc_drag_out() {
    local x y
    read -r x y < <(frame_point "$main_title" 60)
    pointer_to "$x" "$y"
    xdotool mousedown 1 sleep 0.1 mousemove $((x + 10)) $((y + 5)) sleep 0.1 mousemove $((x + 200)) $((y + 100)) sleep 0.1 mouseup 1
}
labwc_snap_again() {
    labwc_drag_out
    sleep 0.5
    click "${role[NameBox]}"
    xdotool key super+Left
}
requests=(
    "a double click on the title|double-click|kept"
    "the frame's maximise button|button -39|kept here"
    "the compositor's full screen|key super+F11|kept here"
    "the compositor's left half (Super+Left)|key super+Left|kept"
    "dragged out and snapped to the left half again|call labwc_snap_again|kept"
    "dragged out of the tile|call labwc_drag_out|kept"
)
# Pictured beside the window as it starts, after these.
pictured_requests=("key super+Left" "call labwc_snap_again")

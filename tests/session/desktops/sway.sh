# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# sway, a tiling compositor, on its X11 back end, the program a native
# Wayland client. It floats the window at its own size; tiled by hand, the
# window keeps its size in the middle of its tile. Its frame has no
# buttons: a key closes.
screen=1600x1000x24
protocol=wayland
close_key=super+shift+q
frame_bar=285577
frame_bar_at=right
output=1400x950
desktop_start() {
    # sway will not run as root: it runs as nobody, in a runtime folder of
    # its own, and names its own socket.
    new_runtime_dir
    local user=()
    if [ "$(id -u)" = 0 ]; then
        chown nobody "$runtime_dir"
        user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    # The X server's cookie, where it has one, readable by sway's user.
    mkdir "$runtime_dir.sway"
    if [ -n "${XAUTHORITY:-}" ]; then
        cp "$XAUTHORITY" "$runtime_dir.sway/xauth"
        chmod 644 "$runtime_dir.sway/xauth"
    fi
    # As sway's own configuration has them, and no more.
    printf '%s\n' "output * mode $output" 'bindsym Mod4+f fullscreen toggle' \
        'bindsym Mod4+Shift+space floating toggle' 'bindsym Mod4+Shift+q kill' >"$runtime_dir.sway/conf"
    chmod 755 "$runtime_dir.sway"
    chmod 644 "$runtime_dir.sway/conf"
    "${user[@]}" env -i PATH="$PATH" DISPLAY="$DISPLAY" XAUTHORITY="$runtime_dir.sway/xauth" \
        XDG_RUNTIME_DIR="$runtime_dir" HOME=/nonexistent WLR_BACKENDS=x11 WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 sway -c "$runtime_dir.sway/conf" >"$runtime_dir.sway/sway.log" 2>&1 &
    desktop_pid=$!
    until_true 30 sway_ready || { echo "FAIL sway did not start"; cat "$runtime_dir.sway/sway.log"; exit 1; }
    export QT_QPA_PLATFORM=wayland
}
desktop_stop() {
    [ -n "${desktop_pid:-}" ] && kill "$desktop_pid" 2>/dev/null && wait "$desktop_pid" 2>/dev/null
    rm -rf "$runtime_dir" "$runtime_dir.sway"
    return 0
}
sway_ready() {
    local socket
    socket=$(cd "$runtime_dir" && find . -maxdepth 1 -name 'sway-ipc.*' -printf '%f\n' | head -n 1)
    [ -n "$socket" ] || return 1
    export SWAYSOCK="$runtime_dir/$socket"
    WAYLAND_DISPLAY=$(cd "$runtime_dir" && find . -maxdepth 1 -regex '\./wayland-[0-9]+' -printf '%f\n' | head -n 1)
    export WAYLAND_DISPLAY
    [ -n "$WAYLAND_DISPLAY" ] && swaymsg -t get_version >/dev/null 2>&1
}
# sway_window TITLE — "X Y WIDTH HEIGHT TITLEBAR" of the client area of the
# window with that title, and how far above it sway's bar begins (when it
# floats). A window smaller than its tile is shown in the tile's middle.
sway_window() {
    swaymsg -t get_tree 2>/dev/null | jq -r --arg t "$1" '
        [.. | objects | select(.name? == $t and .pid?)] | first // empty |
        (.rect.x + .window_rect.x + ((.window_rect.width - .geometry.width) / 2 | floor)) as $x |
        (.rect.y + .window_rect.y + ((.window_rect.height - .geometry.height) / 2 | floor)) as $y |
        "\($x) \($y) \(.geometry.width) \(.geometry.height) \($y - .deco_rect.y)"'
}
window_rect() { sway_window "$1" | awk '{print $1, $2, $3, $4}'; }
frame_top() { sway_window "$1" | awk '{print $5}'; }
requests=(
    "a double click on the title|double-click|kept"
    "the compositor's full screen (Super+F)|key super+f|kept here"
    "tiled by hand (Super+Shift+Space)|key super+shift+space|moved"
    "floating again (Super+Shift+Space)|key super+shift+space|kept"
)
# Pictured beside the window as it starts, after these.
pictured_requests=("key super+shift+space")

# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# GNOME's mutter, nested, the program a native Wayland client. mutter draws
# no frames for it: the program draws its own title bar. Half-screen tiling
# is insisted on, and the window keeps the tile, its own bar across it.
screen=1600x1000x24
protocol=wayland
draws_frame=no
close_button=-13
output=1400x950
desktop_start() {
    new_runtime_dir
    # Full screen has no key of its own in GNOME; it is given one.
    export XDG_CONFIG_HOME="$runtime_dir/config" GSETTINGS_BACKEND=keyfile
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
    printf '%s\n' '[org/gnome/desktop/wm/keybindings]' "toggle-fullscreen=['<Super>F11']" \
        >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    export WAYLAND_DISPLAY=vellix-session
    # Its home is the session's folder too: mutter keeps a session file
    # under ~/.local/share, which stays out of the user's.
    HOME="$runtime_dir" MUTTER_DEBUG_DUMMY_MODE_SPECS=$output \
        mutter --nested --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY" \
        >"$runtime_dir/mutter.log" 2>&1 &
    desktop_pid=$!
    # Ready once its output shows the desktop's background; that picture
    # is what the windows are found against (mutter tells no one where
    # its windows are).
    desktop_ready 30 mutter background_kept
    export QT_QPA_PLATFORM=wayland
}
# The window shown is the main window if it is at least as wide as that.
window_rect() {
    local x y w h
    read -r x y w h < <(drawn_rect)
    [ -n "$x" ] || return 0
    if [ "$1" = "$main_title" ]; then
        [ "$w" -ge "${main_size%x*}" ] || return 0
    else
        [ "$w" -lt "${main_size%x*}" ] || return 0
    fi
    echo "$x" $((y + own_title_bar)) "$w" $((h - own_title_bar))
}
frame_top() { echo "$own_title_bar"; }
requests=(
    "a double click on the title|double-click|kept"
    "the compositor's maximise (Super+Up)|key super+Up|kept here"
    "the compositor's full screen|key super+F11|kept here"
    "the compositor's left half (Super+Left)|key super+Left|tiled 0 $own_title_bar $((${output%x*} / 2)) $((${output#*x} - own_title_bar))"
    "out of the left half (Super+Left again)|key super+Left|kept here"
)
# Pictured beside the window as it starts, after these.
pictured_requests=("key super+Left")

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
    MUTTER_DEBUG_DUMMY_MODE_SPECS=$output \
        mutter --nested --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY" \
        >"$runtime_dir/mutter.log" 2>&1 &
    desktop_pid=$!
    # Ready once its output shows the desktop's background; that picture
    # is what the windows are found against (mutter tells no one where
    # its windows are), with the pointer parked.
    desktop_ready 30 mutter mutter_shows_background
    export QT_QPA_PLATFORM=wayland
}
# Whether mutter shows its background, not black, and the same in two
# pictures: it is kept as what the windows are found against.
mutter_shows_background() {
    park_pointer
    local picture="$runtime_dir/background.png"
    [ -f "$picture" ] && mv "$picture" "$picture.before"
    screen_picture png >"$picture"
    [ "$(convert "$picture" -format '%[fx:maxima.r+maxima.g+maxima.b>0.1]' info:)" = 1 ] &&
        [ -f "$picture.before" ] && pictures_alike "$picture" "$picture.before"
}
# What differs from mutter's background, but for the corner where the
# pointer rests, as "X Y WIDTH HEIGHT", or "none". (The border keeps the
# bounding box from taking a window in the top left for the background.)
mutter_difference() {
    local w=${output%x*} h=${output#*x}
    screen_picture ppm | convert "$runtime_dir/background.png" ppm:- -compose difference -composite \
        -fill black -draw "rectangle $((w - 40)),$((h - 40)) $w,$h" \
        -threshold 1% -bordercolor black -border 1 -format '%@' info: 2>/dev/null |
        awk -F'[x+]' '$1 > 0 {print $3 - 1, $4 - 1, $1, $2} $1 == 0 {print "none"}'
}
# The rectangle, "X Y WIDTH HEIGHT", of what is drawn over mutter's
# background: the one window shown, with its own title bar. mutter draws
# the pointer a little later where it has just been parked, so then the
# rectangle counts once two pictures give it alike.
mutter_drawn_rect() {
    local rect previous=
    if pointer_parked; then
        rect=$(mutter_difference)
        [ "$rect" = none ] || echo "$rect"
        return 0
    fi
    park_pointer
    for _ in $(seq 10); do
        rect=$(mutter_difference)
        [ -n "$rect" ] && [ "$rect" = "$previous" ] && break
        previous=$rect
    done
    [ "$rect" = none ] || echo "$rect"
}
# The window shown is the main window if it is the wide one.
window_rect() {
    local x y w h
    read -r x y w h < <(mutter_drawn_rect)
    [ -n "$x" ] || return 0
    if [ "$1" = "$main_title" ]; then
        [ "$w" -ge 600 ] || return 0
    else
        [ "$w" -lt 600 ] || return 0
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
# The request pictured beside the window as it starts.
pictured_request="key super+Left"

# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# Weston on its X11 back end, the program a native Wayland client. Weston
# draws no frames: the program draws its own title bar.
screen=1024x768x24
protocol=wayland
draws_frame=no
close_button=-13
desktop_start() {
    new_runtime_dir
    export WAYLAND_DISPLAY=vellix-session
    weston --backend=x11-backend.so --use-pixman --width=1000 --height=720 --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug \
        >"$runtime_dir/weston.log" 2>&1 &
    desktop_pid=$!
    # Ready when its shell has put up the panel.
    desktop_ready 20 weston sh -c 'weston-debug scene-graph 2>/dev/null | grep -q "panel for output"'
    # Weston follows the pointer only once it has seen it enter its
    # window; until then a click lands wherever it last thought the
    # pointer was. So the pointer goes out of the window (which is
    # smaller than the screen) and back over the desktop's background,
    # until the shell's cursor is seen there.
    until_true 20 weston_pointer_enters 900 650 || { echo "FAIL weston never saw the pointer"; exit 1; }
    export QT_QPA_PLATFORM=wayland
}
weston_pointer_enters() { # X Y — moves the pointer in there; true once weston's cursor is there
    xdotool mousemove 1015 760 sleep 0.05 mousemove "$1" "$2"
    weston-debug scene-graph 2>/dev/null | awk -v x="$1" -v y="$2" '
        /role wl_pointer-cursor/ { cursor = 1; next }
        cursor && /position:/ {
            gsub(/[(),>]/, " ")
            if ($2 > x - 40 && $2 < x + 40 && $3 > y - 40 && $3 < y + 40) found = 1
            cursor = 0
        }
        END { exit !found }'
}
# The Weston output's window lies at the top left of the X screen, so its
# coordinates are the screen's; the program's title bar is its window's top.
window_rect() {
    weston-debug scene-graph 2>/dev/null | awk -v title="$1" -v bar="$own_title_bar" '
        index($0, "top-level window '\''" title "'\''") { found = 1; next }
        found && /position:/ {
            gsub(/[(),>-]/, " ")
            print $2, $3 + bar, $4 - $2, $5 - $3 - bar
            exit
        }'
}
frame_top() { echo "$own_title_bar"; }
requests=(
    "a double click on the title|double-click|kept"
    "the compositor's maximise (Super+Shift+M)|key super+shift+m|kept"
    "the compositor's full screen (Super+Shift+F)|key super+shift+f|kept"
)

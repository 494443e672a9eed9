# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# KDE Plasma's KWin, nested, the program a native Wayland client, with
# Breeze frames. A window of one size is neither maximised, tiled nor made
# full screen by KWin.
screen=1600x1000x24
protocol=wayland
close_button=-19
frame_bar=EFF0F1
frame_bar_text=dark
output=1400x950
desktop_start() {
    new_runtime_dir
    export HOME="$runtime_dir" WAYLAND_DISPLAY=vellix-session
    # Debian's kwin_wayland carries a file capability that an
    # unprivileged container cannot grant; a plain copy needs none.
    cp "$(command -v kwin_wayland)" "$runtime_dir/kwin_wayland"
    QT_LOGGING_RULES="kwin_scripting.debug=true;js.debug=true;qml.debug=true" \
        "$runtime_dir/kwin_wayland" --x11-display "$DISPLAY" --socket "$WAYLAND_DISPLAY" \
        --width "${output%x*}" --height "${output#*x}" >"$runtime_dir/kwin.log" 2>&1 &
    desktop_pid=$!
    desktop_ready 30 kwin kwin_call /Scripting org.freedesktop.DBus.Peer.Ping
    export QT_QPA_PLATFORM=wayland
}
kwin_call() { # OBJECT METHOD ARG...
    gdbus call --session --dest org.kde.KWin --object-path "$1" --method "$2" "${@:3}"
}
# kwin_window TITLE — "X Y WIDTH HEIGHT TITLEBAR": the client area of the
# shown window with that title and the height of KWin's frame above it, as
# a KWin script reads them (KWin 6 tells no one on D-Bus); nothing while
# there is no such window.
kwin_window() {
    # A name of its own each time (this often runs in a subshell), by which
    # its answer is found in KWin's log.
    local name script
    name="vellix-probe-$(date +%s%N)"
    script="$runtime_dir/$name.js"
    # KWin 6 names the client area clientGeometry; 5.27 tells a window's
    # surface (bufferGeometry), which is the client area where KWin draws
    # the frame.
    sed "s/@TOKEN@/$name/; s/@TITLE@/$(sed 's/[\/&]/\\&/g' <<<"$1")/" >"$script" <<'SCRIPT'
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (const w of windows) {
    const f = w.frameGeometry;
    const c = w.clientGeometry || w.bufferGeometry;
    if (!w.minimized && w.caption === "@TITLE@")
        print("@TOKEN@ " + c.x + " " + c.y + " " + c.width + " " + c.height + " " + (c.y - f.y));
}
print("@TOKEN@ end");
SCRIPT
    kwin_call /Scripting org.kde.kwin.Scripting.loadScript "$script" "$name" >/dev/null || return 0
    kwin_call /Scripting org.kde.kwin.Scripting.start >/dev/null
    local _
    for _ in $(seq 100); do
        grep -aq "$name end" "$runtime_dir/kwin.log" && break
        sleep 0.02
    done
    kwin_call /Scripting org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
    rm -f "$script"
    grep -a "$name " "$runtime_dir/kwin.log" | grep -v "$name end" | head -n 1 |
        sed "s/.*$name //" | awk '{printf "%d %d %d %d %d\n", $1, $2, $3, $4, $5}'
}
window_rect() { kwin_window "$1" | awk '{print $1, $2, $3, $4}'; }
frame_top() { kwin_window "$1" | awk '{print $5}'; }
# Full screen has no key of its own there: a script asks, as the desktop's
# own menus do.
kwin_full_screen() {
    local file id
    file=$(mktemp -p "$runtime_dir" script-XXXXXX.js)
    echo '(workspace.activeWindow || workspace.activeClient).fullScreen = true;' >"$file"
    id=$(kwin_call /Scripting org.kde.kwin.Scripting.loadScript "$file" "$(basename "$file")" | grep -o '[0-9]\+')
    [ -n "$id" ] && kwin_call /Scripting org.kde.kwin.Scripting.start >/dev/null
}
requests=(
    "a double click on the title|double-click|kept"
    "the compositor's maximise (Meta+PgUp)|key super+Page_Up|kept here"
    "the compositor's left half (Meta+Left)|key super+Left|kept here"
    "the compositor's full screen|call kwin_full_screen|kept here"
)

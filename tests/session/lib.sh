# shellcheck shell=bash
# Shared by the session tests: the real program on a real display, driven
# only through the pointer and the keyboard, with results read back through
# the clipboard as a user would copy them. Sourced with DESKTOP set to one
# of:
#   x11      a bare X server, no window manager
#   openbox  Openbox, a real X11 window manager
#   weston   Weston on its X11 back end, the program a native Wayland client
#   mutter   GNOME's compositor, nested, the program a native Wayland client
#   kwin     KDE Plasma's compositor, nested, likewise
#   sway     a tiling compositor on its X11 back end, likewise
#   mutter-x11, kwin-x11   GNOME's and KDE Plasma's window managers on X11
# The Wayland compositors each get a D-Bus session of their own (the test
# runs inside dbus-run-session). Every wait is on a condition, with a limit.

passes=0
failures=0
main_title="Dovrik's Profile Vellix v. 1.1"
about_title="About"
# The program draws its own title bar where the compositor draws no frame
# (Weston, GNOME), this high.
own_title_bar=26
# The nested compositors' output: the top left of the X screen, this big.
output_width=1400
output_height=950

is_wayland() { case "$DESKTOP" in weston | mutter | kwin | sway) return 0 ;; esac; return 1; }

expect() { # what actual expected
    if [ "$2" == "$3" ]; then
        echo "ok   $1"
        passes=$((passes + 1))
    else
        echo "FAIL $1: got [$2], expected [$3]"
        failures=$((failures + 1))
    fi
}

finish() {
    echo "session ($DESKTOP): $passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# until SECONDS COMMAND... — runs the command until it succeeds, for at
# most that long.
until_true() {
    local limit=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s%N)" -lt "$limit" ] || return 1
        sleep 0.05
    done
}

start_desktop() {
    case "$DESKTOP" in
    x11) ;;
    openbox | mutter-x11 | kwin-x11)
        case "$DESKTOP" in
        openbox) openbox >/dev/null 2>&1 & ;;
        mutter-x11)
            new_runtime_dir
            GSETTINGS_BACKEND=memory mutter --x11 --replace >"$XDG_RUNTIME_DIR/mutter.log" 2>&1 &
            ;;
        kwin-x11)
            new_runtime_dir
            # Compositing on Xvfb's software GL draws every client black.
            HOME="$XDG_RUNTIME_DIR" KWIN_COMPOSE=N kwin_x11 --replace >"$XDG_RUNTIME_DIR/kwin.log" 2>&1 &
            ;;
        esac
        desktop_pid=$!
        until_true 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
            { echo "FAIL $DESKTOP did not start"; cat "${XDG_RUNTIME_DIR:-/dev/null}"/*.log 2>/dev/null; exit 1; }
        ;;
    weston)
        export XDG_RUNTIME_DIR
        XDG_RUNTIME_DIR=$(mktemp -d)
        chmod 700 "$XDG_RUNTIME_DIR"
        export WAYLAND_DISPLAY=vellix-session
        weston --backend=x11-backend.so --use-pixman --width=1000 --height=720 --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug \
            >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
        desktop_pid=$!
        # Ready when its shell has put up the panel.
        until_true 20 sh -c 'weston-debug scene-graph 2>/dev/null | grep -q "panel for output"' ||
            { echo "FAIL weston did not start"; cat "$XDG_RUNTIME_DIR/weston.log"; exit 1; }
        # Weston follows the pointer only once it has seen it enter its
        # window; until then a click lands wherever it last thought the
        # pointer was. So the pointer goes out of the window (which is
        # smaller than the screen) and back over the desktop's background,
        # until the shell's cursor is seen there.
        until_true 20 weston_pointer_enters 900 650 ||
            { echo "FAIL weston never saw the pointer"; exit 1; }
        export QT_QPA_PLATFORM=wayland
        ;;
    mutter)
        new_runtime_dir
        # Full screen has no key of its own in GNOME; it is given one.
        export XDG_CONFIG_HOME="$XDG_RUNTIME_DIR/config" GSETTINGS_BACKEND=keyfile
        mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
        printf '%s\n' '[org/gnome/desktop/wm/keybindings]' "toggle-fullscreen=['<Super>F11']" \
            >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
        export WAYLAND_DISPLAY=vellix-session
        MUTTER_DEBUG_DUMMY_MODE_SPECS=${output_width}x$output_height \
            mutter --nested --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY" \
            >"$XDG_RUNTIME_DIR/mutter.log" 2>&1 &
        desktop_pid=$!
        # Ready once its output shows the desktop's background; that picture
        # is what the windows are found against (mutter tells no one where
        # its windows are), with the pointer parked.
        until_true 30 mutter_shows_background ||
            { echo "FAIL mutter did not start"; cat "$XDG_RUNTIME_DIR/mutter.log"; exit 1; }
        export QT_QPA_PLATFORM=wayland
        ;;
    kwin)
        new_runtime_dir
        export HOME="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY=vellix-session
        # Debian's kwin_wayland carries a file capability that an
        # unprivileged container cannot grant; a plain copy needs none.
        cp "$(command -v kwin_wayland)" "$XDG_RUNTIME_DIR/kwin_wayland"
        QT_LOGGING_RULES="kwin_scripting.debug=true;js.debug=true;qml.debug=true" "$XDG_RUNTIME_DIR/kwin_wayland" --x11-display "$DISPLAY" --socket "$WAYLAND_DISPLAY" \
            --width "$output_width" --height "$output_height" >"$XDG_RUNTIME_DIR/kwin.log" 2>&1 &
        desktop_pid=$!
        until_true 30 kwin_call /Scripting org.freedesktop.DBus.Peer.Ping ||
            { echo "FAIL kwin did not start"; cat "$XDG_RUNTIME_DIR/kwin.log"; exit 1; }
        export QT_QPA_PLATFORM=wayland
        ;;
    sway)
        # sway will not run as root: it runs as nobody, in a runtime folder
        # of its own, and names its own socket.
        new_runtime_dir
        local user=()
        if [ "$(id -u)" = 0 ]; then
            chown nobody "$XDG_RUNTIME_DIR"
            user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        fi
        # The X server's cookie, where it has one, readable by sway's user.
        if [ -n "${XAUTHORITY:-}" ]; then
            cp "$XAUTHORITY" "$XDG_RUNTIME_DIR.xauth"
            chmod 644 "$XDG_RUNTIME_DIR.xauth"
        fi
        # As sway's own configuration has them, and no more.
        printf '%s\n' "output * mode ${output_width}x$output_height" 'bindsym Mod4+f fullscreen toggle' \
            'bindsym Mod4+Shift+space floating toggle' 'bindsym Mod4+Shift+q kill' >"$XDG_RUNTIME_DIR.conf"
        chmod 644 "$XDG_RUNTIME_DIR.conf"
        "${user[@]}" env -i PATH="$PATH" DISPLAY="$DISPLAY" XAUTHORITY="${XDG_RUNTIME_DIR}.xauth" \
            XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" HOME=/nonexistent WLR_BACKENDS=x11 WLR_RENDERER=pixman \
            WLR_LIBINPUT_NO_DEVICES=1 sway -c "$XDG_RUNTIME_DIR.conf" >"$XDG_RUNTIME_DIR.log" 2>&1 &
        desktop_pid=$!
        until_true 30 sway_ready ||
            { echo "FAIL sway did not start"; cat "$XDG_RUNTIME_DIR.log"; exit 1; }
        export QT_QPA_PLATFORM=wayland
        ;;
    esac
}

new_runtime_dir() {
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
}

# A picture of the nested compositor's output, as PNG on standard output.
output_picture() {
    xwd -root -silent | convert xwd:- -crop "${output_width}x$output_height+0+0" +repage png:-
}

# The pointer rests in the output's bottom right corner, where the windows
# are not and a compositor draws it always alike.
park_pointer() {
    pointer_to $((output_width - 1)) $((output_height - 1))
}
pointer_parked() {
    # shellcheck disable=SC2034 # the eval sets all four; only X and Y are read
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X $Y" = "$((output_width - 1)) $((output_height - 1))" ]
}

# Whether mutter shows its background, not black, and the same in two
# pictures: it is kept as what the windows are found against.
mutter_shows_background() {
    park_pointer
    local picture="$XDG_RUNTIME_DIR/background.png"
    [ -f "$picture" ] && mv "$picture" "$picture.before"
    output_picture >"$picture"
    [ "$(convert "$picture" -format '%[fx:maxima.r+maxima.g+maxima.b>0.1]' info:)" = 1 ] &&
        [ -f "$picture.before" ] && [ "$(compare -metric AE "$picture" "$picture.before" null: 2>&1)" = 0 ]
}

# What differs from mutter's background, but for the corner where the
# pointer rests, as "X Y WIDTH HEIGHT", or "none". (The border keeps the
# bounding box from taking a window in the top left for the background.)
mutter_difference() {
    xwd -root -silent | convert "$XDG_RUNTIME_DIR/background.png" \
        \( xwd:- -crop "${output_width}x$output_height+0+0" +repage \) -compose difference -composite \
        -fill black -draw "rectangle $((output_width - 40)),$((output_height - 40)) $output_width,$output_height" \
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
    script="$XDG_RUNTIME_DIR/$name.js"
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
        grep -aq "$name end" "$XDG_RUNTIME_DIR/kwin.log" && break
        sleep 0.02
    done
    kwin_call /Scripting org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
    rm -f "$script"
    grep -a "$name " "$XDG_RUNTIME_DIR/kwin.log" | grep -v "$name end" | head -n 1 |
        sed "s/.*$name //" | awk '{printf "%d %d %d %d %d\n", $1, $2, $3, $4, $5}'
}

# kwin_script JAVASCRIPT — runs a KWin script, as a desktop's own menus do.
kwin_script() {
    local file id
    file=$(mktemp -p "$XDG_RUNTIME_DIR" script-XXXXXX.js)
    printf '%s\n' "$1" >"$file"
    id=$(kwin_call /Scripting org.kde.kwin.Scripting.loadScript "$file" "$(basename "$file")" | grep -o '[0-9]\+')
    [ -n "$id" ] && kwin_call /Scripting org.kde.kwin.Scripting.start >/dev/null
}

sway_ready() {
    local sockets path
    sockets=("$XDG_RUNTIME_DIR"/sway-ipc.*)
    [ -e "${sockets[0]}" ] || return 1
    export SWAYSOCK="${sockets[0]}"
    WAYLAND_DISPLAY=
    for path in "$XDG_RUNTIME_DIR"/wayland-*; do
        [[ ${path##*/} =~ ^wayland-[0-9]+$ ]] && WAYLAND_DISPLAY=${path##*/} && break
    done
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

stop_desktop() {
    [ -n "${desktop_pid:-}" ] && kill "$desktop_pid" 2>/dev/null && wait "$desktop_pid" 2>/dev/null
    if is_wayland || [ "$DESKTOP" = mutter-x11 ] || [ "$DESKTOP" = kwin-x11 ]; then
        rm -rf "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR.xauth" "$XDG_RUNTIME_DIR.conf" "$XDG_RUNTIME_DIR.log"
    fi
    return 0
}

# shown_x11_window TITLE — prints the X window id of the shown window with
# exactly that title, or nothing.
shown_x11_window() {
    local ids id
    ids=$(xdotool search --onlyvisible --name "^${1//./\\.}\$" 2>/dev/null)
    # A window manager that draws frames in a client of its own (GNOME's
    # from mutter 44 on) gives the frame the window's title too: the window
    # itself is the one the window manager manages (WM_STATE).
    for id in $ids; do
        if xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state'; then
            echo "$id"
            return
        fi
    done
    head -n 1 <<<"$ids"
}

shows_icon() { # TITLE — whether the shown X11 window gives the desktop the program's icon
    local id
    id=$(shown_x11_window "$1")
    [ -n "$id" ] || return 1
    # The icon's first image, as ARGB numbers after its width and height:
    # the program's icon is mostly its blue, which Wine's stand-in is not.
    xprop -id "$id" -f _NET_WM_ICON 32c _NET_WM_ICON | tr -d ',' | awk '
        { for (i = 3; i <= NF; i++) v[n++] = $i }
        END {
            if (n < 2) exit 1
            size = v[0] * v[1]
            for (i = 2; i < 2 + size; i++) {
                r = int(v[i] / 65536) % 256; g = int(v[i] / 256) % 256; b = v[i] % 256
                if (b > 180 && r < 120 && g < 150) blue++
            }
            exit !(blue * 4 > size)
        }'
}
# shown_rect TITLE — prints "X Y WIDTH HEIGHT" of the window's client area
# on the screen, or nothing while no such window is shown.
shown_rect() {
    case "$DESKTOP" in
    x11 | openbox | mutter-x11 | kwin-x11)
        local id info
        id=$(shown_x11_window "$1")
        [ -n "$id" ] || return 0
        info=$(xwininfo -id "$id" 2>/dev/null) || return 0
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
             /^ +Width:/ {w=$NF} /^ +Height:/ {h=$NF} /Map State: IsViewable/ {v=1}
             END {if (v) print x, y, w, h}' <<<"$info"
        ;;
    weston)
        # The Weston output's window lies at the top left of the X screen,
        # so its coordinates are the screen's.
        weston-debug scene-graph 2>/dev/null | awk -v title="$1" -v bar="$own_title_bar" '
            index($0, "top-level window '\''" title "'\''") { found = 1; next }
            found && /position:/ {
                gsub(/[(),>-]/, " ")
                print $2, $3 + bar, $4 - $2, $5 - $3 - bar
                exit
            }'
        ;;
    mutter)
        # The main window is the wide one.
        local x y w h
        read -r x y w h < <(mutter_drawn_rect)
        [ -n "$x" ] || return 0
        if [ "$1" = "$main_title" ]; then
            [ "$w" -ge 600 ] || return 0
        else
            [ "$w" -lt 600 ] || return 0
        fi
        echo "$x" $((y + own_title_bar)) "$w" $((h - own_title_bar))
        ;;
    kwin) kwin_window "$1" | awk '{print $1, $2, $3, $4}' ;;
    sway)
        sway_window "$1" | awk '{print $1, $2, $3, $4}'
        ;;
    esac
}

is_shown() { [ -n "$(shown_rect "$1")" ]; }
is_hidden() { [ -z "$(shown_rect "$1")" ]; }
shown_count() { # how many of the two windows are shown
    local n=0
    is_shown "$main_title" && n=$((n + 1))
    is_shown "$about_title" && n=$((n + 1))
    echo "$n"
}

# at TITLE LEFT TOP WIDTH HEIGHT — the screen position of the centre of a
# control, from its rectangle in twips.
at() {
    local x y _w _h
    read -r x y _w _h < <(shown_rect "$1")
    [ -n "$x" ] || return 1
    echo $((x + ($2 + $4 / 2) / 15)) $((y + ($3 + $5 / 2) / 15))
}

# pointer_to X Y — moves the pointer there and waits until it is there.
# (xdotool's own wait never ends when the pointer is there already.)
pointer_to() {
    # shellcheck disable=SC2034 # the eval sets all four; only X and Y are read
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X $Y" = "$1 $2" ] || xdotool mousemove --sync "$1" "$2"
}

click() { # TITLE LEFT TOP WIDTH HEIGHT
    local x y
    read -r x y < <(at "$@") || { echo "FAIL no window '$1' to click in"; failures=$((failures + 1)); return 0; }
    # SESSION_TRACE=1 tells where each click goes.
    [ -n "${SESSION_TRACE:-}" ] && echo "click $x $y ($*)" >&2
    pointer_to "$x" "$y"
    xdotool click 1
}

# click_to_show TITLE LEFT TOP WIDTH HEIGHT SHOWN — clicks a button that
# shows the window SHOWN, and waits until it is shown. A window just shown
# under Weston may not have the pointer yet, and then the click is lost:
# only then, with SHOWN still not there after a few seconds, it clicks again.
click_to_show() {
    local attempt
    for attempt in 1 2 3; do
        click "${@:1:5}"
        until_true 3 is_shown "$6" && return 0
        [ -n "${SESSION_TRACE:-}" ] && echo "click $attempt on '$1' showed no '$6'" >&2
    done
    return 1
}

type_into() { # TITLE LEFT TOP WIDTH HEIGHT TEXT
    click "${@:1:5}"
    xdotool key ctrl+a
    xdotool type --delay 5 "$6"
}

clipboard() {
    if is_wayland; then
        timeout 2 wl-paste --no-newline 2>/dev/null
    else
        timeout 2 xclip -o -selection clipboard 2>/dev/null
    fi
}

# copied_from TITLE LEFT TOP WIDTH HEIGHT EXPECTED — clicks into a field,
# selects all and copies it, and prints what the clipboard holds once it
# holds EXPECTED, or after a few seconds. On X11 the clipboard is first
# given a marker, since copying an empty field copies nothing.
copied_from() {
    local marker="<nothing copied>" want="$6" copied
    if ! is_wayland; then
        printf '%s' "$marker" | xclip -i -selection clipboard >/dev/null 2>&1
        [ -n "$want" ] || want=$marker
    fi
    click "${@:1:5}"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 50); do
        copied=$(clipboard)
        [ "$copied" == "$want" ] && break
        sleep 0.1
    done
    [ "$copied" == "$marker" ] || printf '%s' "$copied"
}

program_running() { kill -0 "$program_pid" 2>/dev/null; }

start_program() { # COMMAND...
    "$@" &
    program_pid=$!
    until_true 20 is_shown "$main_title" || { echo "FAIL the main window never showed"; exit 1; }
}

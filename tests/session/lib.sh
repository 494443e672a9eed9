# Shared by the session tests: the real program on a real display, driven
# only through the pointer and the keyboard, with results read back through
# the clipboard as a user would copy them. Sourced with DESKTOP set to one
# of:
#   x11      a bare X server, no window manager
#   openbox  Openbox, a real X11 window manager
#   weston   Weston on its X11 back end, the program a native Wayland client
# Every wait is on a condition, with a limit.

passes=0
failures=0
main_title="Dovrik's Profile Vellix v. 1.1"
about_title="About"
# The program draws its own title bar on Wayland, this high.
wayland_title_bar=26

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
    openbox)
        openbox >/dev/null 2>&1 &
        desktop_pid=$!
        until_true 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
            { echo "FAIL openbox did not start"; exit 1; }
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
    esac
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
    [ -n "${desktop_pid:-}" ] && kill "$desktop_pid" 2>/dev/null
    [ "$DESKTOP" = weston ] && rm -rf "$XDG_RUNTIME_DIR"
    return 0
}

# shown_x11_window TITLE — prints the X window id of the shown window with
# exactly that title, or nothing.
shown_x11_window() {
    xdotool search --onlyvisible --name "^$(sed 's/[.]/\\./g' <<<"$1")\$" 2>/dev/null | head -n 1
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
    x11 | openbox)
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
        weston-debug scene-graph 2>/dev/null | awk -v title="$1" -v bar="$wayland_title_bar" '
            index($0, "top-level window '\''" title "'\''") { found = 1; next }
            found && /position:/ {
                gsub(/[(),>-]/, " ")
                print $2, $3 + bar, $4 - $2, $5 - $3 - bar
                exit
            }'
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
    case "$DESKTOP" in
    weston) timeout 2 wl-paste --no-newline 2>/dev/null ;;
    *) timeout 2 xclip -o -selection clipboard 2>/dev/null ;;
    esac
}

# copied_from TITLE LEFT TOP WIDTH HEIGHT EXPECTED — clicks into a field,
# selects all and copies it, and prints what the clipboard holds once it
# holds EXPECTED, or after a few seconds. On X11 the clipboard is first
# given a marker, since copying an empty field copies nothing.
copied_from() {
    local marker="<nothing copied>" want="$6" copied
    if [ "$DESKTOP" != weston ]; then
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

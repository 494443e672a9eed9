# shellcheck shell=bash source-path=SCRIPTDIR disable=SC2034 # (the names it sets are read by the scripts that source it)
# Shared by the session tests: the real program on a real display, driven
# only through the pointer and the keyboard, with results read back through
# the clipboard as a user would copy them. Every wait is on a condition,
# with a limit.
#
# The program's facts (its version and titles, the windows' sizes, every
# control's rectangle, the Tab order, and its own title bar's height and
# colours) come from facts.sh, which the build's session_facts writes from
# the program's own tables; SESSION_FACTS names it, or it lies beside this
# file.
#
# Each desktop is one driver, desktops/NAME.sh, loaded by use_desktop NAME.
# A driver answers the same questions for every scenario, and no scenario
# asks which desktop it is in:
#   screen           the X screen it runs in, WIDTHxHEIGHTxDEPTH
#   protocol         x11 or wayland: how the program and the clipboard talk
#   desktop_start    starts the desktop and waits until it is ready
#   desktop_stop     stops it and removes what it left (optional)
#   window_rect T    "X Y WIDTH HEIGHT" of the client area of the shown
#                    window titled T, or nothing
#   frame_top T      how high the frame is above that client area
#   draws_frame      no where the program draws its own title bar
#   close_button     where the frame's close button is, as pixels from the
#                    client area's right (negative); empty if it has none
#   close_key        the desktop's key that closes the active window, if any
#   frame_bar        the colour of the frame's title bar when active, as
#                    RRGGBB, read at frame_bar_at (left, right, or so
#                    many pixels from the client area's left); with
#                    frame_bar_text=dark, an active title is darker text
#   dragged_by       "X Y": how far the window moves when its title is
#                    pressed and the pointer moved by 10 5 and then to 40 30
#   requests         the requests a user makes there, one row each:
#                    "WHAT|ACTION|OUTCOME" (see desktop.sh)
#   pictured_requests  the requests after which the desktop's picture is
#                    taken too (desktop-shots.sh), as ACTIONs
#   output           WIDTHxHEIGHT where the desktop shows itself in the top
#                    left of the X screen only (a nested compositor)

passes=0
failures=0
here_session=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=facts.sh.in
source "${SESSION_FACTS:-$here_session/facts.sh}" ||
    { echo "FAIL no facts.sh (the build writes it; SESSION_FACTS names it)"; exit 1; }

expect() { # WHAT ACTUAL EXPECTED
    if [ "$2" == "$3" ]; then
        echo "ok   $1"
        passes=$((passes + 1))
    else
        echo "FAIL $1: got [$2], expected [$3]"
        failures=$((failures + 1))
    fi
}
# expect_broken REASON WHAT ACTUAL EXPECTED — a check known to fail, for
# the reason given; once it passes, the mark must go, so that fails.
expect_broken() {
    if [ "$3" == "$4" ]; then
        echo "FAIL $2: passes now; it is no longer broken ($1)"
        failures=$((failures + 1))
    else
        echo "xfail $2: got [$3], expected [$4] ($1)"
    fi
}

finish() {
    echo "session ($DESKTOP): $passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# until_true SECONDS COMMAND... — runs the command until it succeeds, for at
# most that long.
until_true() {
    local limit=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s%N)" -lt "$limit" ] || return 1
        sleep 0.05
    done
}

# --- The drivers' defaults, and loading one --------------------------------

protocol=x11
draws_frame=yes
keys_follow_pointer=no
close_button=
close_key=
frame_bar=
frame_bar_at=left
frame_bar_text=
output=
dragged_by="40 30"
requests=()
pictured_requests=()
desktop_pid=
desktop_start() { :; }
window_rect() { x11_rect "$1"; }
frame_top() { x11_frame_top "$1"; }

use_desktop() { # NAME
    DESKTOP="$1"
    # shellcheck source=/dev/null
    source "$here_session/desktops/$1.sh" || { echo "FAIL no driver for the desktop $1"; exit 1; }
}

# use_bare_x11 PROGRAM — the desktop of a scenario meant for a bare X server
# (x11), where PROGRAM is the first word of the program's command. Under
# Wine from version 10 on it is Openbox instead: on an X server with no
# window manager, Wine 10 leaves a window that the program hides mapped, so
# the hand-over to About and back could not pass there for Wine's own
# reason. Wine's version decides, and the session says so.
use_bare_x11() {
    local version major
    if [ "$(basename "$1")" = wine ]; then
        version=$(wine --version 2>/dev/null)
        major=$(sed -nE 's/^wine-([0-9]+).*/\1/p' <<<"$version")
        if [ "${major:-0}" -ge 10 ]; then
            echo "note: under $version on a bare X server a hidden window stays mapped, so this session runs under Openbox"
            use_desktop openbox
            return
        fi
    fi
    use_desktop x11
}

is_wayland() { [ "$protocol" = wayland ]; }

new_runtime_dir() {
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    runtime_dir=$XDG_RUNTIME_DIR
}

# desktop_ready SECONDS WHAT COMMAND... — waits until the command holds;
# otherwise ends the test, with what the desktop said.
desktop_ready() {
    local limit="$1" what="$2"
    shift 2
    until_true "$limit" "$@" && return 0
    echo "FAIL $what did not start"
    [ -n "${runtime_dir:-}" ] && cat "$runtime_dir"/*.log 2>/dev/null
    exit 1
}

desktop_stop() {
    [ -n "${desktop_pid:-}" ] && kill "$desktop_pid" 2>/dev/null && wait "$desktop_pid" 2>/dev/null
    [ -n "${runtime_dir:-}" ] && rm -rf "$runtime_dir"
    return 0
}

# start_x11_wm COMMAND... — an X11 window manager, ready once it has said
# so on the root window (_NET_SUPPORTING_WM_CHECK) and has taken in a
# window since; its output goes to a log in a runtime folder of its own,
# which is its home too: no user's settings reach it, and two sessions side
# by side share no files.
start_x11_wm() {
    [ -n "${runtime_dir:-}" ] || new_runtime_dir
    HOME="$runtime_dir" "$@" >"$runtime_dir/wm.log" 2>&1 &
    desktop_pid=$!
    desktop_ready 20 "$DESKTOP" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
    desktop_ready 30 "$DESKTOP" x11_wm_takes_windows
    touch_root
}

# x11_wm_takes_windows — whether the window manager takes in a new window
# (gives it WM_STATE) within two seconds; a small window of the test's own
# is shown, and closed again. A window manager may say that it has taken
# the screen before it handles windows: Openbox, still loading its theme
# (building a font cache on a fresh install), loses the map of a window
# shown in that moment, and the window never shows.
x11_wm_takes_windows() {
    local probe id taken=1 limit=$(($(date +%s%N) + 2000000000))
    xmessage -title vellix-wm-probe "window manager probe" >/dev/null 2>&1 &
    probe=$!
    while [ "$taken" -ne 0 ] && [ "$(date +%s%N)" -lt "$limit" ]; do
        for id in $(xdotool search --name '^vellix-wm-probe$' 2>/dev/null); do
            xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state' && taken=0
        done
        [ "$taken" -eq 0 ] || sleep 0.05
    done
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    # Gone before the program starts, so that nothing of it is focused or
    # found in its place.
    until_true 5 sh -c '! xdotool search --name "^vellix-wm-probe\$"'
    return "$taken"
}

# touch_root — changes a property of the root window, an event with the
# time of now for the window manager. A window manager gives a new window
# the focus with the time of the last event it has seen, and the X server
# ignores a focus change older than the last one: a window mapped before
# any event newer than the manager's own last focus change reached it is
# left without the focus (xfwm4 does this on a busy machine). A user's
# program starts in a desktop that has seen events since it started.
touch_root() { xprop -root -f _VELLIX_SESSION 8s -set _VELLIX_SESSION started; }

# --- X11 windows -----------------------------------------------------------

# x11_window TITLE — the X window id of the shown window with exactly that
# title, or nothing.
x11_window() {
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
x11_rect() { # TITLE
    local id info
    id=$(x11_window "$1")
    [ -n "$id" ] || return 0
    info=$(xwininfo -id "$id" 2>/dev/null) || return 0
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /^ +Width:/ {w=$NF} /^ +Height:/ {h=$NF} /Map State: IsViewable/ {v=1}
         END {if (v) print x, y, w, h}' <<<"$info"
}
x11_frame_top() { # TITLE
    xprop -id "$(x11_window "$1")" _NET_FRAME_EXTENTS | awk -F', ' '/=/ {print $3}'
}

shows_icon() { # TITLE — whether the shown X11 window gives the desktop the program's icon
    local id
    id=$(x11_window "$1")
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

# --- Pictures --------------------------------------------------------------

# screen_picture [FORMAT] — the desktop as shown, as PNG (or FORMAT: ppm
# is quicker to pass on) on standard output.
screen_picture() {
    if [ -n "$output" ]; then
        xwd -root -silent | convert xwd:- -crop "$output+0+0" +repage "${1:-png}:-"
    else
        xwd -root -silent | convert xwd:- "${1:-png}:-"
    fi
}
# pictures_alike A B — whether two pictures have no pixel apart.
pictures_alike() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# steady_picture FILE COMMAND... — the command's picture (PNG on standard
# output) into FILE, once two taken a moment apart are alike.
steady_picture() {
    local file="$1"
    shift
    for _ in $(seq 20); do
        "$@" >"$file.before" 2>/dev/null || { sleep 0.2; continue; }
        sleep 0.3
        "$@" >"$file" 2>/dev/null && pictures_alike "$file.before" "$file" && break
    done
    rm -f "$file.before"
    [ -s "$file" ]
}
window_picture() { # TITLE — the shown X11 window alone
    local id
    id=$(x11_window "$1")
    [ -n "$id" ] && import -window "$id" png:-
}

# The pointer rests in the bottom right corner of what the desktop shows,
# where the windows are not and a compositor draws it always alike.
corner() {
    local size=${output:-$(xdpyinfo | awk '/dimensions:/ {print $2}')}
    echo $((${size%x*} - 1)) $((${size#*x} - 1))
}
park_pointer() { # shellcheck disable=SC2046 # (corner gives the two numbers as two words)
    pointer_to $(corner)
}
pointer_parked() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X $Y" = "$(corner)" ]
}

# --- The program's windows -------------------------------------------------

shown_rect() { window_rect "$1"; }
is_shown() { [ -n "$(shown_rect "$1")" ]; }
is_hidden() { [ -z "$(shown_rect "$1")" ]; }
shown_count() { # how many of the two windows are shown
    local n=0
    is_shown "$main_title" && n=$((n + 1))
    is_shown "$about_title" && n=$((n + 1))
    echo "$n"
}
shown_size() { # TITLE — WIDTHxHEIGHT of its client area
    local _x _y w h
    read -r _x _y w h < <(shown_rect "$1")
    echo "${w:-?}x${h:-?}"
}
title_of() { # CONTROL — the title of the window that holds the control
    case "$1" in
    Form1.*) echo "$main_title" ;;
    Form2.*) echo "$about_title" ;;
    esac
}

# at CONTROL — the screen position of the centre of a control (Form1.Text1,
# Form2.Command1), from its rectangle in the program's table.
at() {
    local x y _w _h left top width height
    read -r left top width height <<<"${controls[$1]:?no control $1}"
    read -r x y _w _h < <(shown_rect "$(title_of "$1")")
    [ -n "$x" ] || return 1
    echo $((x + (left + width / 2) / twips_per_pixel)) $((y + (top + height / 2) / twips_per_pixel))
}

# pointer_to X Y — moves the pointer there and waits until it is there.
# (xdotool's own wait never ends when the pointer is there already.)
pointer_to() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X $Y" = "$1 $2" ] || xdotool mousemove --sync "$1" "$2"
}

# A point on a window's frame: its title bar, X pixels from the right (a
# negative X) or the left of the client area.
frame_point() { # TITLE X
    local x y w h top
    read -r x y w h < <(shown_rect "$1")
    top=$(frame_top "$1")
    local px=$((x + $2))
    [ "$2" -lt 0 ] && px=$((x + w + $2))
    echo "$px" $((y - top / 2))
}
press_frame() { # TITLE X [CLICKS]
    local x y
    read -r x y < <(frame_point "$1" "$2")
    pointer_to "$x" "$y"
    xdotool click --repeat "${3:-1}" --delay 120 1
}
click() { # CONTROL — once its window is shown (a busy window manager may
    # be slow to tell)
    local x y
    if ! read -r x y < <(at "$1"); then
        until_true 5 at "$1"
        read -r x y < <(at "$1") || { echo "FAIL no window to click $1 in"; failures=$((failures + 1)); return 0; }
    fi
    # SESSION_TRACE=1 tells where each click goes.
    [ -n "${SESSION_TRACE:-}" ] && echo "click $x $y ($1)" >&2
    pointer_to "$x" "$y"
    xdotool click 1
}

# click_to_show CONTROL TITLE — clicks a button that shows the window
# titled TITLE, and waits until it is shown. A window just shown under
# Weston may not have the pointer yet, and then the click is lost: only
# then, with the button's window still there and the other not after a few
# seconds, it clicks again.
click_to_show() {
    local attempt
    for attempt in 1 2 3; do
        click "$1"
        until_true 3 is_shown "$2" && return 0
        [ -n "${SESSION_TRACE:-}" ] && echo "click $attempt on $1 showed no '$2'" >&2
        # Taken, if its window has gone: the other is only late.
        is_shown "$(title_of "$1")" || { until_true 10 is_shown "$2"; return; }
    done
    return 1
}

# keyboard_on TITLE — whether keys typed now reach that window. On X11
# under a window manager, a window is shown, and clicked, a moment before
# the window manager gives it the X focus, and keys typed meanwhile go
# elsewhere: they reach the window once it has the focus. On a bare X
# server (keys_follow_pointer) keys go where the pointer is, and a nested
# Wayland compositor tells no one: there nothing is asked. Under Wine (its
# sessions set VELLIX_KEYBOARD_WINDOW to a program that tells which window
# Wine gives keys to) the window must be Wine's foreground window as well.
keyboard_on() {
    if [ "$protocol" = x11 ] && [ "$keys_follow_pointer" = no ]; then
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(x11_window "$1")" ] || return 1
    fi
    [ -z "${VELLIX_KEYBOARD_WINDOW:-}" ] ||
        [ "$(wine "$VELLIX_KEYBOARD_WINDOW" 2>/dev/null | tr -d '\r')" = "$1" ]
}
# Where the keys go, for a failure's message: the X focus and the window
# the desktop calls active, by title.
focus_report() {
    is_wayland && return 0
    local focus active
    focus=$(xdotool getwindowfocus 2>/dev/null)
    active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{print $NF}')
    printf "the X focus is on %s '%s', the desktop's active window is %s '%s'" \
        "$focus" "$(xdotool getwindowname "$focus" 2>/dev/null)" \
        "$active" "$(xdotool getwindowname "$active" 2>/dev/null)"
}
wait_for_keyboard() { # TITLE
    until_true 20 keyboard_on "$1" ||
        { echo "FAIL keys typed now would not reach '$1'"; failures=$((failures + 1)); }
}

# The click comes first: it lands in the window whether or not it has the
# keyboard, and a click into a window that has it moves the focus to the
# box before any key that follows.
type_into() { # CONTROL TEXT
    click "$1"
    wait_for_keyboard "$(title_of "$1")"
    xdotool key ctrl+a
    xdotool type --delay 5 "$2"
}

clipboard() {
    if is_wayland; then
        timeout 2 wl-paste --no-newline 2>/dev/null
    else
        timeout 2 xclip -o -selection clipboard 2>/dev/null
    fi
}

# copied_from CONTROL EXPECTED — clicks into a field, selects all and copies
# it, and prints what the clipboard holds once it holds EXPECTED, or after
# 15 seconds (a busy machine is slow to pass it on). On X11 the clipboard
# is first given a marker, since copying an empty field copies nothing.
copied_from() {
    local marker="<nothing copied>" want="$2" copied
    if ! is_wayland; then
        printf '%s' "$marker" | xclip -i -selection clipboard >/dev/null 2>&1
        [ -n "$want" ] || want=$marker
    fi
    click "$1"
    wait_for_keyboard "$(title_of "$1")"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 150); do
        copied=$(clipboard)
        [ "$copied" == "$want" ] && break
        sleep 0.1
    done
    # What was there instead, to tell an empty field from a lost copy.
    [ "$copied" == "$want" ] || echo "copied_from $1: the clipboard holds [$copied]; $(focus_report)" >&2
    [ "$copied" == "$marker" ] || printf '%s' "$copied"
}

program_running() { kill -0 "$program_pid" 2>/dev/null; }

# wait_for_program_end — sets end_status to the program's exit status once
# it has ended, within ten seconds, or to "timeout". (Not in a subshell:
# only this shell can wait for the program.)
wait_for_program_end() {
    local _
    end_status=timeout
    for _ in $(seq 100); do
        if ! program_running; then
            wait "$program_pid"
            end_status=$?
            return
        fi
        sleep 0.1
    done
}

start_program() { # COMMAND...
    "$@" &
    program_pid=$!
    until_true 20 is_shown "$main_title" || { echo "FAIL the main window never showed"; exit 1; }
}

# about_round_trip WHAT COMMAND... — About, and back by the command (WHAT
# says what it does): About stands in for the main window at its own size,
# and the main window comes back alone.
about_round_trip() {
    local what="$1"
    shift
    click_to_show "${role[AboutButton]}" "$about_title"
    until_true 5 is_hidden "$main_title"
    expect "About shows the About window alone" "$(shown_count) $(is_shown "$about_title" && echo About)" "1 About"
    expect "the About window's client area" "$(shown_size "$about_title")" "$about_size"
    "$@"
    until_true 10 is_shown "$main_title"
    until_true 5 is_hidden "$about_title"
    expect "$what shows the main window alone" "$(shown_count) $(is_shown "$main_title" && echo main)" "1 main"
    expect "the program runs on after $what" "$(program_running && echo yes)" "yes"
}

# --- Windows found in pictures ---------------------------------------------
# For a compositor that tells no one where its windows are: what is drawn
# over its background is the one window shown.

# background_kept [black] — whether the desktop shows its background (not
# black, unless black is given) alike in two pictures, with the pointer
# parked: that picture is kept as what the windows are found against.
background_kept() {
    park_pointer
    local picture="$runtime_dir/background.png"
    [ -f "$picture" ] && mv "$picture" "$picture.before"
    screen_picture png >"$picture"
    { [ "${1:-}" = black ] || [ "$(convert "$picture" -format '%[fx:maxima.r+maxima.g+maxima.b>0.1]' info:)" = 1 ]; } &&
        [ -f "$picture.before" ] && pictures_alike "$picture" "$picture.before"
}
# What differs from the background, but for the corner where the pointer
# rests, as "X Y WIDTH HEIGHT", or "none". (The border keeps the bounding
# box from taking a window in the top left for the background.)
drawn_difference() {
    local w h
    read -r w h < <(corner)
    screen_picture ppm | convert "$runtime_dir/background.png" ppm:- -compose difference -composite \
        -fill black -draw "rectangle $((w - 40)),$((h - 40)) $w,$h" \
        -threshold 1% -bordercolor black -border 1 -format '%@' info: 2>/dev/null |
        awk -F'[x+]' '$1 > 0 {print $3 - 1, $4 - 1, $1, $2} $1 == 0 {print "none"}'
}
# drawn_rect — "X Y WIDTH HEIGHT" of what is drawn over the background. A
# compositor draws the pointer a little later where it has just been
# parked, so then the rectangle counts once two pictures give it alike.
drawn_rect() {
    local rect previous=
    if pointer_parked; then
        rect=$(drawn_difference)
        [ "$rect" = none ] || echo "$rect"
        return 0
    fi
    park_pointer
    for _ in $(seq 10); do
        rect=$(drawn_difference)
        [ -n "$rect" ] && [ "$rect" = "$previous" ] && break
        previous=$rect
    done
    [ "$rect" = none ] || echo "$rect"
}

#!/usr/bin/env bash
# desktop.sh DESKTOP PROGRAM [ARG...] — the program inside a real desktop
# (openbox, weston, mutter, kwin, sway, mutter-x11 or kwin-x11, see
# lib.sh), inside an X server:
# its frame's buttons and title, the desktop's own requests to maximise,
# tile and go full screen, the hand-over to About and back, and closing the
# main window.
set -uo pipefail
DESKTOP="$1"
program=("${@:2}")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

trap 'kill "${program_pid:-}" 2>/dev/null; stop_desktop' EXIT
start_desktop
start_program "${program[@]}"

text1=(600 2160 5055 375)
command8=(8280 1320 1455 255)
close=(1800 2520 1575 375) # About's Close

# How high the frame's title bar is above the client area.
frame_top() { # TITLE
    case "$DESKTOP" in
    openbox | mutter-x11 | kwin-x11) xprop -id "$(shown_x11_window "$1")" _NET_FRAME_EXTENTS | awk -F', ' '{print $3}' ;;
    weston | mutter) echo "$own_title_bar" ;;
    kwin) kwin_window "$1" | awk '{print $5}' ;;
    sway) sway_window "$1" | awk '{print $5}' ;;
    esac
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
# The frame's close, as a user gives it: its button, or where the frame
# has none (sway), the desktop's key for it.
close_by_frame() { # TITLE
    if [ -n "$close_button" ]; then
        press_frame "$1" "$close_button"
    else
        click "$1" 0 0 1 1 # the window takes the keyboard
        xdotool key "$close_key"
    fi
}
# Where each desktop's frame has its buttons, from the right; the
# program's own title bar has a close button alone.
maximize_button=
close_key=
case "$DESKTOP" in
openbox)
    close_button=-10
    maximize_button=-26
    ;;
weston | mutter) close_button=-13 ;;
kwin | kwin-x11) close_button=-19 ;;
mutter-x11) close_button=-18 ;;
sway)
    close_button=
    close_key=super+shift+q
    ;;
esac

# The title bars above a window's client area, from a picture of the
# screen: the program's own (own) and the desktop's frame (desktop), each
# active or inactive. The program's own is found by its colours, and the
# line along its foot.
title_bars() { # TITLE
    local x y w h
    read -r x y w h < <(shown_rect "$1")
    [ -n "$x" ] || return 0
    local picture="${XDG_RUNTIME_DIR:-/tmp}/bars.png" top bar
    screen_picture >"$picture"
    colour() { convert "$picture" -format "%[hex:p{$1,$2}]" info: 2>/dev/null | cut -c1-6; }
    # The program's bar, where it would be: above the client area, or
    # where the desktop draws the frame, across the client area's top.
    case "$DESKTOP" in
    weston | mutter) top=$((y - own_title_bar)) ;;
    *) top=$y ;;
    esac
    if [ "$(colour $((x + 40)) $((top + own_title_bar - 1)))" = "$own_bar_line" ]; then
        bar=$(colour $((x + 40)) $((top + 4)))
        case "$bar" in
        "$own_bar_active") echo "own active" ;;
        "$own_bar_inactive") echo "own inactive" ;;
        *) echo "own ($bar)" ;;
        esac
    fi
    case "$DESKTOP" in
    kwin | sway | mutter-x11 | kwin-x11)
        # (Left of KWin's title, right of sway's.)
        local left=$((x + 40))
        [ "$DESKTOP" = sway ] && left=$((x + w - 10))
        top=$(frame_top "$1")
        bar=$(colour "$left" $((y - top / 2)))
        if [ "$bar" != "$desktop_bar" ]; then
            echo "desktop ($bar)"
        elif [ "$DESKTOP" != sway ]; then
            # Breeze and GNOME show the active window by the darker text
            # of its title.
            [ "$(convert "$picture" -crop "$((w / 2))x$((top / 2))+$((x + w / 4))+$((y - top * 3 / 4))" \
                -colorspace gray -format '%[fx:minima < 0.3]' info:)" = 1 ] &&
                echo "desktop active" || echo "desktop inactive"
        else
            echo "desktop active"
        fi
        ;;
    esac
}
screen_picture() {
    if is_wayland && [ "$DESKTOP" != weston ]; then output_picture; else xwd -root -silent | convert xwd:- png:-; fi
}
# What each bar is painted with: the toolkit's default palette's Mid for
# the program's own when active, Button when not, and Dark for its foot;
# sway's and Breeze's defaults for theirs (sway's inactive is another).
own_bar_active=B8B8B8
own_bar_inactive=EFEFEF
own_bar_line=9F9F9F
case "$DESKTOP" in
weston | mutter) bars="own active" ;;
kwin)
    desktop_bar=EFF0F1
    bars="desktop active"
    ;;
sway)
    desktop_bar=285577
    bars="desktop active"
    ;;
kwin-x11)
    desktop_bar=EFF0F1
    bars="desktop active"
    ;;
mutter-x11)
    desktop_bar=DDDAD6
    bars="desktop active"
    ;;
*) bars= ;;
esac
bars_are_right() { [ "$(title_bars "$main_title")" = "$bars" ]; }
check_bars() { # WHAT
    [ -n "$bars" ] || return 0
    until_true 5 bars_are_right
    expect "$1: title bars" "$(title_bars "$main_title")" "$bars"
}

# The CPU time, in ticks, that a process has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# Whether the program and the desktop are idle over a second: a window
# that fights the window system over its size keeps both busy.
idle() {
    local program_before desktop_before
    program_before=$(cpu_ticks "$program_pid")
    desktop_before=$(cpu_ticks "${desktop_pid:-$program_pid}")
    sleep 1
    [ $(($(cpu_ticks "$program_pid") - program_before)) -le 10 ] &&
        [ $(($(cpu_ticks "${desktop_pid:-$program_pid}") - desktop_before)) -le 20 ]
}

rect_is() { # TITLE "X Y WIDTH HEIGHT"
    [ "$(shown_rect "$1")" = "$2" ]
}
size_is_design() { # TITLE WIDTHxHEIGHT
    local _x _y w h
    read -r _x _y w h < <(shown_rect "$1")
    [ "${w}x${h}" = "$2" ]
}
# After a request of the desktop's: the program runs on, the main window
# is at its own size (and, given PLACE, there), and nothing repeats.
kept_at() { # [PLACE] — at its own size, and there
    size_is_design "$main_title" 673x443 && { [ -z "${1:-}" ] || [ "$(place)" = "$1" ]; }
}
check_kept() { # WHAT [PLACE]
    until_true 5 kept_at "${2:-}"
    expect "$1: the program runs on" "$(program_running && echo yes)" "yes"
    expect "$1: the main window keeps its size" \
        "$(read -r _ _ w h < <(shown_rect "$main_title"); echo "${w:-?}x${h:-?}")" "673x443"
    if [ -n "${2:-}" ]; then
        expect "$1: and its place" "$(read -r x y _ _ < <(shown_rect "$main_title"); echo "${x:-?} ${y:-?}")" "$2"
    fi
    expect "$1: nothing repeats after it" "$(until_true 5 idle && echo idle)" "idle"
}
# After a request that the compositor insists on (GNOME's half-screen
# tiling): the window has the tile, its controls in their places, and
# nothing repeats.
check_tiled() { # WHAT "X Y WIDTH HEIGHT"
    until_true 5 rect_is "$main_title" "$2"
    expect "$1: the program runs on" "$(program_running && echo yes)" "yes"
    expect "$1: the window has the tile" "$(shown_rect "$main_title")" "$2"
    expect "$1: nothing repeats after it" "$(until_true 5 idle && echo idle)" "idle"
    type_into "$main_title" "${text1[@]}" "typed in the tile"
    expect "$1: the controls are in their places" \
        "$(copied_from "$main_title" "${text1[@]}" "typed in the tile")" "typed in the tile"
    type_into "$main_title" "${text1[@]}" "kept through it all"
}
place() { local x y _; read -r x y _ _ < <(shown_rect "$main_title"); echo "$x $y"; }

expect "the main window's client area" "$(read -r _ _ w h < <(shown_rect "$main_title"); echo "${w}x${h}")" "673x443"
check_bars "at start"
type_into "$main_title" "${text1[@]}" "kept through it all"
expect "a typed text" "$(copied_from "$main_title" "${text1[@]}" "kept through it all")" "kept through it all"

# What the desktop offers, and what it may do of its own.
press_frame "$main_title" 60 2
check_kept "a double click on the title"
# Dragging the title moves the window, and it stays where it was put.
read -r before_x before_y _ _ < <(shown_rect "$main_title")
read -r x y < <(frame_point "$main_title" 60)
pointer_to "$x" "$y"
xdotool mousedown 1 sleep 0.1 mousemove $((x + 10)) $((y + 5)) sleep 0.1 mousemove $((x + 40)) $((y + 30)) sleep 0.1 mouseup 1
moved_by() { local x y _w _h; read -r x y _w _h < <(shown_rect "$main_title"); [ "$((x - before_x)) $((y - before_y))" = "$1" ]; }
until_true 5 moved_by "40 30"
expect "dragging the title moves the window" "$(read -r left top _ _ < <(shown_rect "$main_title"); echo "$((left - before_x)) $((top - before_y))")" "40 30"
xdotool mousemove $((x + 140)) $((y + 130))
sleep 0.3
expect "and it stays where it was put" "$(read -r left top _ _ < <(shown_rect "$main_title"); echo "$((left - before_x)) $((top - before_y))")" "40 30"
check_kept "dragging the title"
if [ -n "$maximize_button" ]; then
    press_frame "$main_title" "$maximize_button"
    check_kept "the frame's maximise button"
fi
case "$DESKTOP" in
openbox)
    wmctrl -F -r "$main_title" -b add,maximized_vert,maximized_horz
    check_kept "the window manager's maximise"
    # Windows has no request from outside to go full screen, and Wine
    # grants the window manager's with the X window alone, whatever the
    # program answers; so the Windows build is not asked.
    if [ "$(basename "${program[0]}")" != wine ]; then
        wmctrl -F -r "$main_title" -b add,fullscreen
        check_kept "the window manager's full screen"
    fi
    ;;
weston)
    click "$main_title" "${text1[@]}"
    xdotool key super+shift+m
    check_kept "the compositor's maximise (Super+Shift+M)"
    xdotool key super+shift+f
    check_kept "the compositor's full screen (Super+Shift+F)"
    ;;
mutter)
    # The window is left where it is, and comes back there.
    here=$(place)
    click "$main_title" "${text1[@]}"
    xdotool key super+Up
    check_kept "the compositor's maximise (Super+Up)" "$here"
    xdotool key super+F11
    check_kept "the compositor's full screen" "$here"
    # Half-screen tiling is insisted on: the tile is kept, the window's
    # own bar across it.
    xdotool key super+Left
    check_tiled "the compositor's left half (Super+Left)" \
        "0 $own_title_bar $((output_width / 2)) $((output_height - own_title_bar))"
    check_bars "in the left half"
    xdotool key super+Left
    check_kept "out of the left half (Super+Left again)" "$here"
    ;;
kwin)
    # A window of one size is neither maximised, tiled nor made full screen
    # by KWin. (Full screen has no key of its own there; a script asks.)
    here=$(place)
    click "$main_title" "${text1[@]}"
    xdotool key super+Page_Up
    check_kept "the compositor's maximise (Meta+PgUp)" "$here"
    xdotool key super+Left
    check_kept "the compositor's left half (Meta+Left)" "$here"
    kwin_script '(workspace.activeWindow || workspace.activeClient).fullScreen = true;'
    check_kept "the compositor's full screen" "$here"
    ;;
mutter-x11 | kwin-x11)
    # Neither maximises nor tiles a window of one size; asked from
    # outside, the window comes back.
    here=$(place)
    click "$main_title" "${text1[@]}"
    if [ "$DESKTOP" = mutter-x11 ]; then keys=(super+Up super+Left); else keys=(super+Page_Up super+Left); fi
    for key in "${keys[@]}"; do
        xdotool key "$key"
        check_kept "the window manager's $key" "$here"
    done
    wmctrl -F -r "$main_title" -b add,maximized_vert,maximized_horz
    check_kept "the window manager's maximise" "$here"
    wmctrl -F -r "$main_title" -b add,fullscreen
    check_kept "the window manager's full screen" "$here"
    ;;
sway)
    here=$(place)
    click "$main_title" "${text1[@]}"
    xdotool key super+f
    check_kept "the compositor's full screen (Super+F)" "$here"
    # Tiled by hand, it keeps its size within the tile, and floats back.
    xdotool key super+shift+space
    moved_from_here() { [ "$(place)" != "$here" ]; }
    until_true 5 moved_from_here
    check_kept "tiled by hand (Super+Shift+Space)"
    xdotool key super+shift+space
    check_kept "floating again (Super+Shift+Space)"
    ;;
esac

# About, and back by the frame's close button: the main window comes back
# active, with the focus on About, so Space opens About again.
click_to_show "$main_title" "${command8[@]}" "$about_title"
until_true 5 is_hidden "$main_title"
expect "About shows the About window alone" "$(shown_count) $(is_shown "$about_title" && echo About)" "1 About"
expect "the About window's client area" "$(read -r _ _ w h < <(shown_rect "$about_title"); echo "${w}x${h}")" "353x193"

close_by_frame "$about_title"
until_true 10 is_shown "$main_title"
until_true 5 is_hidden "$about_title"
expect "the About frame's close shows the main window alone" \
    "$(shown_count) $(is_shown "$main_title" && echo main)" "1 main"
expect "the program runs on after the About frame's close" "$(program_running && echo yes)" "yes"

xdotool key space
until_true 10 is_shown "$about_title"
expect "the focus came back to About (Space opens it again)" "$(is_shown "$about_title" && echo About)" "About"

click_to_show "$about_title" "${close[@]}" "$main_title"
until_true 5 is_hidden "$about_title"
expect "Close shows the main window alone" "$(shown_count) $(is_shown "$main_title" && echo main)" "1 main"
xdotool key space
until_true 10 is_shown "$about_title"
expect "after Close the focus is on About again" "$(is_shown "$about_title" && echo About)" "About"

if [ "$DESKTOP" = openbox ]; then
    # The window manager's close key is the frame's close too.
    xdotool key alt+F4
    until_true 10 is_shown "$main_title"
    until_true 5 is_hidden "$about_title"
    expect "Alt+F4 on About shows the main window alone" \
        "$(shown_count) $(is_shown "$main_title" && echo main)" "1 main"
else
    click_to_show "$about_title" "${close[@]}" "$main_title"
fi
press_frame "$main_title" 60 2
check_kept "a double click on the title, after About"
check_bars "back from About"

expect "the typed text survived" "$(copied_from "$main_title" "${text1[@]}" "kept through it all")" "kept through it all"

# Closing the main window's frame ends the program, and well.
close_by_frame "$main_title"
status=timeout
for _ in $(seq 100); do
    if ! program_running; then
        wait "$program_pid"
        status=$?
        break
    fi
    sleep 0.1
done
expect "closing the main window's frame ends the program with status 0" "$status" "0"
if [ "$status" = timeout ]; then
    # What the program was doing, to tell a lost close from a stuck exit.
    echo "the main window is shown: $(is_shown "$main_title" && echo yes || echo no)"
    grep -E '^State' "/proc/$program_pid/status"
    if command -v gdb >/dev/null; then
        gdb -q -batch -p "$program_pid" -ex 'thread apply all bt 15' 2>/dev/null | grep -E '^(#|Thread)'
    fi
fi
finish

#!/usr/bin/env bash
# desktop.sh DESKTOP PROGRAM [ARG...] — the program inside a real desktop (openbox or
# weston, see lib.sh), inside an X server: its frame's buttons and title,
# the desktop's own requests to maximise and go full screen, the hand-over
# to About and back, and closing the main window.
set -uo pipefail
DESKTOP="$1"
program=("${@:2}")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

trap 'kill "${program_pid:-}" 2>/dev/null; stop_desktop' EXIT
start_desktop
start_program "${program[@]}"

text1="600 2160 5055 375"
command8="8280 1320 1455 255"
close="1800 2520 1575 375" # About's Close

# A point on a window's frame: its title bar, X pixels from the right (a
# negative X) or the left of the client area.
frame_point() { # TITLE X
    local x y w h top
    read -r x y w h < <(shown_rect "$1")
    case "$DESKTOP" in
    openbox)
        local id
        id=$(shown_x11_window "$1")
        top=$(xprop -id "$id" _NET_FRAME_EXTENTS | awk -F', ' '{print $3}')
        ;;
    weston) top=$wayland_title_bar ;;
    esac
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
# Where each desktop's frame has its buttons, from the right.
case "$DESKTOP" in
openbox)
    close_button=-10
    maximize_button=-26
    ;;
weston)
    close_button=-13 # the program's own title bar, which has no other button
    maximize_button=
    ;;
esac

size_is_design() { # TITLE WIDTHxHEIGHT
    local _x _y w h
    read -r _x _y w h < <(shown_rect "$1")
    [ "${w}x${h}" = "$2" ]
}
check_kept() { # WHAT
    until_true 5 size_is_design "$main_title" 673x443
    expect "$1: the program runs on" "$(program_running && echo yes)" "yes"
    expect "$1: the main window keeps its size" \
        "$(read -r _ _ w h < <(shown_rect "$main_title"); echo "${w:-?}x${h:-?}")" "673x443"
}

expect "the main window's client area" "$(read -r _ _ w h < <(shown_rect "$main_title"); echo "${w}x${h}")" "673x443"
type_into "$main_title" $text1 "kept through it all"
expect "a typed text" "$(copied_from "$main_title" $text1 "kept through it all")" "kept through it all"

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
expect "dragging the title moves the window" "$(read -r x y _ _ < <(shown_rect "$main_title"); echo "$((x - before_x)) $((y - before_y))")" "40 30"
xdotool mousemove $((x + 140)) $((y + 130))
sleep 0.3
expect "and it stays where it was put" "$(read -r x y _ _ < <(shown_rect "$main_title"); echo "$((x - before_x)) $((y - before_y))")" "40 30"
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
    click "$main_title" $text1
    xdotool key super+shift+m
    check_kept "the compositor's maximise (Super+Shift+M)"
    xdotool key super+shift+f
    check_kept "the compositor's full screen (Super+Shift+F)"
    ;;
esac

# About, and back by the frame's close button: the main window comes back
# active, with the focus on About, so Space opens About again.
click_to_show "$main_title" $command8 "$about_title"
until_true 5 is_hidden "$main_title"
expect "About shows the About window alone" "$(shown_count) $(is_shown "$about_title" && echo About)" "1 About"
expect "the About window's client area" "$(read -r _ _ w h < <(shown_rect "$about_title"); echo "${w}x${h}")" "353x193"

press_frame "$about_title" "$close_button"
until_true 10 is_shown "$main_title"
until_true 5 is_hidden "$about_title"
expect "the About frame's close shows the main window alone" \
    "$(shown_count) $(is_shown "$main_title" && echo main)" "1 main"
expect "the program runs on after the About frame's close" "$(program_running && echo yes)" "yes"

xdotool key space
until_true 10 is_shown "$about_title"
expect "the focus came back to About (Space opens it again)" "$(is_shown "$about_title" && echo About)" "About"

click_to_show "$about_title" $close "$main_title"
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
    click_to_show "$about_title" $close "$main_title"
fi
press_frame "$main_title" 60 2
check_kept "a double click on the title, after About"

expect "the typed text survived" "$(copied_from "$main_title" $text1 "kept through it all")" "kept through it all"

# Closing the main window's frame ends the program, and well.
press_frame "$main_title" "$close_button"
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
finish

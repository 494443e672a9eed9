#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# desktop.sh DESKTOP PROGRAM [ARG...] — the program inside a real desktop
# (one of desktops/*.sh), inside an X server: its frame's buttons and
# title, the desktop's own requests (its table), the hand-over to About and
# back, and closing the main window.
#
# A request's ACTION is one of
#   double-click      a double click on the frame's title
#   button X          the frame's button X pixels from the client area's right
#   key KEYS          the desktop's keys, the main window active
#   ewmh STATE        asked from outside (wmctrl), as pagers and docks ask
#   call FUNCTION     the driver's own way of asking
# and its OUTCOME one of
#   kept              the window is at its own size, nothing repeats
#   kept here         and where it was before the first request
#   moved             kept, somewhere else than there (a tile it is
#                     centred in)
#   tiled X Y W H     it has that tile, its controls in their places
#   reachable         forced into a smaller tile, every control can still
#                     be reached and used
#   kept, broken: WHY kept, but known not to be yet, for that reason
set -uo pipefail
program=("${@:2}")
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
use_desktop "$1"

trap 'kill "${program_pid:-}" 2>/dev/null; desktop_stop' EXIT
desktop_start
start_program "${program[@]}"

# The frame's close, as a user gives it: its button, or where the frame
# has none, the desktop's key for it.
close_by_frame() { # TITLE
    if [ -n "$close_button" ]; then
        press_frame "$1" "$close_button"
    else
        close_by_key "$1"
    fi
}
close_by_key() { # TITLE
    [ "$1" = "$main_title" ] && click "${role[NameBox]}" # the window takes the keyboard
    [ "$1" = "$about_title" ] && click Form2.Label2
    wait_for_keyboard "$1"
    xdotool key "$close_key"
}

# The title bars above a window's client area, from a picture of the
# screen: the program's own (own) and the desktop's frame (desktop), each
# active or inactive. The program's own is found by its colours, and the
# line along its foot.
title_bars() { # TITLE
    local x y w h
    read -r x y w h < <(shown_rect "$1")
    [ -n "$x" ] || return 0
    local picture="${runtime_dir:-/tmp}/bars.png" top bar
    screen_picture png >"$picture"
    colour() { convert "$picture" -format "%[hex:p{$1,$2}]" info: 2>/dev/null | cut -c1-6; }
    # The program's bar, where it would be: above the client area, or
    # where the desktop draws the frame, across the client area's top.
    top=$y
    [ "$draws_frame" = no ] && top=$((y - own_title_bar))
    if [ "$(colour $((x + 40)) $((top + own_title_bar - 1)))" = "$own_bar_line" ]; then
        bar=$(colour $((x + 40)) $((top + 4)))
        case "$bar" in
        "$own_bar_active") echo "own active" ;;
        "$own_bar_inactive") echo "own inactive" ;;
        *) echo "own ($bar)" ;;
        esac
    fi
    [ -n "$frame_bar" ] || return 0
    local left=$((x + 40))
    case "$frame_bar_at" in
    right) left=$((x + w - 10)) ;;
    [0-9]*) left=$((x + frame_bar_at)) ;;
    esac
    top=$(frame_top "$1")
    bar=$(colour "$left" $((y - top / 2)))
    if [ "$bar" != "$frame_bar" ]; then
        echo "desktop ($bar)"
    elif [ "$frame_bar_text" = dark ]; then
        [ "$(convert "$picture" -crop "$((w / 2))x$((top / 2))+$((x + w / 4))+$((y - top * 3 / 4))" \
            -colorspace gray -format '%[fx:minima < 0.3]' info:)" = 1 ] &&
            echo "desktop active" || echo "desktop inactive"
    else
        echo "desktop active"
    fi
}
# What the bars show while the main window is active.
bars=
[ "$draws_frame" = no ] && bars="own active"
[ -n "$frame_bar" ] && bars="desktop active"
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

place() { local x y _; read -r x y _ _ < <(shown_rect "$main_title"); echo "$x $y"; }
rect_is() { [ "$(shown_rect "$1")" = "$2" ]; }
# After a request of the desktop's: the program runs on, the main window
# is at its own size (and, given PLACE, there), and nothing repeats.
kept_at() { # [PLACE]
    [ "$(shown_size "$main_title")" = "$main_size" ] && { [ -z "${1:-}" ] || [ "$(place)" = "$1" ]; }
}
check_kept() { # WHAT [PLACE]
    until_true 15 kept_at "${2:-}"
    expect "$1: the program runs on" "$(program_running && echo yes)" "yes"
    expect "$1: the main window keeps its size" "$(shown_size "$main_title")" "$main_size"
    [ -z "${2:-}" ] || expect "$1: and its place" "$(place)" "$2"
    expect "$1: nothing repeats after it" "$(until_true 5 idle && echo idle)" "idle"
}
# After a request that the desktop insists on (GNOME's half-screen tiling):
# the window has the tile, its controls in their places, and nothing
# repeats.
check_tiled() { # WHAT "X Y WIDTH HEIGHT"
    until_true 15 rect_is "$main_title" "$2"
    expect "$1: the program runs on" "$(program_running && echo yes)" "yes"
    expect "$1: the window has the tile" "$(shown_rect "$main_title")" "$2"
    expect "$1: nothing repeats after it" "$(until_true 5 idle && echo idle)" "idle"
    type_into "${role[NameBox]}" "typed in the tile"
    expect "$1: the controls are in their places" "$(copied_from "${role[NameBox]}" "typed in the tile")" "typed in the tile"
    type_into "${role[NameBox]}" "kept through it all"
    check_bars "$1"
}
# Forced into a tile smaller than the window: every control of the main
# window can still be reached. The first control beyond the tile, given
# the keyboard's focus with Tab from the first control, scrolls into view:
# what shows of a label in the window's top left moves.
beyond_tile() { # the first control in the Tab order that lies beyond the tile
    local _x _y w h name left top width height
    read -r _x _y w h < <(shown_rect "$main_title")
    for name in "${tab_order[@]}"; do
        [[ $name == Form1.* ]] || continue
        read -r left top width height <<<"${controls[$name]}"
        if [ $(((left + width) / twips_per_pixel)) -gt "$w" ] || [ $(((top + height) / twips_per_pixel)) -gt "$h" ]; then
            echo "$name"
            return
        fi
    done
}
control_picture() { # CONTROL — what shows where the design has the control
    local x y w h left top width height
    read -r x y w h < <(shown_rect "$(title_of "$1")")
    read -r left top width height <<<"${controls[$1]}"
    screen_picture png | convert - -crop "$((width / twips_per_pixel))x$((height / twips_per_pixel))+$((x + left / twips_per_pixel))+$((y + top / twips_per_pixel))" +repage png:-
}
check_reachable() { # WHAT
    local _x _y w h beyond tabs=0 i first=0 before="${runtime_dir:-/tmp}/before.png" after="${runtime_dir:-/tmp}/after.png"
    read -r _x _y w h < <(shown_rect "$main_title")
    echo "note $1: the window is ${w}x$h"
    expect "$1: the program runs on" "$(program_running && echo yes)" "yes"
    expect "$1: smaller than the window" "$([ "$w" -lt "${main_size%x*}" ] || [ "$h" -lt "${main_size#*x}" ] && echo yes)" "yes"
    expect "$1: nothing repeats after it" "$(until_true 5 idle && echo idle)" "idle"
    beyond=$(beyond_tile)
    for i in "${!tab_order[@]}"; do
        [ "${tab_order[i]}" = "${role[NameBox]}" ] && first=$i
        [ "${tab_order[i]}" = "$beyond" ] && tabs=$((i - first))
    done
    click "${role[NameBox]}"
    steady_picture "$before" control_picture Form1.Label7
    xdotool key --repeat "$tabs" --delay 20 Tab
    steady_picture "$after" control_picture Form1.Label7
    # The window's contents scroll where a window is smaller than its own
    # size, so that what lies beyond the tile can be reached.
    expect "$1: ${beyond#Form1.}, beyond the tile, scrolls into view with the focus" \
        "$(pictures_alike "$before" "$after" && echo "no" || echo "yes")" "yes"
    # Back to the first control, for what follows.
    click "${role[NameBox]}"
}

# request WHAT ACTION OUTCOME — one row of the desktop's table.
request() {
    local what="$1" action="$2" outcome="$3"
    case "$action" in
    double-click) press_frame "$main_title" 60 2 ;;
    button\ *) press_frame "$main_title" "${action#button }" ;;
    key\ *)
        click "${role[NameBox]}"
        wait_for_keyboard "$main_title"
        # shellcheck disable=SC2086 # (the keys are a word each, as xdotool takes them)
        xdotool key ${action#key }
        ;;
    ewmh\ *)
        # Windows has no request from outside to go full screen, and Wine
        # grants the window manager's with the X window alone, whatever
        # the program answers; so the Windows build is not asked.
        if [ "${action#ewmh }" = fullscreen ] && [ "$(basename "${program[0]}")" = wine ]; then
            echo "skip $what: the Windows build cannot refuse it"
            return
        fi
        wmctrl -F -r "$main_title" -b "add,${action#ewmh }"
        ;;
    call\ *) "${action#call }" ;;
    *) expect "$what: a request the harness knows" "$action" "" ;;
    esac
    case "$outcome" in
    kept) check_kept "$what" ;;
    "kept here") check_kept "$what" "$here" ;;
    moved)
        moved_from() { [ "$(place)" != "$1" ]; }
        until_true 15 moved_from "$here"
        check_kept "$what"
        ;;
    "kept, broken: "*)
        until_true 5 kept_at
        expect_broken "${outcome#kept, broken: }" "$what: the main window keeps its size" "$(shown_size "$main_title")" "$main_size"
        expect "$what: nothing repeats after it" "$(until_true 5 idle && echo idle)" "idle"
        ;;
    tiled\ *) check_tiled "$what" "${outcome#tiled }" ;;
    reachable) check_reachable "$what" ;;
    *) expect "$what: an outcome the harness knows" "$outcome" "" ;;
    esac
}

expect "the main window's client area" "$(shown_size "$main_title")" "$main_size"
check_bars "at start"
type_into "${role[NameBox]}" "kept through it all"
expect "a typed text" "$(copied_from "${role[NameBox]}" "kept through it all")" "kept through it all"

# Dragging the title moves the window, and it stays where it was put.
read -r before_x before_y _ _ < <(shown_rect "$main_title")
read -r x y < <(frame_point "$main_title" 60)
pointer_to "$x" "$y"
xdotool mousedown 1 sleep 0.1 mousemove $((x + 10)) $((y + 5)) sleep 0.1 mousemove $((x + 40)) $((y + 30)) sleep 0.1 mouseup 1
moved_by() { local x y _w _h; read -r x y _w _h < <(shown_rect "$main_title"); echo "$((x - before_x)) $((y - before_y))"; }
moved_by_is() { [ "$(moved_by)" = "$1" ]; }
until_true 5 moved_by_is "$dragged_by"
expect "dragging the title moves the window" "$(moved_by)" "$dragged_by"
xdotool mousemove $((x + 140)) $((y + 130))
sleep 0.3
expect "and it stays where it was put" "$(moved_by)" "$dragged_by"
check_kept "dragging the title"

# What the desktop offers, and what it may do of its own; "here" is where
# the window was put.
here=$(place)
for row in "${requests[@]}"; do
    IFS='|' read -r what action outcome <<<"$row"
    request "$what" "$action" "$outcome"
done

# About, and back by the frame's close: the main window comes back active,
# with the focus on About, so Space opens About again.
about_round_trip "the About frame's close" close_by_frame "$about_title"
wait_for_keyboard "$main_title"
xdotool key space
until_true 10 is_shown "$about_title" || echo "Space showed no About; $(focus_report)"
expect "the focus came back to About (Space opens it again)" "$(is_shown "$about_title" && echo About)" "About"

about_closed() { # WHAT — after About was closed, and the main window came back
    until_true 10 is_shown "$main_title"
    until_true 5 is_hidden "$about_title"
    expect "$1 shows the main window alone" "$(shown_count) $(is_shown "$main_title" && echo main)" "1 main"
}
click_to_show "${role[AboutCloseButton]}" "$main_title"
about_closed "Close"
wait_for_keyboard "$main_title"
xdotool key space
until_true 10 is_shown "$about_title" || echo "Space showed no About; $(focus_report)"
expect "after Close the focus is on About again" "$(is_shown "$about_title" && echo About)" "About"
if [ -n "$close_button" ] && [ -n "$close_key" ]; then
    # The desktop's close key is the frame's close too; it closes the
    # window that has the focus.
    wait_for_keyboard "$about_title"
    xdotool key "$close_key"
    about_closed "$close_key on About"
else
    click_to_show "${role[AboutCloseButton]}" "$main_title"
fi
# The desktop's first request again, where the window is back.
here=$(place)
IFS='|' read -r what action outcome <<<"${requests[0]}"
request "$what, after About" "$action" "$outcome"
check_bars "back from About"

expect "the typed text survived" "$(copied_from "${role[NameBox]}" "kept through it all")" "kept through it all"

# Closing the main window's frame ends the program, and well.
close_by_frame "$main_title"
wait_for_program_end
status=$end_status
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

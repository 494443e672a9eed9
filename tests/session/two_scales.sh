#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# two_scales.sh PLAIN PROGRAM [ARG...] — the program on an X screen of
# monitors side by side, LEFT at the scale 1 and RIGHT at 2 (each
# 1280x1600), and FAR at 2 too (1920x1600), on xvfb.sh's 4480x1600 screen,
# under Openbox, beside PLAIN (the toolkit's plain window,
# plain_window.cpp) of the main window's size. The window is put on each
# monitor as a window manager puts it, and lands where it is put, as the
# plain window does, at its own size in logical pixels; where the monitor
# cannot hold it (RIGHT, 640 wide at 2), it is fitted into it, and keeps
# its top where it was put. Then the work area changes under it: panels
# that leave too little room, the panels gone, the monitor it is on
# unplugged.
set -uo pipefail
plain=$1
program=("${@:2}")
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
use_desktop openbox
plain_title="plain window"

trap 'kill "${program_pid:-}" "${plain_pid:-}" "${panel_pid:-}" 2>/dev/null; desktop_stop' EXIT
xrandr --setmonitor LEFT 1280/339x1600/212+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 1280/339x1600/212+1280+0 none >/dev/null
xrandr --setmonitor FAR 1920/508x1600/212+2560+0 none >/dev/null
export QT_SCREEN_SCALE_FACTORS="LEFT=1;RIGHT=2;FAR=2"
desktop_start
start_program "${program[@]}"
"$plain" "$plain_title" "${main_size%x*}" "${main_size#*x}" &
plain_pid=$!
until_true 20 is_shown "$plain_title" || { echo "FAIL the plain window never showed"; exit 1; }
own_w=${main_size%x*}
own_h=${main_size#*x}

# The rectangle once it has stayed alike for half a second (the program
# fits its window a moment after the window manager has moved it).
settled_rect() { # TITLE
    local rect previous=
    for _ in $(seq 40); do
        rect=$(shown_rect "$1")
        [ -n "$rect" ] && [ "$rect" = "$previous" ] && break
        previous=$rect
        sleep 0.5
    done
    echo "$rect"
}
# put TITLE X Y — moves the window there as a window manager does
# (xdotool windowmove), and prints where its client area lands.
put() {
    xdotool windowmove "$(x11_window "$1")" "$2" "$3"
    settled_rect "$1"
}
# Whether the window and its frame lie within the rectangle X0 Y0 X1 Y1.
lies_in() { # "X Y W H" X0 Y0 X1 Y1
    local x y w h left right top bottom
    read -r x y w h <<<"$1"
    read -r left right top bottom < <(xprop -id "$(x11_window "$main_title")" _NET_FRAME_EXTENTS |
        awk -F' = ' '/=/ {gsub(",", "", $2); print $2}')
    [ $((x - left)) -ge "$2" ] && [ $((y - top)) -ge "$3" ] &&
        [ $((x + w + right)) -le "$4" ] && [ $((y + h + bottom)) -le "$5" ] && echo yes
}

# On LEFT: where it is put, at its own size, as the plain window.
on_left() { # WHAT
    expect "$1 at 100,100 on LEFT, it lands there at its own size, as the plain window does" \
        "$(put "$main_title" 100 100 | awk '{print $1 "," $2, $3 "x" $4}') / $(put "$plain_title" 100 100 | awk '{print $1 "," $2}')" \
        "100,100 ${own_w}x$own_h / 100,100"
}
on_left put

# On FAR, at 2, which holds it: where it is put, as the plain window, at
# its own size at 2 (Qt 6.4 keeps the plain window at its size in the
# screen's pixels, half as large; Qt 6.8 gives it its size at 2 too).
expect "put at 2700,100 on FAR, it lands there at its own size at 2, as the plain window does" \
    "$(put "$main_title" 2700 100 | awk '{print $1 "," $2, $3 "x" $4}') / $(put "$plain_title" 2700 100 | awk '{print $1 "," $2}')" \
    "2700,100 $((own_w * 2))x$((own_h * 2)) / 2700,100"
on_left "put back"

# On RIGHT, at 2, too narrow for it: fitted into it, its top where it was
# put, as the plain window's.
rect=$(put "$main_title" 1400 100)
read -r x y w h <<<"$rect"
echo "note put at 1400,100 on RIGHT, it lands at $x,$y ${w}x$h"
expect "put at 1400,100 on RIGHT, its top stays where it was put, as the plain window's" \
    "$y / $(put "$plain_title" 1400 100 | awk '{print $2}')" "100 / 100"
expect "on RIGHT it is fitted: narrower than its own size at 2, and as high" \
    "$([ "$w" -lt $((own_w * 2)) ] && echo narrower) $([ "$h" -ge $((own_h * 2)) ] && echo as-high)" "narrower as-high"
expect "on RIGHT it lies on RIGHT, frame and all" "$(lies_in "$rect" 1280 0 2560 1600)" yes
on_left "put back"

# A panel along the top and one along the foot (one window's struts; a
# window manager gives a panel at most half the screen), which leave 200
# pixels between them: the window is fitted into what is left, and once
# the panels have gone, it is at its own size again.
xmessage -title vellix-panel panel >/dev/null 2>&1 &
panel_pid=$!
until_true 10 is_shown vellix-panel
xprop -id "$(x11_window vellix-panel)" -f _NET_WM_STRUT_PARTIAL 32c \
    -set _NET_WM_STRUT_PARTIAL "0, 0, 800, 600, 0, 0, 0, 0, 0, 2559, 0, 2559"
until_true 10 sh -c 'xprop -root _NET_WORKAREA | grep -q "= 0, 800, [0-9]*, 200,"' ||
    echo "note the work area is not yet what the panels leave: $(xprop -root _NET_WORKAREA)"
rect=$(settled_rect "$main_title")
echo "note with the panels, it is at $rect"
expect "between the panels, it lies between them, frame and all" "$(lies_in "$rect" 0 800 1280 1000)" yes
kill "$panel_pid"
until_true 10 is_hidden vellix-panel
expect "the panels gone, it is at its own size again" "$(settled_rect "$main_title" | awk '{print $3 "x" $4}')" \
    "${own_w}x$own_h"

# RIGHT unplugged while the window is on it: it comes to LEFT, whole, at
# its own size.
put "$main_title" 1400 100 >/dev/null
xrandr --delmonitor RIGHT >/dev/null
rect=$(settled_rect "$main_title")
echo "note RIGHT unplugged, it is at $rect"
expect "RIGHT unplugged, it is at its own size" "$(awk '{print $3 "x" $4}' <<<"$rect")" "${own_w}x$own_h"
expect "RIGHT unplugged, it lies on LEFT, frame and all" "$(lies_in "$rect" 0 0 1280 1600)" yes
finish

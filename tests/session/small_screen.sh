#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# small_screen.sh DESKTOP PROGRAM [ARG...] — the program on a screen too
# small for its window: a small X screen (xvfb.sh's), or a large scale
# (QT_SCALE_FACTOR). The window opens within the screen, frame and all, so
# that the frame's buttons are on it; every control of the main window,
# given the focus by Tab, scrolls into view, whole or as much of it as the
# window can show; and the frame's close button ends the program.
#
# A control is in view when the edge the style draws around the focused
# control, in its own colour, shows at the control's size (at the scale).
set -uo pipefail
program=("${@:2}")
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
use_desktop "$1"
here=$(dirname "${BASH_SOURCE[0]}")
scale=${QT_SCALE_FACTOR:-1}
times() { awk -v a="$1" -v s="$scale" 'BEGIN { printf "%d", a * s + 0.5 }'; }

trap 'kill "${program_pid:-}" 2>/dev/null; desktop_stop' EXIT
[ -n "${runtime_dir:-}" ] || new_runtime_dir
desktop_start
start_program "${program[@]}"

read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')
read -r x y w h < <(shown_rect "$main_title")
read -r left right top bottom < <(xprop -id "$(x11_window "$main_title")" _NET_FRAME_EXTENTS |
    awk -F' = ' '/=/ {gsub(",", "", $2); print $2; found=1} END {if (!found) print 0, 0, 0, 0}')
echo "note the screen is ${screen_w}x$screen_h at scale $scale; the window ${w}x$h at +$x+$y, its frame $left $right $top $bottom"
own_w=$(times "${main_size%x*}")
own_h=$(times "${main_size#*x}")
expect "the window is smaller than its own size, which the screen does not hold" \
    "$([ "$w" -lt "$own_w" ] || [ "$h" -lt "$own_h" ] && echo yes)" "yes"
expect "the window and its frame lie on the screen" \
    "$([ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
        [ $((x + w + right)) -le "$screen_w" ] && [ $((y + h + bottom)) -le "$screen_h" ] && echo yes)" "yes"

# The focus's edge in a picture of the window (PPM).
focus_box() { python3 "$here/focus_box.py" <"$1"; }
window_ppm() { window_picture "$main_title" | convert png:- -depth 8 ppm:-; }
# Whether the focused control shows at its size: whole, or where it is
# longer than the window shows, from its start to the window's far edge
# (less its scroll bar).
shows_whole() { # CONTROL BOX
    local _l _t width height bx by bw bh want_w want_h slack
    read -r _l _t width height <<<"${controls[$1]}"
    read -r bx by bw bh <<<"$2"
    [ -n "$bh" ] || return 1
    slack=$(times 1)
    want_w=$(times $((width / twips_per_pixel)))
    want_h=$(times $((height / twips_per_pixel)))
    # Longer than the window shows: from its start to the far edge.
    [ "$want_w" -gt $((w - $(times 20))) ] && want_w=$((w - $(times 20) - bx))
    [ "$want_h" -gt $((h - $(times 20))) ] && want_h=$((h - $(times 20) - by))
    [ "$bw" -ge $((want_w - slack)) ] && [ "$bh" -ge $((want_h - slack)) ] && [ "$bx" -ge 0 ] && [ "$by" -ge 0 ]
}

# The window takes the keyboard by a click on its plain top left, which
# leaves the focus in the first box.
read -r x y w h < <(shown_rect "$main_title")
pointer_to $((x + 2)) $((y + 2))
xdotool click 1
wait_for_keyboard "$main_title"
picture="$runtime_dir/window.ppm"
before="$runtime_dir/before.ppm"
: >"$before"
for name in "${tab_order[@]}"; do
    [[ $name == Form1.* ]] || continue
    # The Tab is taken once the window's picture has changed (the focus's
    # edge moves, a box's cursor blinks), and the view has followed the
    # focus once its edge shows at the control's size; until then, or for
    # at most 20 seconds.
    box=
    for _ in $(seq 100); do
        window_ppm >"$picture"
        if ! cmp -s "$picture" "$before"; then
            box=$(focus_box "$picture")
            shows_whole "$name" "$box" && break
        fi
        sleep 0.2
    done
    expect "${name#Form1.}, given the focus by Tab, shows whole" "$(shows_whole "$name" "$box" && echo yes)" "yes"
    [ -n "${SESSION_TRACE:-}" ] && echo "$name: its focus edge is at $box" >&2
    cp "$picture" "$before"
    xdotool key Tab
done

# The frame's close button is on the screen: pressed, it ends the program.
if [ -n "$close_button" ]; then
    press_frame "$main_title" "$close_button"
    wait_for_program_end
    status=$end_status
    expect "the frame's close button ends the program with status 0" "$status" "0"
fi
finish

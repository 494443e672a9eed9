#!/usr/bin/env bash
# features.sh PROGRAM [ARG...] — the program on a bare X server (no window
# manager): the presets, every kind of button, and the hand-over to About
# and back. The program is a command: the Windows build runs as
# "features.sh wine profile-vellix.exe".
set -uo pipefail
DESKTOP=x11
program=("$@")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

trap 'kill "${program_pid:-}" 2>/dev/null' EXIT
start_program "${program[@]}"
m=$main_title

# The controls, as left top width height in twips. The list fields are
# clicked left of their drop-down arrows.
combo1=(1440 120 1500 315)
combo2=(1440 480 1500 315)
text7=(600 1560 2655 405)
command1=(720 960 2295 375)
command2=(3360 1440 855 495)
command3=(4440 1200 1815 255)
text10=(5400 1560 2415 285)
text11=(5880 2520 1575 285)
command5=(5880 2880 1575 255)
text12=(5880 3600 1935 285)
command7=(9120 4080 855 255)
text15=(7200 4080 495 285)
text16=(8520 4080 495 285)
text17=(5880 4560 4095 285)
text18=(8880 1680 375 285)
text19=(1320 5160 5055 285)
command8=(8280 1320 1455 255)
close=(1800 2520 1575 375)

expect "client area" "$(read -r _ _ w h < <(shown_rect "$m"); echo "${w}x${h}")" "673x443"

expect "New Line box" "$(copied_from "$m" "${text18[@]}" $'\x7f' | od -An -tx1 | tr -d ' \n')" "7f"
heart='< font . face="webdings">< font . ptsize=40>< font . color=#ff0000>Y '
expect "Big Red Heart preset" "$(copied_from "$m" "${text19[@]}" "$heart")" "$heart"

# The request of the road: typed into both lists, then Generate Code!.
type_into "$m" "${combo1[@]}" "Font Color"
type_into "$m" "${combo2[@]}" "Red"
click "$m" "${command1[@]}"
expect "Generate Code!" "$(copied_from "$m" "${text7[@]}" "< font . color=#FF0000>")" "< font . color=#FF0000>"

# A kind in other case gives nothing: the code stays, the typed text too.
type_into "$m" "${combo1[@]}" "font color"
click "$m" "${command1[@]}"
expect "other case keeps the code" "$(copied_from "$m" "${text7[@]}" "< font . color=#FF0000>")" "< font . color=#FF0000>"
expect "typed text is kept" "$(copied_from "$m" "${combo1[@]}" "font color")" "font color"

type_into "$m" "${combo1[@]}" "Font Size"
type_into "$m" "${combo2[@]}" "12"
click "$m" "${command1[@]}"
expect "typed Font Size" "$(copied_from "$m" "${text7[@]}" "< font . ptsize=12>")" "< font . ptsize=12>"

link="< a href= Website Address >Link Caption< /a>"
click "$m" "${command3[@]}"
click "$m" "${command3[@]}"
expect "web link, pressed twice" "$(copied_from "$m" "${text10[@]}" "$link")" "$link"

type_into "$m" "${text11[@]}" 'Me <"x">'
click "$m" "${command5[@]}"
im='< a href= aol://9293:Me <"x"> >IM Me< /a>'
expect "IM link" "$(copied_from "$m" "${text12[@]}" "$im")" "$im"

type_into "$m" "${text15[@]}" "5"
type_into "$m" "${text16[@]}" "400"
click "$m" "${command7[@]}"
bar='< img src="a" id=! height=5 width=400 datasize=1>'
expect "bar" "$(copied_from "$m" "${text17[@]}" "$bar")" "$bar"

click "$m" "${command2[@]}"
expect "Clear Code empties the Code box" "$(copied_from "$m" "${text7[@]}" "")" ""
expect "and leaves the Link Code box" "$(copied_from "$m" "${text10[@]}" "$link")" "$link"

# The desktop is given the program's icon with each window: without the
# icon's plug-in it would get none.
expect "the main window shows the icon" "$(shows_icon "$m" && echo yes)" "yes"
# A shell ties the window to its desktop entry, on X11 by the class of its
# WM_CLASS: the entry, where one is given, names that class.
if [ -n "${VELLIX_DESKTOP_ENTRY:-}" ]; then
    wm_class=$(xprop -id "$(shown_x11_window "$m")" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
    expect "the window's class is its desktop entry's" "$wm_class" "$(sed -n 's/^StartupWMClass=//p' "$VELLIX_DESKTOP_ENTRY")"
fi

# About, and back with Close.
click "$m" "${command8[@]}"
until_true 10 is_shown "$about_title"
until_true 5 is_hidden "$m"
expect "About hides the main window" "$(shown_count) $(is_shown "$about_title" && echo About)" "1 About"
expect "the About window shows the icon" "$(shows_icon "$about_title" && echo yes)" "yes"
expect "About client area" "$(read -r _ _ w h < <(shown_rect "$about_title"); echo "${w}x${h}")" "353x193"
click "$about_title" "${close[@]}"
until_true 10 is_shown "$m"
until_true 5 is_hidden "$about_title"
expect "Close hides the About window" "$(shown_count) $(is_shown "$m" && echo main)" "1 main"
expect "the main window keeps its texts" "$(copied_from "$m" "${text17[@]}" "$bar")" "$bar"

expect "the program runs on" "$(program_running && echo yes)" "yes"
finish

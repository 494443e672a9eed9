#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# features.sh PROGRAM [ARG...] — the program on a bare X server (no window
# manager): the presets, every kind of button, and the hand-over to About
# and back. The program is a command: the Windows build runs as
# "features.sh wine profile-vellix.exe", under Wine 10 in Openbox (see
# use_bare_x11 in lib.sh).
set -uo pipefail
program=("$@")
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
use_bare_x11 "${program[0]}"

trap 'kill "${program_pid:-}" 2>/dev/null; desktop_stop' EXIT
desktop_start
start_program "${program[@]}"

expect "client area" "$(shown_size "$main_title")" "$main_size"

expect "New Line box" "$(copied_from Form1.Text18 $'\x7f' | od -An -tx1 | tr -d ' \n')" "7f"
heart='< font . face="webdings">< font . ptsize=40>< font . color=#ff0000>Y '
expect "Big Red Heart preset" "$(copied_from Form1.Text19 "$heart")" "$heart"

# The request of the road: typed into both lists, then Generate Code!.
type_into Form1.Combo1 "Font Color"
type_into Form1.Combo2 "Red"
click Form1.Command1
expect "Generate Code!" "$(copied_from Form1.Text7 "< font . color=#FF0000>")" "< font . color=#FF0000>"

# A kind in other case gives nothing: the code stays, the typed text too.
type_into Form1.Combo1 "font color"
click Form1.Command1
expect "other case keeps the code" "$(copied_from Form1.Text7 "< font . color=#FF0000>")" "< font . color=#FF0000>"
expect "typed text is kept" "$(copied_from Form1.Combo1 "font color")" "font color"

type_into Form1.Combo1 "Font Size"
type_into Form1.Combo2 "12"
click Form1.Command1
expect "typed Font Size" "$(copied_from Form1.Text7 "< font . ptsize=12>")" "< font . ptsize=12>"

link="< a href= Website Address >Link Caption< /a>"
click Form1.Command3
click Form1.Command3
expect "web link, pressed twice" "$(copied_from Form1.Text10 "$link")" "$link"

type_into Form1.Text11 'Me <"x">'
click Form1.Command5
im='< a href= aol://9293:Me <"x"> >IM Me< /a>'
expect "IM link" "$(copied_from Form1.Text12 "$im")" "$im"

type_into Form1.Text15 "5"
type_into Form1.Text16 "400"
click Form1.Command7
bar='< img src="a" id=! height=5 width=400 datasize=1>'
expect "bar" "$(copied_from Form1.Text17 "$bar")" "$bar"

click Form1.Command2
expect "Clear Code empties the Code box" "$(copied_from Form1.Text7 "")" ""
expect "and leaves the Link Code box" "$(copied_from Form1.Text10 "$link")" "$link"

# The desktop is given the program's icon with each window: without the
# icon's plug-in it would get none.
expect "the main window shows the icon" "$(shows_icon "$main_title" && echo yes)" "yes"
# A shell ties the window to its desktop entry, on X11 by the class of its
# WM_CLASS: the entry, where one is given, names that class.
if [ -n "${VELLIX_DESKTOP_ENTRY:-}" ]; then
    wm_class=$(xprop -id "$(x11_window "$main_title")" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
    expect "the window's class is its desktop entry's" "$wm_class" "$(sed -n 's/^StartupWMClass=//p' "$VELLIX_DESKTOP_ENTRY")"
fi

# About, and back with Close.
icon_and_close() {
    expect "the About window shows the icon" "$(shows_icon "$about_title" && echo yes)" "yes"
    click Form2.Command1
}
about_round_trip "About's Close" icon_and_close
expect "the main window keeps its texts" "$(copied_from Form1.Text17 "$bar")" "$bar"
finish

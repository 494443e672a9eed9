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

expect "New Line box" "$(copied_from "${role[NewLineBox]}" $'\x7f' | od -An -tx1 | tr -d ' \n')" "7f"
heart='< font . face="webdings">< font . ptsize=40>< font . color=#ff0000>Y '
expect "Big Red Heart preset" "$(copied_from "${role[HeartBox]}" "$heart")" "$heart"

# The request of the road: typed into both lists, then Generate Code!.
type_into "${role[SelectCodeList]}" "Font Color"
type_into "${role[SelectVariableList]}" "Red"
click "${role[GenerateCodeButton]}"
expect "Generate Code!" "$(copied_from "${role[CodeBox]}" "< font . color=#FF0000>")" "< font . color=#FF0000>"

# A kind in other case gives nothing: the code stays, the typed text too.
type_into "${role[SelectCodeList]}" "font color"
click "${role[GenerateCodeButton]}"
expect "other case keeps the code" "$(copied_from "${role[CodeBox]}" "< font . color=#FF0000>")" "< font . color=#FF0000>"
expect "typed text is kept" "$(copied_from "${role[SelectCodeList]}" "font color")" "font color"

type_into "${role[SelectCodeList]}" "Font Size"
type_into "${role[SelectVariableList]}" "12"
click "${role[GenerateCodeButton]}"
expect "typed Font Size" "$(copied_from "${role[CodeBox]}" "< font . ptsize=12>")" "< font . ptsize=12>"

link="< a href= Website Address >Link Caption< /a>"
click "${role[MakeWebLinkButton]}"
click "${role[MakeWebLinkButton]}"
expect "web link, pressed twice" "$(copied_from "${role[WebLinkCodeBox]}" "$link")" "$link"

type_into "${role[ImScreenNameBox]}" 'Me <"x">'
click "${role[MakeImLinkButton]}"
im='< a href= aol://9293:Me <"x"> >IM Me< /a>'
expect "IM link" "$(copied_from "${role[ImLinkCodeBox]}" "$im")" "$im"

type_into "${role[BarHeightBox]}" "5"
type_into "${role[BarWidthBox]}" "400"
click "${role[MakeBarButton]}"
bar='< img src="a" id=! height=5 width=400 datasize=1>'
expect "bar" "$(copied_from "${role[BarCodeBox]}" "$bar")" "$bar"

click "${role[ClearCodeButton]}"
expect "Clear Code empties the Code box" "$(copied_from "${role[CodeBox]}" "")" ""
expect "and leaves the Link Code box" "$(copied_from "${role[WebLinkCodeBox]}" "$link")" "$link"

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
    click "${role[AboutCloseButton]}"
}
about_round_trip "About's Close" icon_and_close
expect "the main window keeps its texts" "$(copied_from "${role[BarCodeBox]}" "$bar")" "$bar"
finish

#!/usr/bin/env bash
# session_test.sh PROGRAM — run inside an X server with no window manager.
set -euo pipefail
program="$1"
passes=0
failures=0

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

main=$(xdotool search --sync --onlyvisible --name "^Dovrik's Profile Vellix v\. 1\.1$" | head -n 1)

# The centre of a control, from its left, top, width and height in twips.
at() { echo $(( ($1 + $3 / 2) / 15 )) $(( ($2 + $4 / 2) / 15 )); }
click() { # window left top width height
    local w=$1; shift
    read -r x y < <(at "$@")
    xdotool mousemove --window "$w" "$x" "$y" click 1
    sleep 0.15
}
# Clicks into a field, selects all and copies it; prints what was copied.
# An empty field copies nothing, so the clipboard is first given a marker;
# the program's copy may take a moment to reach it.
copy_of() { # window left top width height
    local marker="<nothing copied>" copied
    printf '%s' "$marker" | xclip -i -selection clipboard >/dev/null 2>&1
    click "$@"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 20); do
        sleep 0.1
        copied=$(xclip -o -selection clipboard)
        [ "$copied" == "$marker" ] || break
    done
    [ "$copied" == "$marker" ] || printf '%s' "$copied"
}
type_into() { # window left top width height text
    local text="${*: -1}"
    click "${@:1:5}"
    xdotool key ctrl+a
    xdotool type --delay 5 "$text"
    sleep 0.1
}
visible() { # how many visible windows bear the title
    { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | wc -l
}
expect() { # what actual expected
    if [ "$2" == "$3" ]; then
        echo "ok   $1"
        passes=$((passes + 1))
    else
        echo "FAIL $1: got [$2], expected [$3]"
        failures=$((failures + 1))
    fi
}

# The window is the size of its design.
eval "$(xdotool getwindowgeometry --shell "$main")"
expect "client area" "${WIDTH}x${HEIGHT}" "673x443"

# The controls, as left top width height in twips.
combo1="1440 120 2055 315"
combo2="1440 480 2055 315"
text7="600 1560 2655 405"
command1="720 960 2295 375"
command2="3360 1440 855 495"
command3="4440 1200 1815 255"
text8="4440 480 2295 285"
text10="5400 1560 2415 285"
text11="5880 2520 1575 285"
command5="5880 2880 1575 255"
text12="5880 3600 1935 285"
command7="9120 4080 855 255"
text15="7200 4080 495 285"
text16="8520 4080 495 285"
text17="5880 4560 4095 285"
text18="8880 1680 375 285"
text19="1320 5160 5055 285"
command8="8280 1320 1455 255"

expect "New Line box" "$(copy_of "$main" $text18 | od -An -tx1 | tr -d ' \n')" "7f"
expect "Big Red Heart preset" "$(copy_of "$main" $text19)" \
    '< font . face="webdings">< font . ptsize=40>< font . color=#ff0000>Y '

# The request of the road: typed into both lists, then Generate Code!.
# (The list fields are clicked left of their drop-down arrows.)
type_into "$main" 1440 120 1500 315 "Font Color"
type_into "$main" 1440 480 1500 315 "Red"
click "$main" $command1
expect "Generate Code!" "$(copy_of "$main" $text7)" "< font . color=#FF0000>"

# A header leaves the code in place; a typed kind in other case gives nothing.
type_into "$main" 1440 120 1500 315 "font color"
click "$main" $command1
expect "other case keeps the code" "$(copy_of "$main" $text7)" "< font . color=#FF0000>"
expect "typed text is kept" "$(copy_of "$main" 1440 120 1500 315)" "font color"

type_into "$main" 1440 120 1500 315 "Font Size"
type_into "$main" 1440 480 1500 315 "12"
click "$main" $command1
expect "typed Font Size" "$(copy_of "$main" $text7)" "< font . ptsize=12>"

click "$main" $command3
click "$main" $command3
expect "web link, pressed twice" "$(copy_of "$main" $text10)" "< a href= Website Address >Link Caption< /a>"

type_into "$main" $text11 'Me <"x">'
click "$main" $command5
expect "IM link" "$(copy_of "$main" $text12)" '< a href= aol://9293:Me <"x"> >IM Me< /a>'

type_into "$main" $text15 "5"
type_into "$main" $text16 "400"
click "$main" $command7
expect "bar" "$(copy_of "$main" $text17)" '< img src="a" id=! height=5 width=400 datasize=1>'

click "$main" $command2
expect "Clear Code empties the Code box" "$(copy_of "$main" $text7)" ""
expect "and leaves the Link Code box" "$(copy_of "$main" $text10)" "< a href= Website Address >Link Caption< /a>"

# About, and back with Close.
click "$main" $command8
about=$(xdotool search --sync --onlyvisible --name "^About$" | head -n 1)
sleep 0.3
expect "About hides the main window" "$(visible "^Dovrik's Profile Vellix v\. 1\.1$")" "0"
eval "$(xdotool getwindowgeometry --shell "$about")"
expect "About client area" "${WIDTH}x${HEIGHT}" "353x193"
click "$about" 1800 2520 1575 375
xdotool search --sync --onlyvisible --name "^Dovrik's Profile Vellix v\. 1\.1$" >/dev/null
sleep 0.3
expect "Close hides the About window" "$(visible '^About$')" "0"
expect "the main window keeps its texts" "$(copy_of "$main" $text17)" '< img src="a" id=! height=5 width=400 datasize=1>'

kill -0 "$pid" || { echo "FAIL the program is no longer running"; failures=$((failures + 1)); }
echo "session: $passes passed, $failures failed"
[ "$failures" -eq 0 ]

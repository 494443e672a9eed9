#!/usr/bin/env bash
# orca-tour.sh PROGRAM [OUT] — what the Orca screen reader says of the
# program: the program under Openbox on a virtual display, with a D-Bus
# session and an accessibility bus of its own, and Orca logging its speech.
# Tabs through every stop of the main window, presses Generate Code!, opens
# About and closes it with Escape, and prints each "SPEECH OUTPUT" line.
# Needs orca, at-spi2-core, dbus-x11, xvfb, xdotool and openbox; it is not
# part of ./dev test. The stops are the build's own, from the facts it
# writes for the session tests (SESSION_FACTS, by default beside PROGRAM's
# build).
set -euo pipefail
program=$1
out=${2:-/tmp/orca-tour.txt}
facts=${SESSION_FACTS:-$(dirname "$program")/../tests/session/facts.sh}
[ -f "$facts" ] || { echo "orca-tour: no session facts at $facts (set SESSION_FACTS)" >&2; exit 1; }
# shellcheck source=/dev/null
source "$facts"
# shellcheck disable=SC2154 # tab_order comes from the facts
stop_of() { # NAME — the control's place in the Tab order, from 0
    local i
    for i in "${!tab_order[@]}"; do
        [ "${tab_order[i]}" = "$1" ] && echo "$i" && return
    done
    echo "orca-tour: $1 is no Tab stop" >&2
    exit 1
}
# The main window's stops, which the tour goes all round.
stops=$(printf '%s\n' "${tab_order[@]}" | grep -c '^Form1\.')
# shellcheck disable=SC2154 # role comes from the facts
to_lists=$(stop_of "${role[SelectCodeList]}")
# shellcheck disable=SC2154 # role comes from the facts
generate_to_about=$(($(stop_of "${role[AboutButton]}") - $(stop_of "${role[GenerateCodeButton]}")))
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work HOME=$work GTK_MODULES=gail:atk-bridge QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
openbox >/dev/null 2>&1 &
sleep 1
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
# Orca logs what it would say with its speech and braille off as well; with
# speech on, a speech-dispatcher that has no sound to play into can stall it
# for good after its first words.
orca --replace --disable=speech --disable=braille --disable=braille-monitor \
    --debug-file="$work/orca.log" >/dev/null 2>&1 &
sleep 4
"$program" >/dev/null 2>&1 &
sleep 3
key() { xdotool key "$1"; sleep "${2:-0.7}"; }
mark() { echo "SPEECH OUTPUT: '== $1'" >>"$work/orca.log"; }
mark "the $stops stops, from Name"
for _ in $(seq "$stops"); do key Tab; done
mark "Select Code: Font Color, Select Variable: Red, Generate Code!"
for _ in $(seq "$to_lists"); do key Tab 0.3; done
xdotool type --delay 20 "Font Color"; sleep 0.5
key Tab; xdotool type --delay 20 "Red"; sleep 0.5
key Tab; key Tab; key space 1.5
mark "About, by Tab to it and Space"
for _ in $(seq "$generate_to_about"); do key Tab 0.3; done
key space 3
mark "Escape"
key Escape 2
mark "end"
# Orca's own key echo and selection chatter are left out.
grep -E "SPEECH OUTPUT: '" "$work/orca.log" | sed -E "s/.*SPEECH OUTPUT: '(.*)' ?\\{'established.*/\\1/; s/.*SPEECH OUTPUT: '(.*)'$/\\1/" |
    grep -vE "^(tab|space|escape|left shift|selected|Text unselected\\.|.) ?$" >"$out"
cat "$out"

#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# startup_token.sh DESKTOP PROGRAM [ARG...] — the program started on a
# Wayland desktop as GLib's launchers on Debian 12 start it from its
# desktop entry (gtk-launch, a GTK menu): with the desktop's start-up token
# in DESKTOP_STARTUP_ID only. As its window shows, the program must hand
# that token to the compositor (xdg_activation_v1.activate), which ends the
# desktop's start-up sequence; the Wayland requests the program sends are
# read off its WAYLAND_DEBUG log.
set -uo pipefail
program=("${@:2}")
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
use_desktop "$1"

trap 'kill "${program_pid:-}" 2>/dev/null; desktop_stop' EXIT
desktop_start
is_wayland || { echo "FAIL $DESKTOP is not a Wayland desktop"; exit 1; }

token="vellix-startup-$$-$(date +%s)"
log=$(mktemp)
trap 'kill "${program_pid:-}" 2>/dev/null; desktop_stop; rm -f "$log"' EXIT
start_program env -u XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID="$token" WAYLAND_DEBUG=client \
    "${program[@]}" 2>"$log"
# Debian 12's libwayland names an object xdg_activation_v1@31 in its log,
# Debian 13's xdg_activation_v1#31.
activated() { grep -qE "xdg_activation_v1[@#][0-9]+\.activate\(\"$token\"" "$log"; }
until_true 10 activated
expect "the window hands the launcher's token to the compositor" "$(activated && echo yes)" yes
expect "the program runs on" "$(program_running && echo yes)" yes
activated || grep -E 'xdg_activation|DESKTOP_STARTUP' "$log" | head -n 5
finish

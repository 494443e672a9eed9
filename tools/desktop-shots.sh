#!/usr/bin/env bash
# desktop-shots.sh DIR PROGRAM — pictures of the main window as each desktop
# of the session tests shows it, into DIR/DESKTOP.png, at half size: just
# started, and where the desktop's driver names requests to picture
# (tiling, say), after them too, as DIR/DESKTOP-tiled.png. Each desktop runs
# nested in a virtual X display of its own, as its session test does; the
# program's facts come from the build (SESSION_FACTS).
set -uo pipefail
dir="$1"
program="$2"
session="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/session" && pwd)"
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
for driver in "$session"/desktops/*.sh; do
    desktop=$(basename "$driver" .sh)
    [ "$desktop" = x11 ] && continue
    screen=$(sed -n 's/^screen=//p' "$driver")
    # shellcheck disable=SC2016 # (expanded by the inner shell)
    bash "$session/xvfb.sh" "$screen" dbus-run-session bash -c '
        dir="$2" program="$3"
        source "$4/lib.sh"
        use_desktop "$1"
        trap "kill \"\${program_pid:-}\" 2>/dev/null; desktop_stop" EXIT
        picture() { # NAME — once two pictures a moment apart are alike
            steady_picture "$dir/$1.full.png" screen_picture png &&
                convert "$dir/$1.full.png" -resize 50% "$dir/$1.png"
            rm -f "$dir/$1.full.png"
        }
        desktop_start
        start_program "$program"
        park_pointer
        picture "$DESKTOP"
        if [ ${#pictured_requests[@]} -gt 0 ]; then
            for request in "${pictured_requests[@]}"; do
                click "${role[NameBox]}"
                case "$request" in
                key\ *) xdotool key ${request#key } ;;
                call\ *) "${request#call }" ;;
                esac
                sleep 1
            done
            park_pointer
            sleep 1
            picture "$DESKTOP-tiled"
        fi' _ "$desktop" "$dir" "$program" "$session" >/dev/null 2>&1 ||
        echo "dev: no picture from $desktop" >&2
done
echo "dev: wrote the desktops' pictures in $dir"

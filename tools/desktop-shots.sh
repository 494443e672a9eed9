#!/usr/bin/env bash
# desktop-shots.sh DIR PROGRAM — pictures of the main window as each desktop
# of the session tests shows it, into DIR/DESKTOP.png, at half size: just
# started, and for GNOME and sway also tiled (Super+Left; Super+Shift+Space).
# Each desktop runs nested in a virtual X display of its own.
set -uo pipefail
dir="$1"
program="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "$dir"
for desktop in weston mutter kwin sway mutter-x11 kwin-x11 openbox; do
    # shellcheck disable=SC2016 # the quoted script expands its arguments itself
    xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session bash -c '
        DESKTOP="$1" dir="$2" program="$3"
        source "$4/tests/session/lib.sh"
        trap "kill \"\${program_pid:-}\" 2>/dev/null; stop_desktop" EXIT
        picture() { # NAME — once two pictures a moment apart are the same
            screen() {
                if is_wayland && [ "$DESKTOP" != weston ]; then output_picture; else xwd -root -silent | convert xwd:- png:-; fi
            }
            for _ in $(seq 20); do
                screen | convert - -resize 50% "$dir/$1.a.png"
                sleep 0.3
                screen | convert - -resize 50% "$dir/$1.png"
                compare -metric AE "$dir/$1.a.png" "$dir/$1.png" null: 2>/dev/null && break
            done
            rm -f "$dir/$1.a.png"
        }
        start_desktop
        start_program "$program"
        is_wayland && [ "$DESKTOP" != weston ] && park_pointer
        picture "$DESKTOP"
        case "$DESKTOP" in
        mutter | sway)
            click "$main_title" 600 2160 5055 375
            if [ "$DESKTOP" = mutter ]; then xdotool key super+Left; else xdotool key super+shift+space; fi
            park_pointer
            sleep 1
            picture "$DESKTOP-tiled"
            ;;
        esac' _ "$desktop" "$dir" "$program" "$here" >/dev/null 2>&1 ||
        echo "dev: no picture from $desktop" >&2
done
echo "dev: wrote the desktops' pictures in $dir"

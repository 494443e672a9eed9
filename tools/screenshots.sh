#!/usr/bin/env bash
# screenshots.sh DOCS PROGRAM [ARG...] — remakes the README's pictures of
# both windows from the real program in a virtual X display, pressing About
# with the mouse for the second. The program is a command, so the Windows
# build is pictured as "screenshots.sh DIR wine profile-vellix.exe".
set -euo pipefail
docs="$1"
shift
mkdir -p "$docs"
# shellcheck disable=SC2016 # the quoted script expands its arguments itself
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    set -e
    docs="$1"
    shift
    "$@" & program=$!
    trap "kill $program 2>/dev/null" EXIT
    grab() { # TITLE FILE — once a window of that title is shown and drawn:
        # two pictures of it a moment apart are the same
        local id
        for _ in $(seq 100); do
            sleep 0.2
            id=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
            [ -n "$id" ] && import -window "$id" "$2.a.png" 2>/dev/null || continue
            sleep 0.3
            import -window "$id" "$2" 2>/dev/null || continue
            compare -metric AE "$2.a.png" "$2" null: 2>/dev/null && rm -f "$2.a.png" && return 0
        done
        return 1
    }
    title="Dovrik'"'"'s Profile Vellix v\. 1\.1"
    grab "$title" "$docs/main-window.png"
    main=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
    xdotool mousemove --window "$main" 600 96 click 1
    # About replaces the main window, which may leave the screen late.
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name "^$title\$")" ] && break
        sleep 0.2
    done
    grab "About" "$docs/about-window.png"' _ "$docs" "$@" || {
    echo "dev: could not take the screenshots" >&2
    exit 1
}
echo "dev: wrote $docs/main-window.png and $docs/about-window.png"

#!/usr/bin/env bash
# screenshots.sh PROGRAM DOCS — remakes the README's pictures of both
# windows from the real program in a virtual X display, pressing About with
# the mouse for the second.
set -euo pipefail
program="$1"
docs="$2"
mkdir -p "$docs"
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    set -e
    "$1" & program=$!
    trap "kill $program 2>/dev/null" EXIT
    grab() {
        for _ in $(seq 50); do
            sleep 0.2
            import -window "$1" "$2" 2>/dev/null && return 0
        done
        return 1
    }
    title="Dovrik'"'"'s Profile Vellix v. 1.1"
    grab "$title" "$2/main-window.png"
    main=$(xdotool search --name "$title" | head -n 1)
    xdotool mousemove --window "$main" 600 96 click 1
    grab "About" "$2/about-window.png"' _ "$program" "$docs" || {
    echo "dev: could not take the screenshots" >&2
    exit 1
}
echo "dev: wrote $docs/main-window.png and $docs/about-window.png"

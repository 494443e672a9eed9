#!/usr/bin/env bash
# screenshots.sh DOCS PROGRAM [ARG...] — remakes the pictures of both
# windows in DOCS from the real program on a virtual X server of its own,
# pressing About with the mouse for the second. The program is a command,
# so the Windows build is pictured as "screenshots.sh DIR wine
# profile-vellix.exe". The program's facts come from the build
# (SESSION_FACTS).
set -euo pipefail
docs="$1"
shift
mkdir -p "$docs"
docs=$(cd "$docs" && pwd)
session="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/session" && pwd)"
# shellcheck disable=SC2016 # (expanded by the inner shell)
bash "$session/xvfb.sh" 800x600x24 bash -c '
    set -e
    docs="$1"
    source "$2/lib.sh"
    use_desktop x11
    shift 2
    trap "kill \"\${program_pid:-}\" 2>/dev/null" EXIT
    start_program "$@"
    steady_picture "$docs/main-window.png" window_picture "$main_title"
    # About replaces the main window, which may leave the screen late.
    click "${role[AboutButton]}"
    until_true 10 is_shown "$about_title"
    until_true 10 is_hidden "$main_title"
    steady_picture "$docs/about-window.png" window_picture "$about_title"' _ "$docs" "$session" "$@" || {
    echo "dev: could not take the screenshots" >&2
    exit 1
}
echo "dev: wrote $docs/main-window.png and $docs/about-window.png"

#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# page.sh DRIVER PROGRAM OUT — the web page (VELLIX_WEB_PAGE, the folder
# ./dev web makes) in the system's Chromium, driven through the DevTools
# protocol by drive.mjs with the driver installed in DRIVER; and its
# picture of the main window beside the Linux program's (PROGRAM) at 1x.
# Runs under xvfb.sh, whose network namespace has the loopback device
# alone: the page is served there, on 127.0.0.1. The pictures are left in
# OUT.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
driver=$1 program=$2 out=$3
[ -n "${VELLIX_WEB_PAGE:-}" ] || { echo "SKIP no page given (VELLIX_WEB_PAGE; ./dev web makes it)"; exit 77; }
# shellcheck source=../session/lib.sh
source "$here/../session/lib.sh"
[ "$(ip -o link show | awk -F": " "{print \$2}")" = lo ] || { echo "FAIL not in a network namespace of its own"; exit 1; }
mkdir -p "$out"
rm -f "$out"/*.png

# The Linux program's main window at 1x, in Openbox on the X server.
use_desktop openbox
desktop_start
QT_QPA_PLATFORM=xcb "$program" >"$out/program.log" 2>&1 &
program_pid=$!
until_true 20 is_shown "$main_title" ||
    { echo "FAIL the Linux program showed no window"; cat "$out/program.log"; exit 1; }
park_pointer
steady_picture "$out/linux-1x.png" window_picture "$main_title" ||
    { echo "FAIL no picture of the Linux window"; exit 1; }
kill "$program_pid"
wait "$program_pid" 2>/dev/null
desktop_stop

# The page's files, served as a static host serves them.
python3 "$here/../../tools/web/serve" "$VELLIX_WEB_PAGE" 0 >"$out/serve.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
until_true 10 grep -q '^serving on' "$out/serve.log" || { echo "FAIL the server did not start"; exit 1; }
port=$(sed -n 's/^serving on //p' "$out/serve.log")

# The facts the driver needs, as JSON.
# shellcheck disable=SC2154 # facts.sh sets them
{
    printf '{"mainTitle": "%s", "aboutTitle": "%s", "twipsPerPixel": %s,\n' "$main_title" "$about_title" "$twips_per_pixel"
    printf ' "mainSize": [%s],\n' "${main_size/x/, }"
    printf ' "tabOrder": [%s],\n' "$(for c in "${tab_order[@]}"; do printf '"%s"\n' "${c#*.}"; done | paste -sd, -)"
    printf ' "controls": {'
    sep=
    for key in "${!controls[@]}"; do
        [ "${key%%.*}" = Form1 ] || continue
        read -r -a rect <<<"${controls[$key]}"
        printf '%s"%s": [%s, %s, %s, %s]' "$sep" "${key#*.}" "${rect[@]}"
        sep=', '
    done
    printf '},\n "role": {'
    sep=
    for key in "${!role[@]}"; do
        printf '%s"%s": "%s"' "$sep" "$key" "${role[$key]#*.}"
        sep=', '
    done
    printf '}}\n'
} >"$out/facts.json"

# Beside its node_modules, where the driver finds puppeteer-core.
cp "$here/drive.mjs" "$driver/drive.mjs"
node "$driver/drive.mjs" "http://127.0.0.1:$port/" "$out/facts.json" "$out"
status=$?

# The page's picture of the window beside the Linux program's: the pixels
# whose colour differs by more than a fifth of the range, of all.
if [ -s "$out/main-1x.png" ]; then
    total=$(identify -format '%[fx:w*h]' "$out/linux-1x.png")
    apart=$(compare -metric AE -fuzz 20% "$out/linux-1x.png" "$out/main-1x.png" "$out/difference.png" 2>&1)
    echo "the page's window against the Linux program's at 1x: $apart of $total pixels apart by more than 20%"
    expect "the page's window is drawn as the Linux program's (at most 1% of its pixels apart)" \
        "$(awk -v a="$apart" -v t="$total" 'BEGIN { print (a ~ /^[0-9.e+]+$/ && a <= t / 100) ? "alike" : "apart" }')" alike
fi
[ "$status" -eq 0 ] && [ "$failures" -eq 0 ]

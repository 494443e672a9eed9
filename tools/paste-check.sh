#!/usr/bin/env bash
# paste-check.sh PROGRAM — pastes one line of 1, 20 and 200 MB from
# another program (xclip) into PROGRAM's Name box, which refuses it, and
# prints for each: the time from Ctrl+V to the notice's window being
# mapped, the time until a key typed just after the paste is taken (the
# window answering again), and the program's peak memory beside its
# memory before the paste. Each size in a fresh process. Needs a display
# (tests/session/xvfb.sh gives one), xclip, xdotool and xwininfo; not part
# of the tests.
set -euo pipefail
program=${1:?usage: paste-check.sh PROGRAM}
work=$(mktemp -d)
trap 'kill "${pid:-}" "${owner:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

now() { date +%s%N; }
status_kib() { awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status"; }
mapped() { # the program's mapped windows
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}

printf '%6s %12s %12s %14s %14s\n' MB notice answer "RSS before" "peak RSS"
for mb in 1 20 200; do
    head -c $((mb * 1000000)) /dev/zero | tr '\0' x >"$work/text"
    "$program" >/dev/null 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
    xclip -selection clipboard -i "$work/text" &
    owner=$!
    sleep 0.5
    before=$(status_kib "$pid" VmRSS)
    shown=$(mapped)
    start=$(now)
    xdotool key --window "$window" ctrl+v
    xdotool type --window "$window" k
    until [ "$(mapped)" -gt "$shown" ]; do :; done
    notice=$(($(now) - start))
    # The key after the paste, copied back: the window has answered.
    xdotool key --window "$window" ctrl+a ctrl+c
    until [ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)" = k ]; do :; done
    answer=$(($(now) - start))
    peak=$(status_kib "$pid" VmHWM)
    awk -v mb="$mb" -v n="$notice" -v a="$answer" -v b="$before" -v p="$peak" \
        'BEGIN { printf "%6s %10.3f s %10.3f s %10s KiB %10s KiB\n", mb, n / 1e9, a / 1e9, b, p }'
    kill "$pid" "$owner" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid='' owner=''
done

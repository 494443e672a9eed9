#!/usr/bin/env bash
# xvfb.sh SCREEN COMMAND... — runs the command on a virtual X server of its
# own, of SCREEN (WIDTHxHEIGHTxDEPTH), and gives back its status. The server
# chooses a free display itself and tells it once it is ready (-displayfd),
# so that a server started while the last one is still going away, or
# beside another, cannot be given the same display, as xvfb-run -a can.
# Only local clients can reach it (no TCP). It does not reset when its last
# client leaves: a client that connects during a reset is refused, and
# kwin_x11, which connects twice at start, was now and then.
set -u
screen="$1"
shift
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
for _ in $(seq 400); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
display=$(tr -dc 0-9 <"$dir/display")
if [ -z "$display" ]; then
    echo "xvfb.sh: the X server did not start"
    cat "$dir/log"
    kill "$server" 2>/dev/null
    rm -rf "$dir"
    exit 1
fi
unset XAUTHORITY
DISPLAY=":$display" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit "$status"

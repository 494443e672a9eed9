#!/usr/bin/env bash
# xvfb.sh SCREEN COMMAND... — runs the command on a virtual X server of its
# own, of SCREEN (WIDTHxHEIGHTxDEPTH), and gives back its status. The server
# chooses a free display itself and tells it once it is ready (-displayfd),
# so that a server started while the last one is still going away, or
# beside another, cannot be given the same display, as xvfb-run -a can.
# Only local clients can reach it (no TCP). It does not reset when its last
# client leaves: a client that connects during a reset is refused, and
# kwin_x11, which connects twice at start, was now and then.
#
# X servers listen on abstract sockets too, which every process in one
# network namespace shares whatever its root or /tmp: another run's server
# of the same display number (in a chroot, say) would be reached as well.
# So the server and the command run in a network namespace of their own,
# with only the loopback device, up, and a folder of X sockets
# (/tmp/.X11-unix) of their own, so that its sockets meet no other
# server's. The lock files stay in the shared /tmp, where the server picks
# a display no other server on this /tmp holds; /tmp itself is left alone,
# since the project or its build may lie there. The keymap the server
# compiles at start, which it writes as /var/lib/xkb/server-NUMBER.xkm
# where it may, goes in a folder of its own too: servers of the same
# number in other roots would otherwise overwrite it. As root these are
# plain namespaces; otherwise they are inside a user namespace, in which
# the command runs as the same user again. Where the kernel allows
# neither, it runs as before, and says so.
set -u
if [ -z "${VELLIX_OWN_NETWORK:-}" ]; then
    export VELLIX_OWN_NETWORK=1
    own='mkdir -p -m 1777 /tmp/.X11-unix && mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix &&
        { [ ! -d /var/lib/xkb ] || mount -t tmpfs -o mode=1777 tmpfs /var/lib/xkb; } &&
        { ip link set lo up 2>/dev/null || true; }'
    # shellcheck disable=SC2016 # (the inner shells expand their own arguments)
    if [ "$(id -u)" = 0 ]; then
        if unshare --net --mount sh -c "$own" 2>/dev/null; then
            exec unshare --net --mount sh -c "$own"' && exec "$@"' _ bash "$0" "$@"
        fi
    elif unshare --map-root-user --net --mount sh -c "$own" 2>/dev/null; then
        exec unshare --map-root-user --net --mount sh -c "$own"'; u=$1 g=$2; shift 2
            exec unshare --map-user="$u" --map-group="$g" bash "$@"' _ "$(id -u)" "$(id -g)" "$0" "$@"
    fi
    echo "xvfb.sh: no network namespace of its own here, so other X servers on this machine can reach this one"
fi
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

#!/usr/bin/env bash
# web_first_paint.sh PAGE DRIVER — serves the page's folder on the
# loopback device of a network namespace of its own and times its first
# paint there (web_first_paint.mjs, run beside the driver's node_modules).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${VELLIX_OWN_NETWORK:-}" ]; then
    export VELLIX_OWN_NETWORK=1
    own=(unshare --net)
    [ "$(id -u)" = 0 ] || own=(unshare --map-root-user --net)
    # shellcheck disable=SC2016 # the inner shell expands them
    exec "${own[@]}" sh -c 'ip link set lo up && exec bash "$@"' _ "$0" "$@"
fi
page=$1 driver=$2
log=$(mktemp)
python3 "$here/../tools/web/serve" "$page" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server; rm -f "$log"' EXIT
for _ in $(seq 100); do
    grep -q '^serving on' "$log" && break
    sleep 0.05
done
port=$(sed -n 's/^serving on //p' "$log")
[ -n "$port" ] || { echo "web_first_paint.sh: the server did not start" >&2; exit 1; }
cp "$here/web_first_paint.mjs" "$driver/"
node "$driver/web_first_paint.mjs" "http://127.0.0.1:$port/" 10

#!/usr/bin/env bash
# soak.sh BUILD RUNS [BUSY] — runs every session test of BUILD RUNS times
# in a row and stops at the first failure. With BUSY, as many busy loops
# as the machine has cores run beside them, all the while.
#
# The sessions are split into two streams that run side by side, each in
# its own network and mount namespace (with /tmp of its own), as each
# session's X server is in one of its own too: within a stream the tests
# run one after another. Needs root.
set -euo pipefail

build="$1"
runs="$2"
busy="${3:-}"
[ "$(id -u)" = 0 ] || { echo "soak: needs root, for its namespaces" >&2; exit 1; }

mapfile -t sessions < <(ctest --test-dir "$build" -N -R '^session\.' | awk '/Test +#/ {print $3}')
[ ${#sessions[@]} -gt 0 ] || { echo "soak: no session tests in $build" >&2; exit 1; }
half=$(((${#sessions[@]} + 1) / 2))
streams=("${sessions[*]:0:half}" "${sessions[*]:half}")

loads=()
if [ -n "$busy" ]; then
    for _ in $(seq "$(nproc)"); do
        nice -n 19 sh -c 'while :; do :; done' &
        loads+=($!)
    done
fi
trap '[ ${#loads[@]} -eq 0 ] || kill "${loads[@]}" 2>/dev/null' EXIT

stream() { # TESTS LOG
    local pattern
    pattern="^($(sed 's/ /|/g; s/\./\\./g' <<<"$1"))\$"
    # shellcheck disable=SC2016 # the quoted script expands its arguments itself
    unshare --net --mount sh -c '
        mount -t tmpfs tmpfs /tmp && ip link set lo up 2>/dev/null
        exec ctest --test-dir "$1" -R "$2" --repeat until-fail:"$3" --output-on-failure' \
        _ "$build" "$pattern" "$runs" >"$2" 2>&1
}

status=0
pids=()
for i in "${!streams[@]}"; do
    [ -n "${streams[i]}" ] || continue
    log="$build/soak-$i.log"
    echo "soak: ${streams[i]} — $runs runs each, log in $log"
    stream "${streams[i]}" "$log" &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    wait "${pids[i]}" || status=1
done
for log in "$build"/soak-*.log; do
    sed -nE 's/.*Test +#[0-9]+: (session\.[^ ]+) .* Passed .*/\1/p' "$log" | sort | uniq -c |
        sed 's/^ */soak: passed /' || true
    tail -n 3 "$log"
done
exit "$status"

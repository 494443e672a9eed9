#!/usr/bin/env bash
# soak.sh RUNS BUSY BUILD... — runs every session test of each BUILD RUNS
# times in a row and stops at the first failure. With BUSY ("busy"), as
# many busy loops as the machine has cores run beside them, all the while.
#
# The sessions run in streams side by side: the first build's sessions are
# split into two streams, and each further build's (the Windows build's,
# under Wine) are one stream more. Within a stream the tests run one after
# another. Each session's X server, and all it runs, is in a network
# namespace of its own already (tests/session/xvfb.sh), so the streams'
# X servers, compositors and Wine servers cannot meet.
set -euo pipefail

runs="${1:-}"
busy="${2:-}"
builds=("${@:3}")
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: ./dev soak RUNS [busy]" >&2; exit 2; }
case "$busy" in "" | busy) ;; *) echo "usage: ./dev soak RUNS [busy]" >&2; exit 2 ;; esac
[ ${#builds[@]} -gt 0 ] || { echo "soak: no build given" >&2; exit 2; }

sessions_of() { # BUILD — its session tests, one a line
    ctest --test-dir "$1" -N -R '^session\.' | awk '/Test +#/ {print $3}'
}

# Each stream: its build, and its tests separated by spaces.
stream_builds=()
stream_tests=()
for i in "${!builds[@]}"; do
    mapfile -t sessions < <(sessions_of "${builds[i]}")
    [ ${#sessions[@]} -gt 0 ] || { echo "soak: no session tests in ${builds[i]}" >&2; exit 1; }
    if [ "$i" = 0 ]; then
        half=$(((${#sessions[@]} + 1) / 2))
        parts=("${sessions[*]:0:half}" "${sessions[*]:half}")
    else
        parts=("${sessions[*]}")
    fi
    for part in "${parts[@]}"; do
        [ -n "$part" ] || continue
        stream_builds+=("${builds[i]}")
        stream_tests+=("$part")
    done
done

loads=()
if [ -n "$busy" ]; then
    for _ in $(seq "$(nproc)"); do
        nice -n 19 sh -c 'while :; do :; done' &
        loads+=($!)
    done
fi
trap '[ ${#loads[@]} -eq 0 ] || kill "${loads[@]}" 2>/dev/null' EXIT

stream() { # BUILD TESTS LOG
    local pattern
    pattern="^($(sed 's/ /|/g; s/\./\\./g' <<<"$2"))\$"
    ctest --test-dir "$1" -R "$pattern" --repeat until-fail:"$runs" --output-on-failure >"$3" 2>&1
}

status=0
pids=()
logs=()
for i in "${!stream_tests[@]}"; do
    log="${stream_builds[i]}/soak-$i.log"
    logs+=("$log")
    echo "soak: ${stream_tests[i]} — $runs runs each, log in $log"
    stream "${stream_builds[i]}" "${stream_tests[i]}" "$log" &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    wait "${pids[i]}" || status=1
done
for log in "${logs[@]}"; do
    sed -nE 's/.*Test +#[0-9]+: (session\.[^ ]+) .* Passed .*/\1/p' "$log" | sort | uniq -c |
        sed 's/^ */soak: passed /' || true
    tail -n 3 "$log"
done
exit "$status"

#!/usr/bin/env bash
# fresh-check.sh [--windows] [ROOT] — proves the README's set-up on a fresh
# machine.
#
# Makes a minimal Debian root (mmdebstrap, minbase, with only git added)
# from the archive this machine's own apt sources name, clones the
# committed project into it, and inside it runs `CI=true ./dev test` twice
# and then starts `./dev run` for a few seconds on a virtual display. The
# second test run must not compile anything again.
#
# With --windows it runs `./dev windows` there instead, cold and then warm:
# the warm run must not build Qt again, and both must leave the installer
# and the zip in dist/.
#
# Needs root (for the chroot) and a few GiB of disk; ROOT defaults to a new
# folder under /tmp and is removed afterwards unless VELLIX_KEEP_ROOT=1.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/tools/setup.sh"
say() { echo "fresh-check: $*"; }
die() {
    echo "fresh-check: $*" >&2
    exit 1
}

windows=false
if [ "${1:-}" = --windows ]; then
    windows=true
    shift
fi

[ "$(id -u)" -eq 0 ] || die "needs root, to make and enter the chroot"
command -v mmdebstrap >/dev/null || {
    say "installing mmdebstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mmdebstrap ||
        die "could not install mmdebstrap"
}

mapfile -t entries < <(debian_archive_entries)
[ ${#entries[@]} -gt 0 ] || die "this machine's apt sources name no Debian archive"
suite=$(printf '%s\n' "${entries[@]}" | awk '{print $3}' | grep -vE -- '-(updates|security|backports)$' | head -n 1)
[ -n "$suite" ] || die "could not tell the release from the apt sources"

root="${1:-$(mktemp -d /tmp/vellix-fresh.XXXXXX)}"
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    if [ "${VELLIX_KEEP_ROOT:-}" != 1 ]; then
        rm -rf --one-file-system "$root"
    else
        say "the root is kept in $root"
    fi
}
trap cleanup EXIT

say "making a minimal $suite root in $root from:"
printf '    %s\n' "${entries[@]}"
rm -rf --one-file-system "$root"
mmdebstrap --variant=minbase --include=git "$suite" "$root" "${entries[@]}" ||
    die "mmdebstrap failed"

for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
    mounted+=("$root/$fs")
done
mount -t tmpfs tmpfs "$root/dev/shm" 2>/dev/null && mounted+=("$root/dev/shm") || true
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

say "cloning the committed project into the root"
git clone -q "$here" "$root/project" || die "git clone failed"

inside() {
    chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 CI=true bash -c "cd /project && $1" </dev/null
}

if $windows; then
    for attempt in cold warm; do
        say "$attempt run of ./dev windows"
        start=$(date +%s)
        inside 'rm -rf dist && ./dev windows' 2>&1 | tee "$root/windows-$attempt.log" ||
            die "the $attempt run of ./dev windows failed"
        say "the $attempt run took $(($(date +%s) - start)) s"
        for kind in exe zip; do
            compgen -G "$root/project/dist/profile-vellix-*-windows-x64.$kind" >/dev/null ||
                die "the $attempt run left no .$kind in dist/"
        done
    done
    ! grep -q 'building Qt' "$root/windows-warm.log" || die "the warm run built Qt again"
    say "all passed"
    exit 0
fi

for attempt in 1 2; do
    say "run $attempt of CI=true ./dev test"
    start=$(date +%s)
    inside './dev test' 2>&1 | tee "$root/test-run-$attempt.log" || die "run $attempt of ./dev test failed"
    say "run $attempt took $(($(date +%s) - start)) s"
done
compiled=$(grep -c 'Building CXX object' "$root/test-run-2.log" || true)
[ "$compiled" -eq 0 ] || die "the second run compiled $compiled files again"

say "starting ./dev run on a virtual display for a few seconds"
inside 'xvfb-run -a timeout 20 ./dev run; status=$?; [ $status -eq 124 ]' ||
    die "./dev run did not start the program and keep it running"

say "all passed"

#!/usr/bin/env bash
# repro.sh — proves that the Debian packages are reproducible with nothing
# set by the builder: clones the committed project twice, at two paths of
# different lengths, and builds and packages each as the README says
# (cmake, then cpack -G DEB in build/), one after the other, under a
# different umask, time zone and locale, with SOURCE_DATE_EPOCH unset. The
# two builds' .deb and .ddeb must be the same byte for byte; their
# checksums are printed. Needs the program's and the tests' packages
# (./dev repro installs them).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
say() { echo "repro: $*"; }
die() {
    echo "repro: $*" >&2
    exit 1
}

work=$(mktemp -d /tmp/vellix-repro.XXXXXX)
trap 'rm -rf --one-file-system "$work"' EXIT

# build_and_package DIR UMASK TZ LOCALE — the packages land in DIR/build.
build_and_package() {
    local dir=$1
    git clone -q "$here" "$dir" || die "git clone into $dir failed"
    (
        umask "$2"
        unset SOURCE_DATE_EPOCH
        export TZ=$3 LC_ALL=$4 LANG=$4
        cd "$dir"
        cmake -S . -B build -DBUILD_TESTING=OFF >"$dir.log" 2>&1 &&
            cmake --build build --parallel "$(nproc)" >>"$dir.log" 2>&1 &&
            (cd build && cpack -G DEB) >>"$dir.log" 2>&1
    ) || {
        tail -n 30 "$dir.log"
        die "building in $dir failed (the end of its log is above)"
    }
}

start=$(date +%s)
first=$work/a/profile-vellix
second=$work/second/and/deeper/profile-vellix
say "first build in $first (umask 022, UTC, C.UTF-8)"
build_and_package "$first" 022 UTC C.UTF-8
say "second build in $second (umask 002, 14 hours east of UTC, C)"
build_and_package "$second" 002 XYZ-14 C

same=true
for kind in deb ddeb; do
    a=$(find "$first/build" -maxdepth 1 -name "*.$kind")
    b=$(find "$second/build" -maxdepth 1 -name "*.$kind")
    if [ -z "$a" ] || [ -z "$b" ]; then
        die "a build made no .$kind"
    fi
    sha256sum "$a" "$b" | sed "s|$work/||"
    if ! cmp -s "$a" "$b"; then
        same=false
        say "the two $(basename "$a") differ:"
        if command -v diffoscope >/dev/null; then
            diffoscope "$a" "$b" || true
        else
            diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") || true
            cmp -l "$a" "$b" | head -n 20 || true
        fi
    fi
done
say "took $(($(date +%s) - start)) s"
$same || die "the packages are not reproducible"
say "both builds gave the same packages"

#!/usr/bin/env bash
# debian-check.sh SOURCE_DIR WORK_DIR SUITE ENTRY... — builds the source
# package in SOURCE_DIR (the .dsc and its tarballs, as ./dev source-package
# makes them) as Debian's build daemons do, and checks what comes out.
#
# For each of a build without the tests (DEB_BUILD_OPTIONS=nocheck and the
# nocheck profile: only the program's build packages are installed) and a
# build with them, in a clean root of SUITE (mmdebstrap's buildd variant,
# from the archive ENTRY lines "deb URI SUITE COMPONENTS"):
# - the build packages come from the .dsc (apt-get build-dep);
# - dpkg-buildpackage -us -uc runs with no network (a network namespace of
#   its own), twice in a row in the same tree, and `debian/rules clean`
#   then leaves the tree as dpkg-source unpacked it;
# - lintian --pedantic on the .changes (the source and the binaries) gives
#   no error and no warning; its whole output is printed.
# With VELLIX_CPACK_DEB set to a package CPack made, the package of the
# build without tests must hold the same paths. Then autopkgtest runs debian/tests against the packages of the build
# without tests, in a fresh root of SUITE (the null runner: the root is
# the test bed). Everything is under WORK_DIR, which is removed afterwards
# unless VELLIX_KEEP_ROOT=1. Needs root.
set -euo pipefail

say() { echo "debian-check: $*"; }
die() {
    echo "debian-check: $*" >&2
    exit 1
}
[ $# -ge 4 ] || die "usage: debian-check.sh SOURCE_DIR WORK_DIR SUITE ENTRY..."
source_dir=$(cd "$1" && pwd)
work=$2
suite=$3
shift 3
entries=("$@")
[ "$(id -u)" -eq 0 ] || die "needs root, to make and enter the roots"
dsc=$(cd "$source_dir" && ls profile-vellix_*.dsc) || die "no .dsc in $source_dir"
version=${dsc#profile-vellix_}
version=${version%.dsc}
upstream=${version%-*}
jobs=$(nproc)

# shellcheck source=chroot-mounts.sh
source "$(dirname "${BASH_SOURCE[0]}")/chroot-mounts.sh"
cleanup() {
    unmount_chroots
    if [ "${VELLIX_KEEP_ROOT:-}" != 1 ]; then
        rm -rf --one-file-system "$work"
    else
        say "the roots are kept in $work"
    fi
}
trap cleanup EXIT
mkdir -p "$work"
work=$(cd "$work" && pwd)

say "making a clean $suite root (buildd variant) from:"
printf '    %s\n' "${entries[@]}"
mmdebstrap --variant=buildd "$suite" "$work/base.tar" "${entries[@]}" >"$work/base.log" 2>&1 || {
    tail -n 20 "$work/base.log"
    die "mmdebstrap failed"
}

root_from_base() { # DIR — a root unpacked from the clean one, ready to chroot into
    mkdir -p "$1"
    tar -xf "$work/base.tar" -C "$1"
    mount_for_chroot "$1"
    mkdir -p "$1/src"
    cp "$source_dir"/profile-vellix_* "$1/src/"
}
in_root() { # DIR COMMAND — runs the command in the root, in /src
    chroot "$1" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive bash -c "set -e; cd /src && $2" </dev/null
}
apt_get='apt-get -q -y -o DPkg::Lock::Timeout=600 -o APT::Install-Recommends=false'

lintian_of() { # DIR — lintian on the .changes of the build in DIR's /src
    local out
    in_root "$1" "$apt_get install lintian >/dev/null 2>&1" || die "could not install lintian"
    out=$(in_root "$1" "lintian --pedantic --display-info --tag-display-limit 0 profile-vellix_${version}_*.changes" 2>&1 |
        grep -v 'running with root privileges is not recommended') || true
    local lines
    mapfile -t lines <<<"$out"
    say "lintian --pedantic --display-info on profile-vellix_${version}_amd64.changes:"
    if [ -n "$out" ]; then printf '    %s\n' "${lines[@]}"; else echo "    (no tag)"; fi
    ! grep -qE '^[EW]: ' <<<"$out" || die "lintian reports errors or warnings"
}

for mode in nocheck check; do
    root=$work/$mode
    root_from_base "$root"
    if [ $mode = nocheck ]; then
        options="nocheck parallel=$jobs" profiles=nocheck
    else
        options="parallel=$jobs" profiles=
    fi
    say "$mode: installing the build packages the .dsc names${profiles:+ (profile $profiles)}"
    in_root "$root" "apt-get update -q >/dev/null && $apt_get ${profiles:+-P $profiles} build-dep ./$dsc >/dev/null 2>&1" ||
        die "could not install the build packages"
    in_root "$root" "du -sm --exclude=src --exclude=proc --exclude=sys --exclude=dev / 2>/dev/null | cut -f1" |
        sed "s/^/debian-check: $mode: the root with its build packages: /;s/$/ MiB/"
    in_root "$root" "dpkg-source -x $dsc unpacked >/dev/null && cp -a unpacked pristine"
    for attempt in 1 2; do
        say "$mode: build $attempt of dpkg-buildpackage -us -uc, with no network"
        start=$(date +%s)
        in_root "$root" "cd unpacked && DEB_BUILD_OPTIONS='$options' DEB_BUILD_PROFILES='$profiles' \
            unshare --net -- dpkg-buildpackage -us -uc" >"$work/$mode-build-$attempt.log" 2>&1 || {
            tail -n 60 "$work/$mode-build-$attempt.log"
            die "$mode: build $attempt failed (the end of its log is above)"
        }
        say "$mode: build $attempt took $(($(date +%s) - start)) s"
    done
    if [ $mode = check ]; then
        grep -E '^[0-9]+% tests passed|tests failed out of' "$work/check-build-2.log" | sed 's/^/debian-check: check: /' || true
    fi
    in_root "$root" "cd unpacked && debian/rules clean >/dev/null 2>&1"
    diff -r "$root/src/pristine" "$root/src/unpacked" >"$work/$mode-clean.diff" 2>&1 || {
        cat "$work/$mode-clean.diff"
        die "$mode: debian/rules clean does not leave the tree as unpacked"
    }
    say "$mode: debian/rules clean leaves the tree as unpacked"
    (cd "$root/src" && ls -1 ./*.deb ./*.changes) | sed "s|^\./|debian-check: $mode: built |"
    if [ $mode = nocheck ] && [ -n "${VELLIX_CPACK_DEB:-}" ]; then
        contents() { dpkg-deb -c "$1" | awk '{print $6}' | sort; }
        diff <(contents "$VELLIX_CPACK_DEB") <(contents "$root/src/profile-vellix_${version}_amd64.deb") ||
            die "the package debian/ builds (>) holds other files than CPack's $(basename "$VELLIX_CPACK_DEB") (<)"
        say "the package holds the same $(contents "$VELLIX_CPACK_DEB" | wc -l) paths as CPack's $(basename "$VELLIX_CPACK_DEB")"
    fi
    lintian_of "$root"
done

say "autopkgtest on a fresh $suite root, against the packages of the nocheck build"
bed=$work/testbed
root_from_base "$bed"
cp "$work/nocheck/src/"*.deb "$work/nocheck/src/"*.changes "$work/nocheck/src/"*.buildinfo "$bed/src/"
in_root "$bed" "apt-get update -q >/dev/null && $apt_get install autopkgtest >/dev/null 2>&1" ||
    die "could not install autopkgtest"
in_root "$bed" "autopkgtest profile-vellix_${version}_amd64.changes -- null" 2>&1 | tee "$work/autopkgtest.log" ||
    die "autopkgtest failed"
say "autopkgtest passed: $(grep -E '^window +' "$work/autopkgtest.log" | tail -n 1)"
say "all passed for $suite (profile-vellix $version, upstream $upstream)"

#!/usr/bin/env bash
# fresh-check.sh [--windows | --debian] [RELEASE] [ROOT] — ./dev fresh-check:
# proves the README's set-up on a fresh minimal Debian root of RELEASE
# (bookworm, trixie; this machine's by default). What it runs there, in
# order, and how long it takes: docs/tests.md, "Fresh machines".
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
debian_only=false
release=
root=
for arg in "$@"; do
    case "$arg" in
    --windows) windows=true ;;
    --debian) debian_only=true ;;
    */*) root=$arg ;;
    [a-z]*) release=$arg ;;
    *) die "usage: ./dev fresh-check [--windows | --debian] [RELEASE] [ROOT]" ;;
    esac
done

[ "$(id -u)" -eq 0 ] || die "needs root, to make and enter the chroot"
command -v mmdebstrap >/dev/null || {
    say "installing mmdebstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 mmdebstrap ||
        die "could not install mmdebstrap"
}

mapfile -t entries < <(debian_archive_entries)
[ ${#entries[@]} -gt 0 ] || die "this machine's apt sources name no Debian archive"
suite=$(printf '%s\n' "${entries[@]}" | awk '{print $3}' | grep -vE -- '-(updates|security|backports)$' | head -n 1)
[ -n "$suite" ] || die "could not tell the release from the apt sources"
# Another release from the same archive: its suites in place of ours
# (bookworm-updates becomes trixie-updates, and so on).
if [ -n "$release" ] && [ "$release" != "$suite" ]; then
    mapfile -t entries < <(printf '%s\n' "${entries[@]}" | sed -E "s/^(deb [^ ]+ )$suite(-[a-z]+)? /\1$release\2 /")
    suite=$release
fi

began=$(date +%s)
root="${root:-$(mktemp -d /tmp/vellix-fresh.XXXXXX)}"
package_root="$root.package"
source "$here/tools/chroot-mounts.sh"
cleanup() {
    local dir
    unmount_chroots
    for dir in "$root" "$package_root"; do
        [ -d "$dir" ] || continue
        if [ "${VELLIX_KEEP_ROOT:-}" != 1 ]; then
            rm -rf --one-file-system "$dir"
        else
            say "the root is kept in $dir"
        fi
    done
}
trap cleanup EXIT

make_root() { # DIR [PACKAGE,...] — a minimal root of the release, ready to chroot into
    say "making a minimal $suite root in $1 from:"
    printf '    %s\n' "${entries[@]}"
    rm -rf --one-file-system "$1"
    mmdebstrap --variant=minbase ${2:+--include="$2"} "$suite" "$1" "${entries[@]}" ||
        die "mmdebstrap failed"
    mount_for_chroot "$1"
}

in_root() { # DIR COMMAND [CI] — runs the command in the root, in /project,
    # with CI=true, or CI unset when the third argument is empty
    local ci=(CI=true)
    [ $# -lt 3 ] || ci=(${3:+"$3"})
    chroot "$1" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 "${ci[@]}" bash -c "cd /project && $2" </dev/null
}
inside() { in_root "$root" "$@"; }

make_root "$root" git
say "cloning the committed project into the root"
git clone -q "$here" "$root/project" || die "git clone failed"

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

# The source package, made as ./dev makes it, built and checked as
# Debian's build daemons and autopkgtest would. With a CPack package, the
# one debian/ builds must hold the same files.
debian_check() {
    say "./dev source-package"
    inside './dev source-package' || die "./dev source-package failed"
    VELLIX_CPACK_DEB=${1:-} "$here/tools/debian-check.sh" "$root/project/build-source" "$root.debian" "$suite" "${entries[@]}" ||
        die "the source package failed its checks"
}
if $debian_only; then
    debian_check
    say "all passed"
    exit 0
fi

# The program's process in the root: ./dev run ends by becoming it.
program_in_root() {
    local pid
    for pid in $(pgrep -x profile-vellix); do
        [ "$(readlink "/proc/$pid/root")" = "$root" ] && echo "$pid" && return
    done
    return 1
}

say "./dev run as the first command"
start=$(date +%s)
inside 'QT_QPA_PLATFORM=offscreen ./dev run' >"$root/run.log" 2>&1 &
runner=$!
program=
while kill -0 "$runner" 2>/dev/null && [ $(($(date +%s) - start)) -lt 3600 ]; do
    program=$(program_in_root) && break
    sleep 1
done
[ -n "$program" ] || {
    tail -n 40 "$root/run.log"
    die "./dev run did not start the program (its log is above)"
}
say "./dev run started the program after $(($(date +%s) - start)) s"
sleep 5
kill -0 "$program" 2>/dev/null || die "the program started by ./dev run did not keep running"
kill "$program"
wait "$runner" 2>/dev/null || true

# The README's Install and Uninstall commands, typed as they are there
# (as root, without sudo; apt's question answered yes), right after ./dev
# run: first the install without a package alone, then both in the
# README's order. Both installs are then left in place through the test
# runs, whose staged installs write CMake's build/install_manifest.txt
# again, and the install in ~/.local is taken away after them.
readme_block() { # SECTION N — the Nth code block of the README's "## SECTION"
    awk -v section="## $1" -v want="$2" '
        /^## / { inside = ($0 == section) }
        inside && /^```/ { if (code) code = 0; else { code = 1; n++ }; next }
        inside && code && n == want' "$here/README.md" | sed 's/^sudo //'
}
type_readme() { # SECTION N — types that block in the root, in /project
    local block
    block=$(readme_block "$1" "$2")
    [ -n "$block" ] || die "the README's $1 section has no code block $2"
    printf '%s\n' "$block" | sed 's/^/    # /'
    inside "set -e; $block" >>"$root/readme.log" 2>&1 || {
        tail -n 20 "$root/readme.log"
        die "the README's $1 commands failed (the log's end is above)"
    }
}
app_id=$(sed -n 's/^set(VELLIX_APP_ID "\([^"]*\)".*/\1/p' "$here/CMakeLists.txt")
packaged() { [ -x "$root/usr/bin/profile-vellix" ] && [ -f "$root/usr/share/applications/$app_id.desktop" ]; }
local_files() { find "$root/root/.local" -type f 2>/dev/null | sed "s|^$root||" | sort; }
local_installed() {
    { [ -x "$root/root/.local/bin/profile-vellix" ] && [ -f "$root/root/.local/share/man/man1/profile-vellix.1.gz" ]; } ||
        die "cmake --install put no program or manual page in ~/.local"
    say "in ~/.local: $(local_files | wc -l) files; its profile-vellix --version: $(inside '/root/.local/bin/profile-vellix --version')"
}
# The install's own list, read before the uninstall takes it away with the
# rest; then none of those files may be left, nor the program's folder.
# Files that others put in ~/.local since are told, and left.
listed=()
local_listed() { mapfile -t listed <"$root/root/.local/share/doc/profile-vellix/install_manifest.txt"; }
local_removed() {
    local file left=()
    for file in "${listed[@]}"; do
        [ ! -e "$root$file" ] || left+=("$file")
    done
    [ ${#left[@]} -eq 0 ] || die "the README's uninstall left in ~/.local: ${left[*]}"
    [ ! -e "$root/root/.local/share/doc/profile-vellix" ] || die "the README's uninstall left ~/.local/share/doc/profile-vellix"
    say "none of the ${#listed[@]} files the install listed is left in ~/.local"
    [ -z "$(local_files)" ] || say "other files in ~/.local, not the install's: $(local_files | tr '\n' ' ')"
}
echo 'APT::Get::Assume-Yes "true";' >"$root/etc/apt/apt.conf.d/90fresh-check-yes"

say "the README's install without a package, right after ./dev run"
type_readme Install 2
local_installed
say "the README's uninstall of it"
local_listed
type_readme Uninstall 2
local_removed

say "the README's install and uninstall, in its order"
type_readme Install 1
packaged || die "the package did not install the program and its desktop entry"
type_readme Install 2
local_installed
type_readme Uninstall 1
[ ! -e "$root/usr/bin/profile-vellix" ] || die "apt remove left the program"
local_listed
type_readme Uninstall 2
local_removed

say "the README's installs again, kept through the test runs"
type_readme Install 1
type_readme Install 2
local_installed

# Start-up where users start the program: with the program's packages
# alone, before the tests' packages bring fonts of their own.
say "./dev bench, with the program's packages and the benchmarks' alone"
start=$(date +%s)
inside './dev bench' >"$root/bench.log" 2>&1 || {
    tail -n 40 "$root/bench.log"
    die "./dev bench failed or missed its targets (its log is above)"
}
say "./dev bench took $(($(date +%s) - start)) s:"
grep -E '^bench: measured with|^ +(start-up instructions|peak memory|wall time to mapped) .*its plain peer' \
    "$root/bench.log" | sed 's/^/    /'

# The first run as a contributor's: CI unset, so that the desktops must
# be left out, and the login screen and the window manager left as they
# were. The second as CI's, with every desktop.
contributor_machine_kept() {
    local dir entries changed=0
    for dir in /usr/share/xsessions /usr/share/wayland-sessions; do
        if [ -d "$root$dir" ]; then
            entries=$(ls -A "$root$dir")
            say "ls $dir: ${entries:-(empty)}"
            [ -z "$entries" ] || changed=1
        else
            say "ls $dir: (absent)"
        fi
    done
    entries=$(chroot "$root" update-alternatives --get-selections | grep -E '^x-(window|session)-manager\s' || true)
    say "x-window-manager and x-session-manager alternatives: ${entries:-none}"
    [ -z "$entries" ] || changed=1
    local package installed=()
    for package in "${desktop_packages[@]}"; do
        package=${package%\?}
        ! chroot "$root" dpkg -s "$package" 2>/dev/null | grep -qx 'Status: install ok installed' ||
            installed+=("$package")
    done
    entries=${installed[*]}
    say "desktop packages installed: ${entries:-none}"
    [ -z "$entries" ] || changed=1
    [ "$changed" -eq 0 ] || die "./dev test without CI changed the login screen or the window managers"
}
for attempt in 1 2; do
    if [ "$attempt" -eq 1 ]; then
        say "run 1 of ./dev test, CI unset, as on a contributor's machine"
        ci_env=
    else
        say "run 2 of CI=true ./dev test, in every desktop"
        ci_env=CI=true
    fi
    start=$(date +%s)
    inside './dev test' "$ci_env" 2>&1 | tee "$root/test-run-$attempt.log" || die "run $attempt of ./dev test failed"
    say "run $attempt took $(($(date +%s) - start)) s"
    [ "$attempt" -ne 1 ] || contributor_machine_kept
done
compiled=$(grep -c 'Building CXX object' "$root/test-run-2.log" || true)
[ "$compiled" -eq 0 ] || die "the second run compiled $compiled files again"

# The uninstall after the test runs: their staged installs have written
# CMake's build/install_manifest.txt again, naming /usr, where the
# package's files are.
say "the README's uninstall after the test runs (build/install_manifest.txt now names $(grep -c '^/usr/' "$root/project/build/install_manifest.txt" || true) files under /usr)"
local_listed
type_readme Uninstall 2
local_removed
{ packaged && [ -z "$(chroot "$root" dpkg --verify profile-vellix)" ]; } ||
    die "the README's uninstall of ~/.local touched the package's files"
say "the package's files are whole (dpkg --verify profile-vellix)"
type_readme Uninstall 1

say "./dev repro: the Debian packages from two clones, byte for byte"
start=$(date +%s)
inside './dev repro' 2>&1 | tee "$root/repro.log" || die "./dev repro failed"
say "./dev repro took $(($(date +%s) - start)) s"

# The package, as the README builds and installs it, on a root that has
# none of the build's packages: what it needs must come from its own
# dependencies.
say "building the Debian package"
inside '(cd build && cpack -G DEB) >/dev/null' || die "cpack failed"
mapfile -t debs < <(cd "$root/project/build" && ls -- *.deb)
[ ${#debs[@]} -eq 1 ] || die "expected one package in build/, found: ${debs[*]}"
say "built ${debs[0]}"
make_root "$package_root"
mkdir -p "$package_root/project"
cp "$root/project/build/${debs[0]}" "$package_root/project/"
cp -r "$root/project/tests/session" "$package_root/project/session"
cp "$root/project/build/tests/session/facts.sh" "$package_root/project/session/facts.sh"
say "installing ${debs[0]} with apt on a fresh $suite root"
in_root "$package_root" "apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./${debs[0]} \
    && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xvfb xauth xdotool xclip x11-utils iproute2" ||
    die "apt could not install ${debs[0]}"
say "the bare-X session against the installed program"
in_root "$package_root" 'VELLIX_DESKTOP_ENTRY=/usr/share/applications/net.dovrik.ProfileVellix.desktop \
    bash session/xvfb.sh 1024x768x24 bash session/features.sh /usr/bin/profile-vellix' ||
    die "the installed program failed its session"

debian_check "$root/project/build/${debs[0]}"
say "all passed, in $((($(date +%s) - began) / 60)) min"

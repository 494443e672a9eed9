# shellcheck shell=bash
# Sourced by ./dev: installing what the build needs, configuring, building
# and testing. Every function dies with a plain message on failure.

die() {
    echo "dev: $*" >&2
    exit 1
}

# What the program needs to build and run.
# The icon is an SVG: its image and icon-engine plug-ins are in
# qt6-svg-plugins from Debian 13 on, and in libqt6svg6 before. fontTools
# cuts the stand-ins for the windows' faces at build time, and
# dpkg-buildflags (dpkg-dev) gives the release's hardening flags, so that
# the program ./dev run builds is hardened as the package's is. CPack's
# Debian generator asks file which of the installed files are programs,
# so that the package the README builds next needs nothing more.
# shellcheck disable=SC2034 # read by the scripts that source this file
program_packages=(cmake make g++ dpkg-dev file qt6-base-dev "qt6-svg-plugins|libqt6svg6" qt6-wayland
    "fonts-liberation2|fonts-liberation" fonts-dejavu-extra python3-fonttools)
# What the tests need besides. clang's fuzzing and sanitizer runtimes are
# only recommended by clang, so they are named here. The session tests
# find and drive the windows through xdotool, jq, gdbus and xwd, and
# iproute2 brings each session's own network up. clang-format and
# ShellCheck check the sources' style. The metainfo is composed into a
# catalog as a distribution composes it, by appstreamcli's compose module
# (appstream-compose), which draws the icon's sizes from the SVG through
# librsvg2-common's loader (only recommended). The Debian package is
# checked with a maintainer's tools: lintian, hardening-check (only in
# devscripts), man and python3-debian's DEP-5 parser. None of these adds a
# session to the login screen or a window manager to the machine.
# shellcheck disable=SC2034 # read by the scripts that source this file
test_packages=(libgtest-dev libbenchmark-dev desktop-file-utils appstream appstream-compose librsvg2-common clang-format shellcheck
    lintian devscripts man-db python3-debian
    clang libclang-rt-dev xvfb xauth xdotool xclip x11-utils x11-apps x11-xserver-utils wmctrl wl-clipboard imagemagick
    jq dbus-daemon libglib2.0-bin iproute2)
# The desktops the session tests run in: GNOME's mutter, KDE Plasma's KWin
# (with its Breeze frames) and sway, the window managers of Xfce, MATE and
# Cinnamon, i3, IceWM, Fluxbox and Openbox, and Weston; marco aborts
# without MATE's settings' schema, and muffin needs Cinnamon's. labwc is
# in Debian 13 on. These add sessions to the login screen and window
# managers to the x-window-manager alternative, so they are installed only
# when asked for (desktops_wanted).
# shellcheck disable=SC2034 # read by the scripts that source this file
desktop_packages=(openbox weston mutter kwin-wayland kwin-x11 kwin-style-breeze sway
    xfwm4 marco mate-settings-daemon-common muffin cinnamon-settings-daemon i3-wm icewm fluxbox "labwc?")

# desktops_wanted — true under CI (CI=true) and when the command was given
# --desktops (VELLIX_DESKTOPS=1): then the desktops are installed, and
# their session tests run. Elsewhere those tests are skipped, each saying
# so, and the contributor's login screen and window manager stay as they
# were.
desktops_wanted() {
    [ "${CI:-}" = true ] || [ "${VELLIX_DESKTOPS:-}" = 1 ]
}

# An entry may name alternatives, "a|b", in order of preference: the first
# that the archive has is installed. One installed is enough when no
# alternative before it is in the archive, so that a package that has
# moved is installed where it now is even when its old name is there
# (Debian 13 keeps libqt6svg6, without the plug-ins). Releases name a few
# packages differently. An entry "a?" is wanted only where the archive has
# it.

is_installed() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) || return 1
    [ "$status" = installed ]
}

has_candidate() {
    local policy
    policy=$(apt-cache policy "$1" 2>/dev/null) || return 1
    [[ $policy =~ Candidate:\ [^\(] ]]
}

# missing_entries ENTRY... — prints the entries that are not satisfied,
# one a line: none of the alternatives up to and including the first that
# the archive has is installed. The archive is asked only when the first
# alternative is not installed.
missing_entries() {
    local entry alt found
    for entry in "$@"; do
        found=
        if [[ $entry == *\? ]]; then
            entry=${entry%\?}
            is_installed "$entry" || ! has_candidate "$entry" && continue
        fi
        IFS='|' read -ra alts <<<"$entry"
        for alt in "${alts[@]}"; do
            if is_installed "$alt"; then
                found=1
                break
            fi
            # Without package lists nothing has a candidate, and any
            # installed alternative is taken as it was before.
            [ ${#alts[@]} -gt 1 ] && has_candidate "$alt" && break
        done
        [ -n "$found" ] || echo "$entry"
    done
}

# resolve ENTRY — the first alternative the archive has (the first of all
# when the archive has none of them, so that apt-get names it).
resolve() {
    local alt
    IFS='|' read -ra alts <<<"$1"
    for alt in "${alts[@]}"; do
        if has_candidate "$alt"; then
            echo "$alt"
            return
        fi
    done
    echo "${alts[0]}"
}

# The Debian archive entries of this machine's apt sources, as one-line
# "deb URI SUITE COMPONENTS" entries; other vendors' entries are left out.
debian_archive_entries() {
    {
        local file
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            grep -E '^deb\s' "$file" | grep -E '/debian(-security)?/?\s' || true
        done
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] || continue
            # deb822 stanzas: Types, URIs, Suites, Components.
            awk '
                function flush() {
                    if (types ~ /(^| )deb( |$)/ && uris ~ /\/debian(-security)?\/?( |$)/)
                        for (u in U) for (s in S) print "deb " U[u] " " S[s] " " comps
                    types = uris = suites = comps = ""; delete U; delete S
                }
                /^[ \t]*$/ { flush(); next }
                /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
                /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0; split($0, U, /[ \t]+/) }
                /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0; split($0, S, /[ \t]+/) }
                /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
                END { flush() }' "$file"
        done
    } | sort -u
}

# fetch_debian_source PACKAGE DIR APT — Debian's source of a package into
# DIR, fetched through apt with a sources list and lists of its own under
# APT, so that the system's apt set-up is never touched.
fetch_debian_source() {
    local apt="$3"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$2"
    # The same archive the system's own apt sources name, for its sources.
    debian_archive_entries | sed 's/^deb /deb-src /' >"$apt/sources.list"
    [ -s "$apt/sources.list" ] || die "this machine's apt sources name no Debian archive"
    local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=-
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache")
    apt-get "${opts[@]}" update -q >/dev/null || die "could not read Debian's source lists"
    (cd "$2" && apt-get "${opts[@]}" source --download-only -q "$1") || die "could not fetch the source of $1"
}

# install_missing ENTRY... — installs, through apt-get, what is not there.
# Another package manager at work (unattended-upgrades, a second ./dev) is
# waited for, for up to ten minutes, rather than failed on.
install_missing() {
    local entries=() entry
    mapfile -t entries < <(missing_entries "$@")
    [ ${#entries[@]} -eq 0 ] && return 0

    command -v apt-get >/dev/null ||
        die "these packages are missing, and there is no apt-get to install them: ${entries[*]}"

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            local names=()
            for entry in "${entries[@]}"; do
                names+=("$(resolve "$entry")")
            done
            {
                echo "dev: root is needed to install the packages this build needs, and sudo is not available."
                echo "dev: nothing was changed. As root, run:"
                echo
                echo "    apt-get update && apt-get install --no-install-recommends ${names[*]}"
                echo
                echo "dev: then run this command again."
            } >&2
            exit 1
        fi
        sudo=(sudo)
    fi

    echo "dev: updating the package lists"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q -o DPkg::Lock::Timeout=600 || die "apt-get update failed"
    local names=()
    for entry in "${entries[@]}"; do
        names+=("$(resolve "$entry")")
    done
    echo "dev: installing ${names[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${names[@]}" ||
        die "could not install ${names[*]}"
}

# configure DIR [CMAKE OPTIONS...] — every build shares one compiler
# launcher, which keeps the compiler's warnings for check_warnings.
configure() {
    local dir="$1"
    shift
    echo "dev: configuring $(basename "$dir")"
    # shellcheck disable=SC2154 # $here, the project's folder, is set by the script that sources this file
    cmake -S "$here" -B "$dir" -DCMAKE_CXX_COMPILER_LAUNCHER="$here/tools/compile-logged" "$@" ||
        die "configuring $dir failed (see the messages above)"
}

# build DIR [TARGET...]
build() {
    local dir="$1"
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    echo "dev: building $(basename "$dir")"
    cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}" ||
        die "the build in $dir failed (see the messages above)"
    check_warnings "$dir"
}

# With CI=true a warning anywhere in the build is an error, whether or not
# its file was compiled this time.
check_warnings() {
    local dir="$1" diags=()
    mapfile -t diags < <(find "$dir" -type f \( -name '*.o.diag' -o -name '*.obj.diag' \))
    [ ${#diags[@]} -eq 0 ] && return 0
    if [ "${CI:-}" = true ]; then
        cat "${diags[@]}" >&2
        die "the compiler warned about ${#diags[@]} file(s) in $(basename "$dir"), and warnings are errors in CI"
    fi
    echo "dev: the compiler warned about ${#diags[@]} file(s) in $(basename "$dir") (with CI=true that fails)" >&2
}

# run_tests DIR [CTEST OPTIONS...] — CTest names the tests it skipped; a
# skipped test's one line of output, "SKIP NAME: WHY", says why and how to
# run it, and is shown after them.
run_tests() {
    local dir="$1" status=0
    shift
    echo "dev: running the tests in $(basename "$dir")"
    ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "$@" || status=$?
    grep -hE '^SKIP [[:alnum:]._-]+: ' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null | sort || true
    [ "$status" -eq 0 ] || die "some tests failed in $(basename "$dir")"
}

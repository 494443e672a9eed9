#!/usr/bin/env bash
# web.sh — ./dev web: the program as a web page, built with Qt for
# WebAssembly from the release's own qtbase source and Debian's emscripten,
# into dist/web/ and a zip of it.
#
# Debian 12's emscripten (3.1.6) is older than Qt's port asks for (3.1.14),
# so on a release older than Debian 13 everything is built in a Debian 13
# root of the build's own, made once by mmdebstrap (as root) and kept in
# the cache; the clone and the cache are bound into it at their own paths.
# On Debian 13 and later it is built on the machine itself.
#
# Qt is built once into a cache outside the clone ($XDG_CACHE_HOME or
# ~/.cache, under profile-vellix/web), keyed on the Qt version, its
# configure flags and emscripten's version. Sourced by ./dev, which has set
# $here and the set-up functions.
#   web_toolchain_ready   true when the cache holds everything
#   web_build_toolchain   makes the cache (the root and Qt: minutes)
#   web_build             builds the program into dist/web/ and its zip
#   web_build_and_test    builds it and runs the browser test on it
#   web_serve             serves dist/web/ on localhost

here="${here:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
web_cache="${XDG_CACHE_HOME:-$HOME/.cache}/profile-vellix/web"
web_build_dir="$here/build-web"
web_dist="$here/dist/web"

# What the build needs, on Debian 13 or in its root.
web_packages=(emscripten qt6-base-dev cmake ninja-build dpkg-dev python3 python3-fonttools
    fonts-liberation fonts-dejavu-core fonts-dejavu-extra librsvg2-bin)

# What the browser test needs on the machine itself (the Debian package's
# build never runs it). Debian's npm is a package of its own; a node from
# elsewhere, whose package conflicts with it, brings its own npm.
web_test_packages=(chromium nodejs)
command -v npm >/dev/null || web_test_packages+=(npm)

# What the web Qt is configured with. Changing any of it makes a new cache
# entry. Static, with the three modules the program uses; the port without
# threads, which needs no cross-origin isolation from the host.
web_qt_flags=(-DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_SUBMODULES=qtbase -DFEATURE_thread=OFF -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF)

web_root="$web_cache/trixie-root"

# Whether this machine's own emscripten is new enough for Qt's port.
web_native() {
    local version
    version=$(apt-cache policy emscripten 2>/dev/null | awk '/Candidate:/ {print $2}')
    [ -n "$version" ] && [ "$version" != "(none)" ] && dpkg --compare-versions "$version" ge 3.1.14
}

# The root is complete once its packages are in; keyed on their list.
web_root_key() { printf '%s\n' "${web_packages[@]}" | sha256sum | cut -c1-12; }

web_root_ready() { [ -f "$web_root/.complete-$(web_root_key)" ]; }

web_make_root() {
    web_root_ready && return 0
    [ "$(id -u)" -eq 0 ] || die "this release's emscripten is too old for Qt's port: the web build runs in a Debian 13 root, which needs root to make and enter once (sudo ./dev web), or build on Debian 13"
    install_missing mmdebstrap
    local entries suite
    mapfile -t entries < <(debian_archive_entries)
    [ ${#entries[@]} -gt 0 ] || die "this machine's apt sources name no Debian archive"
    suite=$(printf '%s\n' "${entries[@]}" | awk '{print $3}' | grep -vE -- '-(updates|security|backports)$' | head -n 1)
    mapfile -t entries < <(printf '%s\n' "${entries[@]}" | sed -E "s/^(deb [^ ]+ )$suite(-[a-z]+)? /\1trixie\2 /")
    echo "dev: making a Debian 13 root for the web build in $web_root (once)"
    rm -rf "$web_root"
    mkdir -p "$web_cache"
    local packages
    packages=$(
        IFS=,
        echo "${web_packages[*]}"
    )
    mmdebstrap --variant=minbase --include="$packages" --aptopt='APT::Install-Recommends "false"' \
        trixie "$web_root" "${entries[@]}" >"$web_cache/root.log" 2>&1 ||
        die "making the Debian 13 root failed (see $web_cache/root.log)"
    touch "$web_root/.complete-$(web_root_key)"
}

# web_in_root COMMAND... — runs the command in the Debian 13 root, with the
# clone and the cache at their own paths, and takes the mounts off after.
web_in_root() {
    source "$here/tools/chroot-mounts.sh"
    # What a run stopped midway left mounted in the root comes off first.
    local left
    while read -r left; do
        umount -l "$left" 2>/dev/null || true
    done < <(awk -v root="$web_root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/mounts | sort -r)
    trap 'unmount_chroots; exit 130' INT TERM
    mount_for_chroot "$web_root"
    local dir
    for dir in "$here" "$web_cache"; do
        mkdir -p "$web_root$dir"
        mount --bind "$dir" "$web_root$dir"
        mounted+=("$web_root$dir")
    done
    local status=0
    chroot "$web_root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-0}" CI="${CI:-}" \
        "$@" || status=$?
    unmount_chroots
    trap - INT TERM
    return $status
}

# web_qt_paths — sets web_qt_version, web_qt_key and web_qt_prefix, from the
# Qt and emscripten of Debian 13 (the machine's, or its root's).
web_qt_paths() {
    local admin=()
    web_native || admin=(--admindir="$web_root/var/lib/dpkg")
    web_qt_version=$(dpkg-query "${admin[@]}" -W -f='${Version}' qt6-base-dev 2>/dev/null | sed -E 's/^[0-9]+://; s/[+~-].*//')
    local emscripten
    emscripten=$(dpkg-query "${admin[@]}" -W -f='${Version}' emscripten 2>/dev/null)
    [ -n "$web_qt_version" ] && [ -n "$emscripten" ] || return 1
    web_qt_key=$(printf '%s\n' "$web_qt_version" "$emscripten" "${web_qt_flags[@]}" | sha256sum | cut -c1-12)
    web_qt_prefix="$web_cache/qt-$web_qt_version-$web_qt_key"
}

# What ./dev test says when the web stage is skipped.
web_not_ready() {
    if ! web_native && [ "$(id -u)" -ne 0 ]; then
        echo "dev: web stage skipped: on this release the web page is built in a Debian 13 root, as root (sudo ./dev web)"
    else
        echo "dev: web stage skipped: its Qt is not built yet; ./dev web builds it once"
    fi
}

web_toolchain_ready() {
    if ! web_native; then
        web_root_ready && [ "$(id -u)" -eq 0 ] || return 1
    fi
    web_qt_paths && [ -f "$web_qt_prefix/.complete" ]
}

# The steps below run where Debian 13's packages are: on the machine, or
# in the root (through tools/web.sh STEP).
web_inside_qt() {
    web_qt_paths || die "qt6-base-dev or emscripten is not installed"
    [ -f "$web_qt_prefix/.complete" ] && return 0
    local src="$web_cache/src" work="$web_cache/qt-build-$web_qt_key"
    echo "dev: building Qt $web_qt_version for WebAssembly into $web_qt_prefix (this takes minutes)"
    [ -d "$src/qtbase-$web_qt_version" ] || {
        fetch_debian_source qt6-base "$src" "$web_cache/apt"
        (cd "$src" && dpkg-source -x --skip-patches "qt6-base_${web_qt_version}"*.dsc "qtbase-$web_qt_version" >/dev/null) ||
            die "could not unpack Qt's source"
    }
    rm -rf "$work"
    mkdir -p "$work"
    export EMSDK=/usr/share/emscripten
    (cd "$work" && "$src/qtbase-$web_qt_version/configure" -platform wasm-emscripten -prefix "$web_qt_prefix" \
        -static -release -no-feature-thread -qt-host-path /usr -- \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake "${web_qt_flags[@]}") >"$work.configure.log" 2>&1 ||
        die "configuring Qt failed (see $work.configure.log)"
    cmake --build "$work" --parallel "$(nproc)" >"$work.build.log" 2>&1 || die "building Qt failed (see $work.build.log)"
    cmake --install "$work" >/dev/null || die "installing Qt failed"
    touch "$web_qt_prefix/.complete"
    rm -rf "$work"
}

# The program against that Qt. Debian's Qt leaves a static build's plugins
# out unless asked (QT_SKIP_AUTO_PLUGIN_INCLUSION), and without the wasm
# platform plug-in the page stops at "Could not find the Qt platform
# plugin"; the host Qt's tools (moc, rcc) are the release's own.
web_inside_build() {
    web_qt_paths || die "qt6-base-dev or emscripten is not installed"
    export EMSDK=/usr/share/emscripten
    echo "dev: configuring build-web"
    mkdir -p "$web_build_dir"
    "$web_qt_prefix/bin/qt-cmake" -G Ninja -S "$here" -B "$web_build_dir" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DCMAKE_CXX_COMPILER_LAUNCHER="$here/tools/compile-logged" \
        >"$web_build_dir/configure.log" 2>&1 ||
        {
            cat "$web_build_dir/configure.log" >&2
            die "configuring build-web failed (see the messages above)"
        }
    build "$web_build_dir" vellix_web_page
}

web_build_toolchain() {
    if web_native; then
        install_missing "${web_packages[@]}"
        web_inside_qt
    else
        web_make_root
        web_in_root bash "$here/tools/web.sh" qt || exit 1
    fi
}

web_build() {
    web_build_toolchain
    local epoch
    epoch=$(git -C "$here" log -1 --format=%ct 2>/dev/null || true)
    export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-${epoch:-0}}"
    if web_native; then
        web_inside_build
    else
        web_in_root bash "$here/tools/web.sh" build || exit 1
    fi
    web_package
}

# The page in Chromium: the browser test of the Linux build (tests/web),
# which compares the page with that build's own window, given the page.
web_build_and_test() {
    web_build
    install_missing "${web_test_packages[@]}"
    # shellcheck disable=SC2154 # $build is ./dev's Linux build
    configure "$build" -DBUILD_TESTING=ON >/dev/null
    VELLIX_WEB_PAGE="$web_dist" run_tests "$build" -L web
}

# web_bench DRIVER — the page's figures against their goals: the module's
# size gzipped (at most 6 MB) and the first paint from localhost (at most
# 300 ms, the median of ten loads); DRIVER is where the test's driver is
# installed for it.
web_bench() {
    local gz times
    gz=$(gzip -9n -c "$web_dist/profile-vellix.wasm" | wc -c)
    awk -v b="$gz" 'BEGIN { printf "bench: web page: the .wasm is %.2f MB gzipped (goal: at most 6 MB): %s\n",
        b / 1e6, b <= 6e6 ? "met" : "missed" }'
    VELLIX_WEB_PAGE="$web_dist" bash "$here/tests/web/install-driver.sh" "$1" || die "could not install the browser driver"
    times=$(bash "$here/bench/web_first_paint.sh" "$web_dist" "$1") || die "timing the page's first paint failed"
    sed -n 's/^loads: /bench: web page: first paints from localhost, ms: /p' <<<"$times"
    sed -n 's/^median \([0-9]*\) slowest \([0-9]*\)$/\1 \2/p' <<<"$times" | awk '{
        printf "bench: web page: first paint %d ms, the median of ten (slowest %d ms; goal: at most 300 ms): %s\n",
            $1, $2, $1 <= 300 ? "met" : "missed" }'
}

# The page's folder, and the zip of it: its entries in name order, with
# the sources' time and fixed modes, so that the same build packs the same
# zip.
web_package() {
    rm -rf "$web_dist" "$web_dist.zip"
    mkdir -p "$web_dist"
    cp -r "$web_build_dir/page/." "$web_dist/"
    python3 "$here/tools/web/pack-zip" "$web_dist" "$here/dist/profile-vellix-web.zip" "$SOURCE_DATE_EPOCH" ||
        die "packing the zip failed"
    echo "dev: wrote dist/web/ ($(du -sh "$web_dist" | cut -f1)) and dist/profile-vellix-web.zip"
}

web_serve() {
    [ -f "$web_dist/index.html" ] || die "there is no dist/web/ yet: ./dev web makes it"
    local port="${1:-8039}"
    echo "dev: serving dist/web/ at http://localhost:$port/ (Ctrl+C ends it)"
    exec python3 "$here/tools/web/serve" "$web_dist" "$port"
}

# Run in the Debian 13 root: tools/web.sh qt | build
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    source "$here/tools/setup.sh"
    web_native() { true; }
    case "${1:-}" in
    qt) web_inside_qt ;;
    build) web_inside_build ;;
    *) die "usage: tools/web.sh qt|build (./dev web runs it)" ;;
    esac
fi

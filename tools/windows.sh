#!/usr/bin/env bash
# windows.sh — ./dev windows: the Windows x64 program, cross-built on
# Debian with MinGW-w64 against Qt built from Debian's own qtbase source,
# tested under Wine, and packed as an installer and a zip in dist/.
#
# Qt and GoogleTest are built once into a cache outside the clone
# ($XDG_CACHE_HOME or ~/.cache, under profile-vellix/windows), keyed on
# the Qt version and its configure flags. Sourced by ./dev, which has set
# $here and the set-up functions.
#   windows_toolchain_ready   true when the cache holds everything
#   windows_build_toolchain   makes the cache (Qt takes long: minutes on
#                             many cores, most of an hour on two)
#   windows_build             builds the program and its tests
#   windows_build_and_test    builds them and runs the tests under Wine

windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 wine64 wine nsis dpkg-dev librsvg2-bin imagemagick
    fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra libgtest-dev qt6-base-dev
    # The sessions under Wine; Openbox, for those in a window manager, only
    # when desktops_wanted (windows_build installs it then).
    xvfb xauth xdotool xclip x11-utils wmctrl procps)

windows_cache="${XDG_CACHE_HOME:-$HOME/.cache}/profile-vellix/windows"
# shellcheck disable=SC2154 # $here is set by ./dev, as said above
windows_toolchain_file="$here/tools/windows/mingw-w64.cmake"
windows_build="$here/build-windows"

# What the Windows Qt is configured with. Changing any of it makes a new
# cache entry. Its version is the release's own: Qt is cross-built with the
# system Qt's tools (moc, rcc), which must be of the same version, from the
# release's own source of it (6.4.2 on Debian 12, 6.8.2 on Debian 13).
qt_flags=(-DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    -DFEATURE_pkg_config=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_zstd=OFF
    # Debian's source leaves wintab out.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_testlib=ON)

# windows_qt_paths — sets qt_version, qt_key, qt_prefix and gtest_prefix
# from the installed qt6-base-dev; false while it is not installed.
windows_qt_paths() {
    qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed -E 's/^[0-9]+://; s/[+~-].*//')
    [ -n "$qt_version" ] || return 1
    qt_key=$(printf '%s\n' "$qt_version" "${qt_flags[@]}" "$(cat "$windows_toolchain_file")" | sha256sum | cut -c1-12)
    qt_prefix="$windows_cache/qt-$qt_version-$qt_key"
    gtest_prefix="$windows_cache/googletest-$qt_key"
}

# Beside the Windows Qt, which Debian source it was built from and how:
# debian-source/version (the source package's version), copyright (its
# licences) and configure (the options CMake configured it with, one a
# line), which the
# zip and the installer carry.
windows_qt_source_files=(version copyright configure)
windows_toolchain_ready() {
    windows_qt_paths && [ -f "$qt_prefix/.complete" ] && [ -f "$gtest_prefix/.complete" ] || return 1
    local file
    for file in "${windows_qt_source_files[@]}"; do
        [ -s "$qt_prefix/debian-source/$file" ] || return 1
    done
}

# The Wine the tests run under: a prefix of its own in the cache, finding
# the MinGW runtime and Qt's libraries on its PATH, with Wine's menu
# builder off, which would put Wine's own programs into the desktop's menus
# in the user's home.
windows_wine_env() {
    export WINEPREFIX="$windows_cache/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    local runtime
    runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    export WINEPATH="$runtime;/usr/x86_64-w64-mingw32/lib;$qt_prefix/bin"
    if [ ! -f "$WINEPREFIX/.initialised" ]; then
        echo "dev: making the Wine prefix"
        wineboot -i >/dev/null 2>&1 || die "wineboot failed"
        touch "$WINEPREFIX/.initialised"
    fi
}

windows_build_toolchain() {
    install_missing "${windows_packages[@]}"
    windows_qt_paths || die "qt6-base-dev is not installed"
    if [ ! -f "$qt_prefix/.complete" ]; then
        local src="$windows_cache/src" work="$windows_cache/qt-build-$qt_key"
        echo "dev: building Qt $qt_version for Windows into $qt_prefix (this takes long)"
        [ -d "$src/qtbase-$qt_version" ] || {
            fetch_debian_source qt6-base "$src" "$windows_cache/apt"
            (cd "$src" && dpkg-source -x --skip-patches "qt6-base_${qt_version}"*.dsc "qtbase-$qt_version" >/dev/null) ||
                die "could not unpack Qt's source"
        }
        cmake -G Ninja -S "$src/qtbase-$qt_version" -B "$work" -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain_file" \
            -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DQT_HOST_PATH=/usr \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${qt_flags[@]}" >"$work.configure.log" 2>&1 ||
            die "configuring Qt failed (see $work.configure.log)"
        cmake --build "$work" --parallel "$(nproc)" || die "building Qt failed"
        cmake --install "$work" >/dev/null || die "installing Qt failed"
        touch "$qt_prefix/.complete"
        rm -rf "$work"
    fi
    if ! windows_toolchain_ready && [ -f "$qt_prefix/.complete" ]; then
        local unpacked="$windows_cache/src/qtbase-$qt_version"
        [ -f "$unpacked/debian/changelog" ] ||
            die "Qt's source is gone from $unpacked: remove $qt_prefix, and ./dev windows builds it again"
        mkdir -p "$qt_prefix/debian-source"
        dpkg-parsechangelog -l "$unpacked/debian/changelog" -S Version >"$qt_prefix/debian-source/version" ||
            die "could not read the version of Qt's source"
        cp "$unpacked/debian/copyright" "$qt_prefix/debian-source/copyright"
        printf '%s\n' -DCMAKE_TOOLCHAIN_FILE=mingw-w64.cmake -DQT_HOST_PATH=/usr "${qt_flags[@]}" \
            >"$qt_prefix/debian-source/configure"
        echo "dev: the Windows Qt is built from Debian's qt6-base $(cat "$qt_prefix/debian-source/version")"
    fi
    if [ ! -f "$gtest_prefix/.complete" ]; then
        echo "dev: building GoogleTest for Windows from Debian's source"
        local work="$windows_cache/googletest-build-$qt_key"
        cmake -G Ninja -S /usr/src/googletest -B "$work" -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain_file" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF >/dev/null ||
            die "configuring GoogleTest failed"
        cmake --build "$work" --parallel "$(nproc)" >/dev/null || die "building GoogleTest failed"
        cmake --install "$work" >/dev/null || die "installing GoogleTest failed"
        touch "$gtest_prefix/.complete"
        rm -rf "$work"
    fi
}

windows_build() {
    install_missing "${windows_packages[@]}"
    if desktops_wanted; then install_missing openbox; fi
    windows_qt_paths || die "qt6-base-dev is not installed"
    windows_wine_env
    echo "dev: configuring build-windows"
    cmake -G Ninja -S "$here" -B "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain_file" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt_prefix;$gtest_prefix" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_CROSSCOMPILING_EMULATOR="$here/tools/windows/unheld;wine" \
        -DCMAKE_CXX_COMPILER_LAUNCHER="$here/tools/compile-logged" ||
        die "configuring build-windows failed (see the messages above)"
    build "$windows_build"
}

windows_build_and_test() {
    windows_build
    run_tests "$windows_build"
}

# windows_package DIST — the installer and the zip, from the tested build:
# the installer is the one the tests have just installed and uninstalled.
windows_package() {
    echo "dev: packing the zip, beside the tested installer"
    local tested="$windows_build/tests/session/installer" packages="$windows_build/packages"
    rm -rf "$packages"
    (cd "$windows_build" && cpack -G ZIP -B "$packages" >/dev/null) || die "cpack failed"
    compgen -G "$tested/*.exe" >/dev/null || die "the tests left no installer in $tested"
    mkdir -p "$1"
    cp "$tested"/*.exe "$packages"/*.zip "$1"/
    echo "dev: wrote $(cd "$1" && printf '%s ' *.exe *.zip)into $(basename "$1")/"
}

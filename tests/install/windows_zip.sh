#!/usr/bin/env bash
# windows_zip.sh CMAKE CPACK CPACK_CONFIG WORK QT_VERSION QT_SOURCE_VERSION_FILE
# — the Windows zip as ./dev windows packs it: every program and library
# in it comes with the licence texts of what it is, each licence file is
# the text it should be, and the note on Qt's source names the Qt version
# the build used and the version of Debian's qt6-base source it was built
# from (as tools/windows.sh recorded it beside that Qt). The installer
# installs the same files.
set -euo pipefail
cmake=$1 cpack=$2 config=$3 work=$4 qt_version=$5
qt_source_version=$(head -n 1 "$6")

out="$work/zip"
rm -rf "$out"
"$cpack" -G ZIP --config "$config" -B "$out" >/dev/null
zips=("$out"/*.zip)
{ [ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ]; } || { echo "FAIL cpack made no single zip in $out"; exit 1; }
mkdir "$out/unpacked"
(cd "$out/unpacked" && "$cmake" -E tar xf "${zips[0]}")
top=("$out"/unpacked/*/)
[ ${#top[@]} -eq 1 ] || { echo "FAIL the zip holds more than one folder"; exit 1; }
folder=${top[0]}
echo "the zip's files:"
(cd "$folder" && find . -type f | sed 's|^\./|    |' | sort)

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# What each program and library is under, a row each: "FILE LICENCE...".
qt="LICENSE-Qt.txt LICENSE-LGPL-3.txt LICENSE-GPL-3.txt SOURCE-Qt.txt"
rows=(
    "profile-vellix.exe LICENSE.txt LICENSE-Liberation-fonts.txt LICENSE-DejaVu-fonts.txt"
    "Qt6Core.dll $qt"
    "Qt6Gui.dll $qt"
    "Qt6Widgets.dll $qt"
    "platforms/qwindows.dll $qt"
    "imageformats/qico.dll $qt"
    "libgcc_s_seh-1.dll LICENSE-GCC-runtime.txt LICENSE-GPL-3.txt"
    "libstdc++-6.dll LICENSE-GCC-runtime.txt LICENSE-GPL-3.txt"
    "libwinpthread-1.dll LICENSE-MinGW-w64-runtime.txt"
)
declare -A covered
for row in "${rows[@]}"; do
    read -r file licences <<<"$row"
    covered[$file]=1
    [ -f "$folder/$file" ] || fail "$file is not in the zip"
    for licence in $licences; do
        [ -s "$folder/$licence" ] || fail "$file's licence $licence is not in the zip"
    done
done
while IFS= read -r file; do
    [ -n "${covered[$file]:-}" ] || fail "$file is in the zip with no licence named for it"
done < <(cd "$folder" && find . -type f \( -iname '*.exe' -o -iname '*.dll' \) | sed 's|^\./||')

# Each licence file is the text it is named for: "FILE|TEXT IT HOLDS".
texts=(
    "LICENSE.txt|Permission is hereby granted, free of charge"
    "LICENSE-LGPL-3.txt|GNU LESSER GENERAL PUBLIC LICENSE"
    "LICENSE-LGPL-3.txt|Version 3, 29 June 2007"
    "LICENSE-GPL-3.txt|GNU GENERAL PUBLIC LICENSE"
    "LICENSE-GPL-3.txt|Version 3, 29 June 2007"
    "LICENSE-Qt.txt|Upstream-Name: qtbase"
    "LICENSE-Qt.txt|Files: src/3rdparty/freetype/*"
    "LICENSE-GCC-runtime.txt|GCC RUNTIME LIBRARY EXCEPTION"
    "LICENSE-MinGW-w64-runtime.txt|Files: mingw-w64-libraries/winpthreads/*"
    "LICENSE-Liberation-fonts.txt|SIL OPEN FONT LICENSE"
    "LICENSE-DejaVu-fonts.txt|Bitstream Vera"
    "SOURCE-Qt.txt|are Qt $qt_version,"
    "SOURCE-Qt.txt|Debian's qt6-base source package,"
    "SOURCE-Qt.txt|version $qt_source_version,"
    "SOURCE-Qt.txt|https://snapshot.debian.org/package/qt6-base/$qt_source_version/"
)
for row in "${texts[@]}"; do
    file=${row%%|*} text=${row#*|}
    { [ -f "$folder/$file" ] && grep -qiF -- "$text" "$folder/$file"; } || fail "$file does not hold \"$text\""
done
for file in "$folder"/LICENSE*.txt "$folder"/SOURCE-Qt.txt; do
    [ ! -L "$file" ] || fail "$(basename "$file") is a link, not its text"
done
[ "$failures" -eq 0 ] && echo "ok   every program and library in the zip comes with its licences, and the note on Qt's source"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# uninstall.sh CMAKE BUILD WORK SOURCE_DIR — a user's install, taken away
# again by the README's own uninstall commands, after the kinds of install
# the tests and the packages make from the same build: a staged one
# (DESTDIR, into /usr), one into CPack's folder in the build and the
# user's install again. Those rewrite CMake's build/install_manifest.txt
# each time; the removal reads the list the user's install keeps in
# itself. It must leave no file of the user's install, and every file of
# the others.
set -euo pipefail
cmake=$1 build=$2 work=$3 source=$4

home="$work/uninstall/home"
stage="$work/uninstall/stage"
packaged="$build/_CPack_Packages/uninstall-test"
rm -rf "$work/uninstall" "$packaged"
mkdir -p "$home"

failures=0
check() { # WHAT ACTUAL EXPECTED
    if [ "$2" == "$3" ]; then
        echo "ok   $1"
    else
        echo "FAIL $1: got [$2], expected [$3]"
        failures=$((failures + 1))
    fi
}

"$cmake" --install "$build" --prefix "$home/.local" >/dev/null
installed=$(cd "$home" && find . -type f | sort)
"$cmake" -E env DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr >/dev/null
"$cmake" --install "$build" --prefix "$packaged" >/dev/null
"$cmake" --install "$build" --prefix "$home/.local" >/dev/null
check "CMake's own list names the last install alone" "$(grep -vc "^$home/" "$build/install_manifest.txt")" 0
check "a second install put down the same files" "$(cd "$home" && find . -type f | sort)" "$installed"

# The README's uninstall commands for an install in ~/.local, typed as
# they are there: the lines of its Uninstall section's code that name it.
mapfile -t commands < <(sed -n '/^## Uninstall/,/^## /p' "$source/README.md" |
    awk '/^```/ { code = !code; next } code && /~\/\.local/')
check "the README gives the uninstall commands" "$([ ${#commands[@]} -gt 0 ] && echo yes)" yes
for command in "${commands[@]}"; do
    echo "     $command"
    (cd "$home" && HOME="$home" bash -c "$command") || check "the README's $command" "$?" 0
done

check "no file of the user's install is left" "$(cd "$home" && find . -type f | sort)" ""
check "nor its own folder" "$(find "$home/.local/share/doc" -mindepth 1 2>/dev/null)" ""
for tree in "$stage/usr" "$packaged"; do
    check "$tree: every file is left" "$(cd "$tree" && find . -type f | wc -l)" \
        "$(printf '%s\n' "$installed" | grep -vc 'install_manifest\.txt$')"
done
[ "$failures" -eq 0 ] && rm -rf "$work/uninstall" "$packaged"

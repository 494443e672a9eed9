#!/usr/bin/env bash
# lint.sh clang-format|shellcheck SOURCE_DIR — checks the project's own
# files as the project writes them:
#   clang-format  every C++ source, header and C++ template (.hpp.in, ...)
#                 is as clang-format writes it with .clang-format
#   ShellCheck    every shell script (by name, *.sh, or by its #! line)
#                 passes ShellCheck, which follows the files it sources
# The files are those git knows (tracked, or new and not ignored), so that
# build folders are left out; outside a git checkout (an unpacked source
# package), every such file under SOURCE_DIR but the build folders (any
# folder holding a CMakeCache.txt, as dh's obj-*/ does, and build*/) and
# what debhelper makes under debian/. Fails naming each file.
set -euo pipefail
tool="$1"
cd "$2"

listed() { # PATTERN... — the project's files whose names match
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- "$@"
    else
        local names=() pattern skip=() tree
        for pattern in "$@"; do
            names+=(-o -name "$pattern")
        done
        while IFS= read -r tree; do
            skip+=(-o -path "$tree")
        done < <(find . -name CMakeCache.txt -printf '%h\n')
        find . \( -path './build*' -o -path ./.git -o -path ./.cache -o -path ./dist \
            -o -path ./debian/.debhelper -o -path ./debian/tmp -o -path './debian/profile-vellix*' "${skip[@]}" \) -prune \
            -o -type f \( "${names[@]:1}" \) -print |
            sed 's|^\./||' | sort
    fi
}

needs() { # PROGRAM PACKAGE
    command -v "$1" >/dev/null ||
        { echo "lint: $1 is not installed (Debian's package $2; ./dev test installs it)"; exit 1; }
}

case "$tool" in
clang-format)
    needs clang-format clang-format
    mapfile -t files < <(listed '*.cpp' '*.hpp' '*.h' '*.cpp.in' '*.hpp.in' '*.h.in')
    existing=()
    for file in "${files[@]}"; do
        # Not one deleted and not yet committed.
        if [ -f "$file" ]; then
            existing+=("$file")
        fi
    done
    report=$(clang-format --dry-run -Werror "${existing[@]}" 2>&1) || true
    [ -z "$report" ] || echo "$report"
    mapfile -t unformatted < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
    echo "lint: $(clang-format --version | head -n 1): ${#existing[@]} files checked"
    if [ -n "$report" ]; then
        echo "lint: not as clang-format writes them: ${unformatted[*]}"
        echo "lint: clang-format -i ${unformatted[*]} rewrites them so"
        exit 1
    fi
    ;;
shellcheck)
    needs shellcheck shellcheck
    scripts=()
    while IFS= read -r file; do
        [ -f "$file" ] || continue
        case "$file" in
        *.sh) scripts+=("$file") ;;
        *) if head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da|k)?sh( |$)'; then scripts+=("$file"); fi ;;
        esac
    done < <(listed '*')
    echo "lint: shellcheck $(shellcheck --version | sed -n 's/^version: //p'): ${#scripts[@]} scripts checked: ${scripts[*]}"
    # -x follows the files a script sources; .shellcheckrc says where.
    if ! shellcheck -x "${scripts[@]}"; then
        mapfile -t failing < <(shellcheck -x -f gcc "${scripts[@]}" | cut -d: -f1 | sort -u)
        echo "lint: shellcheck finds fault with: ${failing[*]}"
        exit 1
    fi
    ;;
*)
    echo "usage: lint.sh clang-format|shellcheck SOURCE_DIR" >&2
    exit 2
    ;;
esac

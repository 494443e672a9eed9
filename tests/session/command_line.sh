#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# command_line.sh MANUAL_PAGE PROGRAM [ARG...] — the program's own options
# with no display at all: --version gives the release and --help what the
# program is and its options, each with the status 0, wherever it stands
# among the toolkit's options; an argument neither the program nor the
# toolkit takes is refused in one line with the status 2. The manual page
# (the build's, before compression) tells each option --help lists.
set -uo pipefail
manual=$1
shift
program=("$@")
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
DESKTOP=command-line

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # ENV-AND-ARGS... — the program's status, its output in $work/out and $work/err
    (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@") >"$work/out" 2>"$work/err" </dev/null
}

# The program's options: each row "ARGUMENTS|STATUS|FIRST LINE OF ITS OUTPUT".
rows=(
    "--version|0|Dovrik's Profile Vellix $version"
    "-platform offscreen --version|0|Dovrik's Profile Vellix $version"
    "--help|0|Usage: profile-vellix [--help | --version] [TOOLKIT OPTION...]"
    "-style Fusion --help --version|0|Usage: profile-vellix [--help | --version] [TOOLKIT OPTION...]"
)
for row in "${rows[@]}"; do
    IFS='|' read -r arguments status line <<<"$row"
    read -ra words <<<"$arguments"
    run timeout -s KILL 60 "${program[@]}" "${words[@]}"
    expect "$arguments, with no display: the status" "$?" "$status"
    expect "$arguments: the first line" "$(head -n 1 "$work/out")" "$line"
    expect "$arguments: nothing on the standard error" "$(cat "$work/err")" ""
done
run timeout -s KILL 60 "${program[@]}" --version
expect "--version: one line" "$(wc -l <"$work/out")" 1

# What --help lists, the manual page tells.
run timeout -s KILL 60 "${program[@]}" --help
mapfile -t options < <(sed -n 's/^  \(--[a-z-]*\) .*/\1/p' "$work/out")
expect "--help lists --help and --version" "${options[*]}" "--help --version"
mapfile -t told < <(sed -n '/^\.SH OPTIONS$/,/^\.SH /{/^\.TP$/{n;s/^\.B //;s/\\-/-/g;p}}' "$manual")
expect "the manual page's options are those --help lists" "${told[*]}" "${options[*]}"

# A full output is told, with the status 1.
(exec "${program[@]}" --version >/dev/full 2>"$work/err")
expect "--version into a full output: the status" "$?" 1
expect "--version into a full output: the words" "$(cat "$work/err")" \
    "profile-vellix: could not write the version: No space left on device"

# What neither the program nor the toolkit takes, once the toolkit (here
# on its offscreen platform) has taken its own.
refused=(
    "--verison|profile-vellix: unknown option --verison; profile-vellix --help lists the options"
    "-style Fusion -x|profile-vellix: unknown option -x; profile-vellix --help lists the options"
    "notes.txt|profile-vellix: takes no arguments, and was given notes.txt; profile-vellix --help lists the options"
)
for row in "${refused[@]}"; do
    IFS='|' read -r arguments line <<<"$row"
    read -ra words <<<"$arguments"
    run timeout -s KILL 60 "${program[@]}" -platform offscreen "${words[@]}"
    expect "$arguments: the status" "$?" 2
    expect "$arguments: one line, naming it" "$(cat "$work/err")" "$line"
done
finish

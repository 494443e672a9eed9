#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# nothing_left.sh PROGRAM [ARG...] — the program run as a session without a
# runtime folder or a session bus gives it (on xvfb.sh's X server), on an
# empty /tmp of its own and with a home of its own, in a process namespace
# of its own: once its window has shown and it has ended, /tmp and the
# home hold nothing, and no process it started is left.
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
DESKTOP=nothing-left

if [ "${1:-}" != --inside ]; then
    # A namespace of processes and mounts of its own: every process the
    # program starts stays in it, and so can be counted when it has ended.
    # The X server is reached on its abstract socket, so an empty /tmp
    # hides nothing it needs.
    if ! unshare --map-root-user --pid --fork --mount --mount-proc true 2>/dev/null; then
        echo "SKIP session.nothing-left: no process namespace of its own here"
        exit 77
    fi
    exec unshare --map-root-user --pid --fork --mount --mount-proc bash "$0" --inside "$@"
fi
shift
program=("$@")
# The shared /tmp stays open here, where the program may lie (a build
# under /tmp), below the empty one.
exec 9</tmp
[[ ${program[0]} == /tmp/* ]] && program[0]=/proc/$$/fd/9/${program[0]#/tmp/}
mount -t tmpfs -o mode=1777 tmpfs /tmp || { echo "FAIL no /tmp of its own"; exit 1; }
home=/tmp/home
mkdir -m 700 "$home"
# Where D-Bus is asked to start a session bus and Debian's dbus-x11 is not
# installed, a stand-in on the path is run instead: a bus that outlives
# the program.
stand_ins=/tmp/stand-ins
mkdir "$stand_ins"
printf '#!/bin/sh\nsetsid sleep 600 </dev/null >/dev/null 2>&1 &\nexit 1\n' >"$stand_ins/dbus-launch"
chmod +x "$stand_ins/dbus-launch"
# shellcheck disable=SC2317 # (run by the trap)
finish_up() { kill "${program_pid:-}" 2>/dev/null; rm -rf "$home"; }
trap finish_up EXIT

env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" PATH="$stand_ins:$PATH" "${program[@]}" &
program_pid=$!
until_true 60 is_shown "$main_title" || { echo "FAIL the main window never showed"; exit 1; }
# The program ends as a desktop ends it at logout.
kill -TERM "$program_pid"
wait "$program_pid"
expect "/tmp holds nothing it made" "$(find /tmp -mindepth 1 -not -path "$home" -not -path "$home/*" -not -path "$stand_ins" -not -path "$stand_ins/*" -printf '%P ')" ""
expect "its home holds nothing it made" "$(find "$home" -mindepth 1 -printf '%P ')" ""
# This shell (the namespace's first process) and ps alone.
processes=$(ps -e -o comm=)
expect "no process it started is left" "$(grep -vxF -e bash -e ps <<<"$processes" | tr "\n" " ")" ""
finish

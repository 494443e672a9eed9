#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../session
# installer.sh PACKAGE_DIR WORK_DIR — the Windows installer (the one .exe in
# PACKAGE_DIR) as a user meets it, under Wine on a bare X server: a silent
# install into a Windows of its own (a fresh Wine prefix in WORK_DIR), the
# program started from its Start-menu entry with nothing but what the
# installer put down, both windows with their icon, and a silent uninstall
# that leaves nothing behind; under Wine 10 in Openbox (see use_bare_x11 in
# tests/session/lib.sh). It leaves the user's home alone, and asks only about the
# processes of its own Wine prefix.
set -uo pipefail
work="$2"
# shellcheck source=../session/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../session/lib.sh"
use_bare_x11 wine
installers=("$1"/*.exe)
if [ ${#installers[@]} -ne 1 ] || [ ! -f "${installers[0]}" ]; then
    echo "FAIL expected one installer in $1"
    exit 1
fi
installer="${installers[0]}"

# A home of its own, and Wine's menu builder off: it would otherwise put the
# Start-menu entry and its icons into the desktop's menus in the user's
# home, and the uninstaller leaves some of them behind.
rm -rf "$work"
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME"
# The installed program must find all it needs in its own folder.
unset WINEPATH
trap 'wineserver -k 2>/dev/null; desktop_stop' EXIT
wineboot -i >/dev/null 2>&1 || { echo "FAIL wineboot"; exit 1; }
desktop_start

folder="$WINEPREFIX/drive_c/Program Files/Profile Vellix"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dovrik's Profile Vellix"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Profile Vellix'

registry_value() { # NAME — a value of the uninstall entry
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n {sub(/^ *[^ ]+ +[^ ]+ +/, ""); print}'
}
# The installed program's processes of this prefix: those of another run
# beside this one are not this test's.
own_programs() {
    local pid
    for pid in $(pgrep -f 'Profile Vellix.profile-vellix\.exe'); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
    done
}
program_gone() { [ -z "$(own_programs)" ]; }
uninstalled() { [ ! -e "$folder" ] && [ ! -e "$menu" ] && ! wine reg query "$uninstall_key" >/dev/null 2>&1; }

wine "$installer" /S
expect "the silent install succeeds" "$?" "0"
expect "the program is installed" "$([ -f "$folder/profile-vellix.exe" ] && echo yes)" "yes"
expect "so is the uninstaller" "$([ -f "$folder/Uninstall.exe" ] && echo yes)" "yes"
expect "the Start menu has the program" "$([ -f "$menu/Dovrik's Profile Vellix.lnk" ] && echo yes)" "yes"
expect "and its uninstaller" "$([ -f "$menu/Uninstall.lnk" ] && echo yes)" "yes"
expect "Apps lists the program" "$(registry_value DisplayName)" "Dovrik's Profile Vellix"
expect "with its version" "$(registry_value DisplayVersion)" "$version"
expect "and its folder" "$(registry_value InstallLocation)" 'C:\Program Files\Profile Vellix'
# Its size in KiB, as the installer added it up file by file: the files'
# bytes over 1024, give or take a KiB a file.
size=$(printf '%d' "$(registry_value EstimatedSize)" 2>/dev/null)
read -r bytes files < <(find "$folder" -type f -printf '%s\n' | awk '{b += $1; n++} END {print b + 0, n + 0}')
expect "and its size" "$([ "${size:-0}" -gt 0 ] && [ $((size - bytes / 1024)) -le "$files" ] &&
    [ $((bytes / 1024 - size)) -le "$files" ] && echo "the files' size" || echo "${size:-none} KiB for $bytes bytes")" "the files' size"

# From the Start menu, as a user starts it.
wine start /unix "$menu/Dovrik's Profile Vellix.lnk"
until_true 30 is_shown "$main_title" || { echo "FAIL the installed program never showed"; exit 1; }
expect "the installed program's client area" "$(shown_size "$main_title")" "$main_size"
expect "the main window shows the icon" "$(shows_icon "$main_title" && echo yes)" "yes"
# Wine maps and unmaps windows late, so each hand-over is waited out.
click "${role[AboutButton]}"
until_true 10 is_shown "$about_title"
until_true 5 is_hidden "$main_title"
expect "the About window shows the icon" "$(shows_icon "$about_title" && echo yes)" "yes"
click "${role[AboutCloseButton]}"
until_true 10 is_shown "$main_title"
until_true 5 is_hidden "$about_title"
expect "Close brings the main window back alone" "$(shown_count) $(is_shown "$main_title" && echo main)" "1 main"

# Asked to close by another program, as the frame's close button asks.
wine taskkill /im profile-vellix.exe >/dev/null 2>&1
until_true 10 program_gone
expect "the program closes when asked" "$(program_gone && echo closed || echo running)" "closed"

# Told to end while About stands in for the main window, it ends too.
wine start /unix "$menu/Dovrik's Profile Vellix.lnk"
until_true 30 is_shown "$main_title"
click "${role[AboutButton]}"
until_true 10 is_shown "$about_title"
until_true 5 is_hidden "$main_title"
wine taskkill /im profile-vellix.exe >/dev/null 2>&1
until_true 10 program_gone
expect "told to end while About is shown, it ends" "$(program_gone && echo ended || echo running)" "ended"

# The uninstaller copies itself away and returns; what it removes goes soon
# after.
wine "$folder/Uninstall.exe" /S
expect "the silent uninstall starts" "$?" "0"
until_true 30 uninstalled
expect "the program's folder is gone" "$([ -e "$folder" ] && echo left || echo gone)" "gone"
expect "the Start-menu entries are gone" "$([ -e "$menu" ] && echo left || echo gone)" "gone"
expect "Apps no longer lists it" "$(wine reg query "$uninstall_key" >/dev/null 2>&1 && echo listed || echo gone)" "gone"
# Nothing reached the desktop's menus, in the home the test gave Wine.
expect "the desktop's menus are left alone" "$(find "$HOME" \( -name '*.desktop' -o -name '*.directory' -o -name '*.menu' -o -name '*profile-vellix*' \) -printf '%P ')" ""
finish

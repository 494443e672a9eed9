# shellcheck shell=bash
# chroot-mounts.sh — sourced by fresh-check.sh and debian-check.sh: the
# mounts that make an unpacked Debian root ready to chroot into, and their
# removal. Needs root.

mounted=() # every mount made, in order, so that they come off last first

# mount_for_chroot DIR — the root a mount point of its own, as sbuild's
# and schroot's are, so that the session tests in it can have a mount
# namespace; this machine's /proc, /sys, /dev and /dev/pts in it, a
# /dev/shm of its own, and this machine's resolver settings.
mount_for_chroot() {
    mount --bind "$1" "$1"
    mounted+=("$1")
    local fs
    for fs in proc sys dev dev/pts; do
        mount --bind "/$fs" "$1/$fs"
        mounted+=("$1/$fs")
    done
    if mount -t tmpfs tmpfs "$1/dev/shm" 2>/dev/null; then
        mounted+=("$1/dev/shm")
    fi
    cp /etc/resolv.conf "$1/etc/resolv.conf" 2>/dev/null || true
}

# unmount_chroots — takes off every mount mount_for_chroot made
unmount_chroots() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    mounted=()
}

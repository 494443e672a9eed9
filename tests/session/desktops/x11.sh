# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# A bare X server: no window manager, no frames. The scenarios of the
# program's own buttons (features.sh) and of the Windows installer run here.
screen=1024x768x24
protocol=x11
# With no window manager, the X focus stays with the pointer's window.
keys_follow_pointer=yes

# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# labwc, a stacking Wayland compositor (Debian 13 on), on its X11 back end,
# the program a native Wayland client in labwc's own frame, which offers
# maximise.
screen=1600x1000x24
protocol=wayland
output=1024x768
desktop_start() {
    command -v labwc >/dev/null || { echo "SKIP labwc is not installed: Debian 13 has it, Debian 12 does not"; exit 77; }
    new_runtime_dir
    mkdir "$runtime_dir/labwc"
    cat >"$runtime_dir/labwc/rc.xml" <<'XML'
<?xml version="1.0"?>
<labwc_config>
  <keyboard>
    <default />
    <keybind key="W-F11"><action name="ToggleFullscreen" /></keybind>
  </keyboard>
</labwc_config>
XML
    WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 labwc -C "$runtime_dir/labwc" >"$runtime_dir/labwc.log" 2>&1 &
    desktop_pid=$!
    desktop_ready 30 labwc labwc_ready
    export QT_QPA_PLATFORM=wayland
}
labwc_ready() {
    WAYLAND_DISPLAY=$(cd "$runtime_dir" && find . -maxdepth 1 -regex '\./wayland-[0-9]+' -printf '%f\n' | head -n 1)
    export WAYLAND_DISPLAY
    [ -n "$WAYLAND_DISPLAY" ] && background_kept
}

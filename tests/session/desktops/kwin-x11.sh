# shellcheck shell=bash disable=SC2034,SC2154 # (a driver: lib.sh uses and gives these names)
# KDE Plasma's KWin as an X11 window manager, with Breeze frames. It
# neither maximises nor tiles a window of one size; asked from outside, the
# window comes back.
screen=1600x1000x24
desktop_start() {
    new_runtime_dir
    # Compositing on Xvfb's software GL draws every client black.
    KWIN_COMPOSE=N start_x11_wm kwin_x11 --replace
}
close_button=-19
frame_bar=EFF0F1
frame_bar_text=dark
requests=(
    "a double click on the title|double-click|kept"
    "the window manager's Meta+PgUp|key super+Page_Up|kept here"
    "the window manager's Meta+Left|key super+Left|kept here"
    "the window manager's maximise|ewmh maximized_vert,maximized_horz|kept here"
    "the window manager's full screen|ewmh fullscreen|kept here"
)

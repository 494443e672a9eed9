#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace ui {

// What the two windows share: a fixed-size frame of one style with the
// program's icon and the windows' default font. The frame offers to close
// the window, and on X11 to minimise it, but never to maximise it or make
// it full screen.
//
// The window system draws the frame, told by the window's flags and size
// hints: an X11 window manager, Windows, and a Wayland compositor that
// offers to draw frames (KWin, sway and most wlroots compositors). Where a
// Wayland compositor draws none (GNOME, Weston) the program draws its own
// title bar (the toolkit's own would offer to maximise), at the top of the
// window above the client area; the controls are placed beneath it
// (ContentTop).
//
// A compositor or window manager may still maximise the window or make it
// full screen, by a shortcut of its own. The window then asks at once to
// be shown normally again and keeps its controls where they are until the
// window system has done so. A Wayland compositor may insist that the
// window take the size it gives, so where the program draws its own title
// bar the window's largest size is left open, and any other size is asked
// back once: a size given again (a tiled window's) is kept, with the
// controls in their places and the rest of the window plain. Elsewhere the
// window's smallest and largest sizes are the same, which also tells a
// tiling compositor to float it.
//
// A screen reader is told what kind of window it is (role): the main
// window is a frame, the About window a dialog.
void SetUpWindow(QWidget *window, const char *name, const QString &title, int clientWidthTwips,
                 int clientHeightTwips, QAccessible::Role role);

// Where the client area starts in the window: below the program's own
// title bar where it draws one, else at the top.
int ContentTop(const QWidget *window);

// Gives a window set up by SetUpWindow the program's own title bar in
// place of the window system's frame, shown or not. On Wayland a window
// does so by itself once it is shown, when the compositor draws no frame.
void UseOwnTitleBar(QWidget *window);

// Whether windows set up from now on draw their own title bar from the
// start, whatever the window system: off unless tests turn it on.
void SetDrawsOwnTitleBar(bool own);

// The program's name as its windows and its About window give it.
QString ProgramTitle();

} // namespace ui

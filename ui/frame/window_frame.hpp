// What the two windows share: a frame of one style with the program's icon
// and the windows' default font, around a client area at the design's
// size. How each desktop shows it is told in docs/desktops.md.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace ui {

class ClientArea;

// Makes window a window of the program and gives it its client area, of
// clientSize logical pixels, for the window's controls and lines. The
// window's own size is the client area's, and with the program's own title
// bar the bar's too.
//
// - The frame offers to close the window, and on X11 to minimise it, but
//   never to maximise it or make it full screen; the window system draws
//   it, or, where it leaves the frame to the window (platform), the
//   program draws its own title bar above the client area.
// - The window keeps its own size: maximised or full screen, it asks to be
//   shown normally again; given another size, it asks for its own back.
//   Where the window system only offers sizes (platform), a smaller one is
//   never kept; elsewhere a smaller one is forced, and kept at once. A
//   larger size is kept when given again.
//   A larger size shows the client area at the top left, the rest plain.
// - Where the screen's work area is smaller than the window with its
//   frame, the window is made to fit in it and moved into it (platform:
//   not on the offscreen platform); on a screen that holds it nothing is
//   done: it stays where it is put, at its own size. This holds again
//   whenever the window goes to another screen, of whatever scale, and
//   whenever its screen's work area changes.
// - Wherever the window is smaller than its own size, the client area
//   scrolls: scroll bars show, and a control that takes the keyboard focus
//   is scrolled into view. At its own size or larger neither shows.
// - Asked to close while it is hidden, the window ends the program: only
//   the system asks that (Windows asks every window of a program it ends).
// - A screen reader is told its role: a frame for the main window, a
//   dialog for About.
ClientArea *SetUpWindow(QWidget *window, const char *name, const QString &title, QSize clientSize,
                        QAccessible::Role role);

// Gives a window set up by SetUpWindow the program's own title bar in
// place of the window system's frame, shown or not; once. A window does so
// by itself once it is shown, where the window system leaves the frame to
// it.
void UseOwnTitleBar(QWidget *window);

// For tests: whether windows set up from now on act as on a Wayland
// compositor that draws no frame, whatever the window system: their own
// title bar from the start, and a smaller size never kept.
void SetDrawsOwnTitleBar(bool own);

// For tests: the work area that windows shown from now on are fitted in,
// as if their screen had it, whatever the platform; an empty rectangle
// gives them their screen's again.
void SetWorkAreaForTests(QRect workArea);

// For tests: whether windows are fitted in their screens' work areas on the
// offscreen platform too, as on the others.
void SetFitsScreensForTests(bool fits);

} // namespace ui

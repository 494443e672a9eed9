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
// On X11 the window manager draws the frame, told by the window's flags and
// size hints. On Wayland the program draws its own title bar (the toolkit's
// own would offer to maximise), at the top of the window above the client
// area; the controls are placed beneath it (ContentTop).
//
// A compositor or window manager may still maximise the window or make it
// full screen, by a shortcut of its own. The window then asks at once to
// be shown normally again and keeps its controls where they are until the
// window system has done so. A Wayland compositor may insist that the
// window take the size it gives, so there the window's largest size is left
// open and any other size is undone as soon as the window is shown
// normally; elsewhere its smallest and largest sizes are the same.
//
// A screen reader is told what kind of window it is (role): the main
// window is a frame, the About window a dialog.
void SetUpWindow(QWidget *window, const char *name, const QString &title, int clientWidthTwips,
                 int clientHeightTwips, QAccessible::Role role);

// Where the client area starts in the window: below the program's own
// title bar where it draws one, else at the top.
int ContentTop(const QWidget *window);

// Whether windows set up from now on draw their own title bar: by default
// on Wayland only. Tests turn it on elsewhere.
bool DrawsOwnTitleBar();
void SetDrawsOwnTitleBar(bool own);

// The program's name as its windows and its About window give it.
QString ProgramTitle();

} // namespace ui

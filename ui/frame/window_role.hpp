// What kind of window a screen reader is told a window is.
#pragma once

#include <QAccessible>

class QWidget;

namespace ui {

// A plain widget window reaches a screen reader as a bare pane ("filler");
// the windows say what they are instead: the main window is a frame, the
// About window a dialog.
void GiveRole(QWidget *window, QAccessible::Role role);

} // namespace ui

#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// What the two windows share: a fixed-size frame of one style with the
// program's icon and the windows' default font.
void SetUpWindow(QWidget *window, const char *name, const QString &title, int clientWidthTwips,
                 int clientHeightTwips);

// The program's name as its windows and its About window give it.
QString ProgramTitle();

} // namespace ui

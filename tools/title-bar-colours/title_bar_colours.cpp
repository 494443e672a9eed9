// title_bar_colours OUTPUT — writes OUTPUT, shell assignments of the
// program's own title bar as a desktop without a colour scheme of its own
// shows it: its height in logical pixels, and as RRGGBB its fill while its
// window is active and while it is not, and the line along its foot.
#include <QApplication>
#include <QFile>
#include <QPalette>

#include <cstdio>

#include "platform.hpp"
#include "title_bar.hpp"

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: title_bar_colours OUTPUT\n");
        return 2;
    }
    QApplication app(argc, argv);
    ui::platform::SetUpApplication();
    const QPalette palette = QApplication::palette();
    const auto hex = [&palette](QPalette::ColorGroup group, QPalette::ColorRole role) {
        return palette.color(group, role).name().mid(1).toUpper().toLatin1();
    };
    const QByteArray out = "# Made by title_bar_colours from ui/title_bar.hpp; not to be edited.\n"
                           "own_title_bar=" +
                           QByteArray::number(ui::TitleBarHeight) +
                           "\n"
                           "own_bar_active=" +
                           hex(QPalette::Active, ui::TitleBarColours.active) +
                           "\n"
                           "own_bar_inactive=" +
                           hex(QPalette::Inactive, ui::TitleBarColours.inactive) +
                           "\n"
                           "own_bar_line=" +
                           hex(QPalette::Active, ui::TitleBarColours.foot) + "\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "title_bar_colours: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

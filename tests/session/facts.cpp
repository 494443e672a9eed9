// session_facts TEMPLATE OUTPUT [--no-own-bar] — writes OUTPUT, the session
// scripts' facts, from TEMPLATE (facts.sh.in) with each @name@ replaced by
// the program's own value: the version and the windows' titles, their
// client areas, every control's rectangle and the Tab order from the
// windows' tables, the working controls by role, and the own title bar's
// height and colours. With --no-own-bar the bar's colours are left empty,
// for a build whose program never draws that bar.
#include <QApplication>
#include <QFile>
#include <QMap>
#include <QPalette>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>
#include <span>

#include "build_config.hpp"
#include "design/control_table.hpp"
#include "frame/title_bar.hpp"
#include "platform/platform.hpp"
#include "windows/about_window.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

namespace {

// A value as the shell reads it back unchanged: in double quotes, with the
// characters that stay special there escaped.
QByteArray Quoted(const QString &value)
{
    QByteArray out = "\"";
    for (const char c : value.toUtf8()) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            out += '\\';
        out += c;
    }
    return out + '"';
}

QByteArray Size(QSize size)
{
    return QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
}

struct Window {
    const char *name;
    std::span<const ui::ControlRow> controls;
};

// The working controls by role, as the scripts name them: the role, the
// window's name and the control's.
struct Role {
    const char *role;
    const char *window;
    const char *control;
};

#define MAIN_ROLE(role) (Role{#role, "Form1", ui::roles::role})
constexpr Role Roles[] = {
    MAIN_ROLE(NameBox),
    MAIN_ROLE(LocationBox),
    MAIN_ROLE(HobbiesBox),
    MAIN_ROLE(ComputersBox),
    MAIN_ROLE(OccupationBox),
    MAIN_ROLE(QuoteBox),
    MAIN_ROLE(SelectCodeList),
    MAIN_ROLE(SelectVariableList),
    MAIN_ROLE(CodeBox),
    MAIN_ROLE(GenerateCodeButton),
    MAIN_ROLE(ClearCodeButton),
    MAIN_ROLE(WebAddressBox),
    MAIN_ROLE(WebCaptionBox),
    MAIN_ROLE(MakeWebLinkButton),
    MAIN_ROLE(WebLinkCodeBox),
    MAIN_ROLE(ClearWebLinkCodeButton),
    MAIN_ROLE(ImScreenNameBox),
    MAIN_ROLE(ImLinkCodeBox),
    MAIN_ROLE(MakeImLinkButton),
    MAIN_ROLE(EmailScreenNameBox),
    MAIN_ROLE(MakeEmailLinkButton),
    MAIN_ROLE(EmailLinkCodeBox),
    MAIN_ROLE(BarHeightBox),
    MAIN_ROLE(BarWidthBox),
    MAIN_ROLE(MakeBarButton),
    MAIN_ROLE(BarCodeBox),
    MAIN_ROLE(NewLineBox),
    MAIN_ROLE(AboutButton),
    MAIN_ROLE(HeartBox),
    MAIN_ROLE(SkullAndBonesBox),
    MAIN_ROLE(LitBombBox),
    MAIN_ROLE(SmileyFaceBox),
    Role{"AboutCloseButton", "Form2", ui::roles::AboutCloseButton},
};
#undef MAIN_ROLE

} // namespace

int main(int argc, char *argv[])
{
    const bool ownBar = !(argc == 4 && std::strcmp(argv[3], "--no-own-bar") == 0);
    if (argc != 3 && ownBar) {
        std::fprintf(stderr, "usage: session_facts TEMPLATE OUTPUT [--no-own-bar]\n");
        return 2;
    }
    QApplication app(argc, argv);
    ui::platform::SetUpApplication();

    QMap<QString, QByteArray> facts;
    facts["version"] = Quoted(QString::fromLatin1(ui::Version));
    {
        const ui::MainWindow mainWindow;
        const ui::AboutWindow about;
        facts["main_title"] = Quoted(mainWindow.windowTitle());
        facts["about_title"] = Quoted(about.windowTitle());
    }
    facts["main_size"] = Size(ui::MainWindowClientSize());
    facts["about_size"] = Size(ui::AboutWindowClientSize());
    facts["twips_per_pixel"] = QByteArray::number(ui::TwipsPerPixel);

    QByteArray controls;
    QByteArray tabOrder;
    for (const Window &window :
         {Window{"Form1", ui::MainWindowControls()}, Window{"Form2", ui::AboutWindowControls()}}) {
        for (const ui::ControlRow &row : window.controls) {
            const QByteArray name = QByteArray(window.name) + '.' + row.name;
            controls += "    [" + name + "]=\"" + QByteArray::number(row.left) + ' ' +
                        QByteArray::number(row.top) + ' ' + QByteArray::number(row.width) + ' ' +
                        QByteArray::number(row.height) + "\"\n";
            // The keyboard goes through all but the labels, in the table's
            // order.
            if (row.kind != ui::Kind::Label)
                tabOrder += (tabOrder.isEmpty() ? "" : " ") + name;
        }
    }
    facts["controls"] = controls;
    facts["tab_order"] = tabOrder;

    QByteArray roles;
    for (const Role &role : Roles)
        roles += QByteArray("    [") + role.role + "]=" + role.window + '.' + role.control + '\n';
    facts["roles"] = roles;

    const QPalette palette = QApplication::palette();
    const auto colour = [&palette, ownBar](QPalette::ColorGroup group, QPalette::ColorRole role) {
        return ownBar ? palette.color(group, role).name().mid(1).toUpper().toLatin1() : QByteArray();
    };
    facts["own_title_bar"] = QByteArray::number(ui::TitleBarHeight);
    facts["own_bar_active"] = colour(QPalette::Active, ui::TitleBarColours.active);
    facts["own_bar_inactive"] = colour(QPalette::Inactive, ui::TitleBarColours.inactive);
    facts["own_bar_line"] = colour(QPalette::Active, ui::TitleBarColours.foot);

    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "session_facts: cannot read %s\n", argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(in.readAll());
    // Every placeholder of the template names a fact, and every fact has
    // its place.
    for (auto fact = facts.cbegin(); fact != facts.cend(); ++fact) {
        const QString placeholder = u'@' + fact.key() + u'@';
        if (!text.contains(placeholder)) {
            std::fprintf(stderr, "session_facts: %s has no %s\n", argv[1], qPrintable(placeholder));
            return 1;
        }
        text.replace(placeholder, QString::fromUtf8(fact.value()));
    }
    const QRegularExpressionMatch left = QRegularExpression(QStringLiteral("@[a-z_]+@")).match(text);
    if (left.hasMatch()) {
        std::fprintf(stderr, "session_facts: no fact for %s in %s\n", qPrintable(left.captured()), argv[1]);
        return 1;
    }
    const QByteArray out = "# Made by session_facts from facts.sh.in; not to be edited.\n" + text.toUtf8();
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "session_facts: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

#include "windows/about_window.hpp"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <array>

#include "build_config.hpp"
#include "design/client_area.hpp"
#include "design/control_table.hpp"
#include "frame/window_frame.hpp"
#include "frame/window_hiding.hpp"
#include "look/fonts.hpp"
#include "windows/control_roles.hpp"
#include "windows/program_title.hpp"

namespace ui {

namespace {

using namespace std::string_view_literals;

// The About window's client area, in twips.
constexpr int ClientWidth = 5295;
constexpr int ClientHeight = 2895;

// Every control of the About window, in tab order. The five text labels are
// one paragraph, broken where the design breaks it; the last line starts
// with the contact address, added when the window is built.
constexpr std::array<ControlRow, 7> Controls = {{
    // name       kind          left  top   width  height  caption
    {"Label1", Kind::Label, 120, 120, 5055, 495, u""sv}, // the program's title
    {"Label2", Kind::Label, 120, 720, 5055, 255,
     u"This Program was made to enhance peoples AOL profiles. The different"sv},
    {"Label3", Kind::Label, 120, 1080, 5055, 255,
     u"generated codes are called HTML (Hyper-Text Mark-up Language) I"sv},
    {"Label4", Kind::Label, 120, 1440, 5055, 255,
     u"hope this program helps a lot of people out. If anyone has any comments"sv},
    {"Label5", Kind::Label, 120, 1800, 5175, 255,
     u"comments or suggestions about this program feel free to e-mail me at"sv},
    {"Label6", Kind::Label, 120, 2160, 5055, 255, u"That's all for now. Peace ~ Dovrik"sv},
    {"Command1", Kind::Button, 1800, 2520, 1575, 375, u"Close"sv},
}};

static_assert(std::string_view(Controls.back().name) == roles::AboutCloseButton &&
              Controls.back().kind == Kind::Button);

constexpr std::array<AccessibleRow, 1> Accessibility = {{
    {roles::AboutCloseButton, "Close", nullptr, "Closes this window and shows the main window again"},
}};

constexpr std::array<FontRow, 1> Fonts = {{
    {"Label1", "MS Sans Serif", 18, Qt::AlignCenter},
}};

} // namespace

std::span<const ControlRow> AboutWindowControls()
{
    return Controls;
}

QSize AboutWindowClientSize()
{
    return {Px(ClientWidth), Px(ClientHeight)};
}

AboutWindow::AboutWindow(QWidget *parent) : QWidget(parent)
{
    ClientArea *client =
        SetUpWindow(this, "Form2", QStringLiteral("About"), AboutWindowClientSize(), QAccessible::Dialog);
    const auto controls = BuildControls(client, Controls);
    ApplyFonts(Fonts, controls);
    ApplyAccessibility(Accessibility, controls);

    qobject_cast<QLabel *>(controls.value(QStringLiteral("Label1")))->setText(ProgramTitle());
    auto *lastLine = qobject_cast<QLabel *>(controls.value(QStringLiteral("Label6")));
    lastLine->setText(QString::fromUtf8(ContactAddress) + u' ' + lastLine->text());
    UseFallbackFacesWhereNeeded(this);

    auto *closeButton =
        qobject_cast<QPushButton *>(controls.value(QString::fromLatin1(roles::AboutCloseButton)));
    connect(closeButton, &QPushButton::clicked, this, &AboutWindow::dismiss);
    closeButton->setFocus();
}

void AboutWindow::dismiss()
{
    HideWindow(this, [this] { emit closed(); });
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape does what Close does, as it does in any such window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent *event)
{
    // Closing the frame is the same as Close: the window is only hidden, so
    // the program never sees its last window close while it still runs.
    // (A request to close it while it is hidden is the frame's: the
    // program is told to end.)
    event->ignore();
    dismiss();
}

} // namespace ui

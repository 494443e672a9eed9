#include "windows/main_window.hpp"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <array>
#include <new>
#include <optional>

#include "design/bounded_text_box.hpp"
#include "design/box_frames.hpp"
#include "design/client_area.hpp"
#include "design/control_table.hpp"
#include "design/text_bridge.hpp"
#include "frame/window_frame.hpp"
#include "frame/window_hiding.hpp"
#include "look/fonts.hpp"
#include "look/scheme.hpp"
#include "snippets/code_generator.hpp"
#include "snippets/makers.hpp"
#include "snippets/pick_lists.hpp"
#include "windows/about_window.hpp"
#include "windows/control_roles.hpp"
#include "windows/program_title.hpp"

namespace ui {

using namespace roles;

namespace {

using namespace std::string_view_literals;
using snippets::Text;
using snippets::TextView;

// The main window's client area, in twips.
constexpr int ClientWidth = 10095;
constexpr int ClientHeight = 6645;

// Every control of the main window, in tab order.
constexpr std::array<ControlRow, 59> Controls = {{
    // name       kind           left   top    width  height  caption or initial text
    {"Text1", Kind::TextBox, 600, 2160, 5055, 375, u""sv},
    {"Text2", Kind::TextBox, 960, 2640, 4695, 375, u""sv},
    {"Text3", Kind::TextBox, 960, 3120, 4695, 375, u""sv},
    {"Text4", Kind::TextBox, 960, 3600, 4695, 375, u""sv},
    {"Text5", Kind::TextBox, 1080, 4080, 4575, 375, u""sv},
    {"Label1", Kind::Label, 120, 2280, 495, 255, u"Name:"sv},
    {"Label2", Kind::Label, 120, 2760, 735, 255, u"Location:"sv},
    {"Label3", Kind::Label, 120, 3240, 735, 255, u"Hobbies:"sv},
    {"Label4", Kind::Label, 120, 3720, 855, 255, u"Computers:"sv},
    {"Label5", Kind::Label, 120, 4200, 855, 255, u"Occupation:"sv},
    {"Label6", Kind::Label, 120, 4680, 495, 255, u"Quote:"sv},
    {"Text6", Kind::TextBox, 600, 4560, 5055, 375, u""sv},
    {"Combo1", Kind::List, 1440, 120, 2055, 315, u""sv},
    {"Label7", Kind::Label, 120, 120, 975, 255, u"Select Code:"sv},
    {"Label8", Kind::Label, 120, 480, 1215, 255, u"Select Variable:"sv},
    {"Combo2", Kind::List, 1440, 480, 2055, 315, u""sv},
    {"Text7", Kind::TextBox, 600, 1560, 2655, 405, u""sv},
    {"Label9", Kind::Label, 120, 1560, 495, 255, u"Code:"sv},
    {"Command1", Kind::Button, 720, 960, 2295, 375, u"Generate Code!"sv},
    {"Command2", Kind::Button, 3360, 1440, 855, 495, u"Clear Code"sv},
    {"Label10", Kind::Label, 4440, 120, 495, 255, u"Links:"sv},
    {"Text8", Kind::TextBox, 4440, 480, 2295, 285, u"Website Address"sv},
    {"Text9", Kind::TextBox, 4440, 840, 2295, 285, u"Link Caption"sv},
    {"Command3", Kind::Button, 4440, 1200, 1815, 255, u"Make Link!"sv},
    {"Text10", Kind::TextBox, 5400, 1560, 2415, 285, u""sv},
    {"Label11", Kind::Label, 4440, 1560, 855, 255, u"Link Code:"sv},
    {"Command4", Kind::Button, 6840, 960, 855, 495, u"Clear Code"sv},
    {"Label12", Kind::Label, 5880, 2160, 615, 255, u"IM Link:"sv},
    {"Text11", Kind::TextBox, 5880, 2520, 1575, 285, u"Your Screen Name"sv},
    {"Label13", Kind::Label, 5880, 3240, 855, 255, u"Link Code:"sv},
    {"Text12", Kind::TextBox, 5880, 3600, 1935, 285, u""sv},
    {"Command5", Kind::Button, 5880, 2880, 1575, 255, u"Make Link!"sv},
    {"Label14", Kind::Label, 8040, 2160, 855, 255, u"E-Mail Link:"sv},
    {"Text13", Kind::TextBox, 8040, 2520, 1575, 285, u"Your Screen Name"sv},
    {"Command6", Kind::Button, 8040, 2880, 1575, 255, u"Make Link!"sv},
    {"Label15", Kind::Label, 8040, 3240, 855, 255, u"Link Code:"sv},
    {"Text14", Kind::TextBox, 8040, 3600, 1935, 285, u""sv},
    {"Label16", Kind::Label, 5880, 4080, 375, 255, u"Bar:"sv},
    {"Label17", Kind::Label, 6600, 4080, 495, 255, u"Height:"sv},
    {"Text15", Kind::TextBox, 7200, 4080, 495, 285, u""sv},
    {"Label18", Kind::Label, 7920, 4080, 495, 255, u"Width:"sv},
    {"Text16", Kind::TextBox, 8520, 4080, 495, 285, u""sv},
    {"Command7", Kind::Button, 9120, 4080, 855, 255, u"Make Bar!"sv},
    {"Text17", Kind::TextBox, 5880, 4560, 4095, 285, u""sv},
    {"Label19", Kind::Label, 8040, 1680, 735, 255, u"New Line:"sv},
    {"Text18", Kind::TextBox, 8880, 1680, 375, 285, u"\x7F"sv},
    {"Label20", Kind::Label, 8040, 0, 1935, 375, u"Dovrik's"sv},
    {"Label21", Kind::Label, 8040, 480, 1935, 375, u"Profile"sv},
    {"Label22", Kind::Label, 8040, 960, 1935, 375, u"Vellix"sv},
    {"Command8", Kind::Button, 8280, 1320, 1455, 255, u"About"sv},
    {"Label23", Kind::Label, 120, 5160, 1095, 255, u"Big Red Heart:"sv},
    {"Text19", Kind::TextBox, 1320, 5160, 5055, 285,
     u"< font . face=\"webdings\">< font . ptsize=40>< font . color=#ff0000>Y "sv},
    {"Label24", Kind::Label, 120, 5520, 1215, 255, u"Skull And Bones:"sv},
    {"Text20", Kind::TextBox, 1440, 5520, 5055, 285,
     u"< font . face=\"wingdings\">< font . ptsize=40>< font . color=#ff0000>N "sv},
    {"Label25", Kind::Label, 120, 5880, 735, 255, u"Lit Bomb:"sv},
    {"Text21", Kind::TextBox, 960, 5880, 5055, 285,
     u"< font . face=\"windings\">< font . ptsize=40>< font . color=#000000>M"sv},
    {"Label26", Kind::Label, 120, 6240, 975, 255, u"Smiley Face:"sv},
    {"Text22", Kind::TextBox, 1200, 6240, 5055, 285,
     u"< font . face=\"windings\">< font . ptsize=40>< font . color=#000000>J"sv},
    {"Label27", Kind::Label, 6720, 5160, 1335, 255, u"Advanced Section"sv},
}};

// Each role names a control of its kind in the table.
constexpr bool IsA(const char *name, Kind kind)
{
    for (const ControlRow &row : Controls)
        if (std::string_view(row.name) == name)
            return row.kind == kind;
    return false;
}
static_assert(IsA(NameBox, Kind::TextBox) && IsA(LocationBox, Kind::TextBox) &&
              IsA(HobbiesBox, Kind::TextBox) && IsA(ComputersBox, Kind::TextBox) &&
              IsA(OccupationBox, Kind::TextBox) && IsA(QuoteBox, Kind::TextBox));
static_assert(IsA(SelectCodeList, Kind::List) && IsA(SelectVariableList, Kind::List) &&
              IsA(CodeBox, Kind::TextBox) && IsA(GenerateCodeButton, Kind::Button) &&
              IsA(ClearCodeButton, Kind::Button));
static_assert(IsA(WebAddressBox, Kind::TextBox) && IsA(WebCaptionBox, Kind::TextBox) &&
              IsA(MakeWebLinkButton, Kind::Button) && IsA(WebLinkCodeBox, Kind::TextBox) &&
              IsA(ClearWebLinkCodeButton, Kind::Button));
static_assert(IsA(ImScreenNameBox, Kind::TextBox) && IsA(ImLinkCodeBox, Kind::TextBox) &&
              IsA(MakeImLinkButton, Kind::Button) && IsA(EmailScreenNameBox, Kind::TextBox) &&
              IsA(MakeEmailLinkButton, Kind::Button) && IsA(EmailLinkCodeBox, Kind::TextBox));
static_assert(IsA(BarHeightBox, Kind::TextBox) && IsA(BarWidthBox, Kind::TextBox) &&
              IsA(MakeBarButton, Kind::Button) && IsA(BarCodeBox, Kind::TextBox));
static_assert(IsA(NewLineBox, Kind::TextBox) && IsA(AboutButton, Kind::Button) &&
              IsA(HeartBox, Kind::TextBox) && IsA(SkullAndBonesBox, Kind::TextBox) &&
              IsA(LitBombBox, Kind::TextBox) && IsA(SmileyFaceBox, Kind::TextBox));

// Names for screen readers. Each holds the words of the caption on screen,
// in order and unbroken (without the colon or exclamation mark), so that
// what a user sees is what a screen reader says and what a voice command
// names; where two captions read alike, words after the caption, or before
// it, tell them apart. A box is named by its label's caption. Names are
// words alone, since a screen reader spells out brackets, dashes and the
// like. A label tied to a box is spoken in its place, so it is given the
// box's name too; its caption on screen stays as it is.
constexpr std::array<AccessibleRow, 32> Accessibility = {{
    {NameBox, "Name", "Label1", nullptr},
    {LocationBox, "Location", "Label2", nullptr},
    {HobbiesBox, "Hobbies", "Label3", nullptr},
    {ComputersBox, "Computers", "Label4", nullptr},
    {OccupationBox, "Occupation", "Label5", nullptr},
    {QuoteBox, "Quote", "Label6", nullptr},
    {SelectCodeList, "Select Code", "Label7", nullptr},
    {SelectVariableList, "Select Variable", "Label8", nullptr},
    {CodeBox, "Code", "Label9", "The code that Generate Code made"},
    {GenerateCodeButton, "Generate Code", nullptr, nullptr},
    {ClearCodeButton, "Clear Code", nullptr, "Empties the Code box"},
    // The Links heading names the area, not the address box beneath it.
    {WebAddressBox, "Website Address", nullptr, nullptr},
    {WebCaptionBox, "Link Caption", nullptr, nullptr},
    {MakeWebLinkButton, "Make Link for Web", nullptr, nullptr},
    {WebLinkCodeBox, "Web Link Code", "Label11", nullptr},
    {ClearWebLinkCodeButton, "Clear Code for Web Link", nullptr, "Empties the web Link Code box"},
    {ImScreenNameBox, "IM Link Screen Name", "Label12", nullptr},
    {ImLinkCodeBox, "IM Link Code", "Label13", nullptr},
    {MakeImLinkButton, "Make Link for IM", nullptr, nullptr},
    {EmailScreenNameBox, "Email Link Screen Name", "Label14", nullptr},
    {MakeEmailLinkButton, "Make Link for Email", nullptr, nullptr},
    {EmailLinkCodeBox, "Email Link Code", "Label15", nullptr},
    {BarHeightBox, "Bar Height", "Label17", nullptr},
    {BarWidthBox, "Bar Width", "Label18", nullptr},
    {MakeBarButton, "Make Bar", nullptr, nullptr},
    {BarCodeBox, "Bar Code", nullptr, nullptr},
    {NewLineBox, "New Line", "Label19", "Holds the one character that breaks a line in a profile"},
    {AboutButton, "About", nullptr, nullptr},
    {HeartBox, "Big Red Heart", "Label23", "Code for a big red heart symbol, ready to copy"},
    {SkullAndBonesBox, "Skull And Bones", "Label24", "Code for a skull and bones symbol, ready to copy"},
    {LitBombBox, "Lit Bomb", "Label25", "Code for a lit bomb symbol, ready to copy"},
    {SmileyFaceBox, "Smiley Face", "Label26", "Code for a smiley face symbol, ready to copy"},
}};

// The three title labels, in the title's face.
constexpr std::array<FontRow, 3> Fonts = {{
    // label      face              size  alignment
    {"Label20", "Utah Condensed", 18, Qt::AlignCenter},
    {"Label21", "Utah Condensed", 18, Qt::AlignCenter},
    {"Label22", "Utah Condensed", 18, Qt::AlignCenter},
}};

// They spell the program's name in three shades that fade toward the
// window's background: on a dark one from the text colour, by the same
// greys taken the other way round (none: the scheme's text colour).
constexpr std::array<ShadeRow, 3> TitleShades = {{
    // label      on a light window           on a dark one
    {"Label20", {qRgb(0x00, 0x00, 0x00), std::nullopt}},
    {"Label21", {qRgb(0x80, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0)}},
    {"Label22", {qRgb(0xC0, 0xC0, 0xC0), qRgb(0x80, 0x80, 0x80)}},
}};

// The borders of the areas, the connectors and the stub, in twips; widths
// are in pixels.
constexpr std::array<LineRow, 36> Lines = {{
    {"Line1", 240, 2040, 3960, 2040, 2},     {"Line2", 0, 0, 4320, 0, 2},
    {"Line3", 4320, 0, 4320, 2040, 2},       {"Line4", 0, 0, 0, 2040, 2},
    {"Line5", 5760, 2040, 5760, 5040, 2},    {"Line6", 2040, 2040, 5760, 2040, 2},
    {"Line7", 0, 5040, 3960, 5040, 2},       {"Line8", 2040, 5040, 5760, 5040, 2},
    {"Line9", 0, 2040, 0, 5040, 2},          {"Line10", 0, 2040, 240, 2040, 2},
    {"Line11", 7920, 1920, 7920, 3960, 2},   {"Line12", 7920, 0, 7920, 2040, 2},
    {"Line13", 4320, 0, 6120, 0, 2},         {"Line14", 5760, 0, 7920, 0, 2},
    {"Line15", 10080, 3000, 10080, 5040, 2}, {"Line16", 5760, 5040, 10080, 5040, 2},
    {"Line17", 6240, 1320, 6360, 1320, 1},   {"Line18", 6360, 1320, 6360, 1560, 1},
    {"Line19", 3000, 1080, 3120, 1080, 1},   {"Line20", 3840, 2040, 7920, 2040, 2},
    {"Line21", 7440, 3000, 7680, 3000, 1},   {"Line22", 7680, 3000, 7680, 3600, 1},
    {"Line23", 3120, 1080, 3120, 1560, 1},   {"Line24", 5760, 3960, 7920, 3960, 2},
    {"Line25", 7920, 3960, 7935, 3975, 1},   {"Line26", 7920, 3960, 10080, 3960, 2},
    {"Line27", 10080, 0, 10080, 3120, 2},    {"Line28", 7920, 2040, 10080, 2040, 2},
    {"Line29", 9600, 3000, 9840, 3000, 1},   {"Line30", 9840, 3000, 9840, 3600, 1},
    {"Line31", 0, 5040, 0, 6600, 2},         {"Line32", 9480, 4320, 9480, 4560, 1},
    {"Line33", 7920, 1560, 10080, 1560, 2},  {"Line34", 0, 6600, 6720, 6600, 2},
    {"Line35", 6720, 6600, 10080, 6600, 2},  {"Line36", 10080, 6600, 10080, 5040, 2},
}};

// What each working button does: the boxes it reads, the box whose whole
// text it replaces, and the operation between them. An operation that
// gives nothing leaves the output box as it was.
using Operation = std::optional<Text> (*)(TextView, TextView);

struct ButtonAction {
    const char *button;
    std::array<const char *, 2> inputs;
    const char *output;
    Operation operation;
};

std::optional<Text> Clear(TextView, TextView)
{
    return Text();
}

const std::array<ButtonAction, 7> Actions = {{
    {GenerateCodeButton, {SelectCodeList, SelectVariableList}, CodeBox, &snippets::GenerateCode},
    {ClearCodeButton, {}, CodeBox, &Clear},
    {MakeWebLinkButton,
     {WebAddressBox, WebCaptionBox},
     WebLinkCodeBox,
     [](TextView address, TextView caption) -> std::optional<Text> {
         return snippets::MakeWebLink(address, caption);
     }},
    {ClearWebLinkCodeButton, {}, WebLinkCodeBox, &Clear},
    {MakeImLinkButton,
     {ImScreenNameBox},
     ImLinkCodeBox,
     [](TextView name, TextView) -> std::optional<Text> { return snippets::MakeImLink(name); }},
    {MakeEmailLinkButton,
     {EmailScreenNameBox},
     EmailLinkCodeBox,
     [](TextView name, TextView) -> std::optional<Text> { return snippets::MakeEmailLink(name); }},
    {MakeBarButton,
     {BarHeightBox, BarWidthBox},
     BarCodeBox,
     [](TextView height, TextView width) -> std::optional<Text> { return snippets::MakeBar(height, width); }},
}};

template <std::size_t N>
void AddEntries(QComboBox *list, const std::array<TextView, N> &entries)
{
    QStringList texts;
    texts.reserve(qsizetype(N));
    for (const TextView entry : entries)
        texts << ToQString(entry);
    // The list starts with nothing chosen and an empty field. Told of its
    // first entries, an editable list would choose the first and put it in
    // the field, and Qt 6.8 would make its drop-down's view for that choice
    // (0.6 M instructions at start-up), all to be taken back here; so the
    // entries go into its model, in one insertion, without the model's
    // signals. The list reads its model afresh whenever it is asked or
    // drops down.
    const QSignalBlocker quiet(list->model());
    list->addItems(texts);
}

} // namespace

// Where KeepUntilExit leaves the window (with external linkage, so that
// the store to it is kept).
QWidget *WindowKeptUntilExit = nullptr;

void KeepUntilExit(std::unique_ptr<QWidget> window)
{
    WindowKeptUntilExit = window.release();
}

std::span<const ControlRow> MainWindowControls()
{
    return Controls;
}

std::span<const LineRow> MainWindowLines()
{
    return Lines;
}

QSize MainWindowClientSize()
{
    return {Px(ClientWidth), Px(ClientHeight)};
}

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    ShareBoxFrames();
    ClientArea *client =
        SetUpWindow(this, "Form1", ProgramTitle(), MainWindowClientSize(), QAccessible::Window);
    client->setLines(Lines);
    {
        const WindowFontWhileBuilding windowFont(font());
        controls_ = BuildControls(client, Controls);
    }
    ApplyFonts(Fonts, controls_);
    ApplyShades(TitleShades, controls_, palette());
    // The faces are settled once every fixed text is in, the lists' too.
    fillLists();
    UseFallbackFacesWhereNeeded(this);
    ApplyAccessibility(Accessibility, controls_);
    connectButtons();

    controls_.value(QString::fromLatin1(NameBox))->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::fillLists()
{
    AddEntries(qobject_cast<QComboBox *>(controls_.value(QString::fromLatin1(SelectCodeList))),
               snippets::SelectCodeItems);
    AddEntries(qobject_cast<QComboBox *>(controls_.value(QString::fromLatin1(SelectVariableList))),
               snippets::SelectVariableItems);
}

QLineEdit *MainWindow::field(const char *name) const
{
    return FieldOf(controls_.value(QString::fromLatin1(name)));
}

void MainWindow::connectButtons()
{
    for (const ButtonAction &action : Actions) {
        auto *button = qobject_cast<QPushButton *>(controls_.value(QString::fromLatin1(action.button)));
        connect(button, &QPushButton::clicked, this, [this, &action] {
            // Hold the texts while the operation reads them.
            const QString first = action.inputs[0] ? field(action.inputs[0])->text() : QString();
            const QString second = action.inputs[1] ? field(action.inputs[1])->text() : QString();
            try {
                if (const auto result = action.operation(View(first), View(second))) {
                    // A result longer than the box holds is refused whole,
                    // and said so at the box.
                    QLineEdit *output = field(action.output);
                    if (PutWhole(output, ToQString(*result)))
                        announceResult(output);
                }
            } catch (const std::bad_alloc &) {
                // A result that the memory cannot hold: every box keeps its
                // text, and the window goes on.
            }
        });
    }
    auto *about = qobject_cast<QPushButton *>(controls_.value(QString::fromLatin1(AboutButton)));
    connect(about, &QPushButton::clicked, this, &MainWindow::openAbout);
}

void MainWindow::announceResult(QLineEdit *output)
{
    // A screen reader hears of a box's new text only while the box has the
    // focus; the button that filled it has. Qt 6.8 can tell it so: Qt 6.4
    // has no such event.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const QString message = output->text().isEmpty() ? output->accessibleName() + QStringLiteral(" emptied")
                                                     : output->accessibleName() + QStringLiteral(" updated");
    QAccessibleAnnouncementEvent event(output, message);
    QAccessible::updateAccessibility(&event);
#else
    (void)output;
#endif
}

void MainWindow::changeEvent(QEvent *event)
{
    // A scheme changed while the program runs: the title's shades follow at
    // once (the window repaints itself, edges and all).
    if (event->type() == QEvent::PaletteChange)
        ApplyShades(TitleShades, controls_, palette());
    if (event->type() == QEvent::ThemeChange)
        FollowDesktopFont();
    QWidget::changeEvent(event);
}

void MainWindow::openAbout()
{
    if (!about_) {
        about_ = std::make_unique<AboutWindow>();
        connect(about_.get(), &AboutWindow::closed, this, &QWidget::show);
    }
    about_->show();
    HideWindow(this);
}

} // namespace ui

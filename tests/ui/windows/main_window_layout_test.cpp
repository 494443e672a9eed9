// The main window as it opens: every control's kind, place, caption or
// initial text, the fonts, the lines and the tab order. The expected values
// are written out here from the window's design, not read from the code.
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

#include "design/bounded_text_box.hpp"
#include "look/stand_ins.hpp"
#include "test_support.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

namespace {

using Control = test_support::ExpectedControl;

// The texts are compared whole, so each blank counts: the heart and the skull end in a space after
// their letter, the bomb and the smiley do not.
const QString Heart =
    QStringLiteral("< font . face=\"webdings\">< font . ptsize=40>< font . color=#ff0000>Y ");
const QString Skull =
    QStringLiteral("< font . face=\"wingdings\">< font . ptsize=40>< font . color=#ff0000>N ");
const QString Bomb = QStringLiteral("< font . face=\"windings\">< font . ptsize=40>< font . color=#000000>M");
const QString Smiley =
    QStringLiteral("< font . face=\"windings\">< font . ptsize=40>< font . color=#000000>J");

// Each row gives name, class, left, top, width, height and opening text, with the measures in
// twips, 15 to a pixel. Text7 at 600, 1560, 2655, 405 is thus 40, 104, 177, 27 in pixels. Several
// tests walk this table, and noOtherControls fails for a control without a row, so a control added
// to the window needs one here.
const Control Controls[] = {
    {"Text1", "QLineEdit", 600, 2160, 5055, 375, ""},
    {"Text2", "QLineEdit", 960, 2640, 4695, 375, ""},
    {"Text3", "QLineEdit", 960, 3120, 4695, 375, ""},
    {"Text4", "QLineEdit", 960, 3600, 4695, 375, ""},
    {"Text5", "QLineEdit", 1080, 4080, 4575, 375, ""},
    {"Label1", "QLabel", 120, 2280, 495, 255, "Name:"},
    {"Label2", "QLabel", 120, 2760, 735, 255, "Location:"},
    {"Label3", "QLabel", 120, 3240, 735, 255, "Hobbies:"},
    {"Label4", "QLabel", 120, 3720, 855, 255, "Computers:"},
    {"Label5", "QLabel", 120, 4200, 855, 255, "Occupation:"},
    {"Label6", "QLabel", 120, 4680, 495, 255, "Quote:"},
    {"Text6", "QLineEdit", 600, 4560, 5055, 375, ""},
    {"Combo1", "QComboBox", 1440, 120, 2055, 315, ""},
    {"Label7", "QLabel", 120, 120, 975, 255, "Select Code:"},
    {"Label8", "QLabel", 120, 480, 1215, 255, "Select Variable:"},
    {"Combo2", "QComboBox", 1440, 480, 2055, 315, ""},
    {"Text7", "QLineEdit", 600, 1560, 2655, 405, ""},
    {"Label9", "QLabel", 120, 1560, 495, 255, "Code:"},
    {"Command1", "QPushButton", 720, 960, 2295, 375, "Generate Code!"},
    {"Command2", "QPushButton", 3360, 1440, 855, 495, "Clear Code"},
    {"Label10", "QLabel", 4440, 120, 495, 255, "Links:"},
    {"Text8", "QLineEdit", 4440, 480, 2295, 285, "Website Address"},
    {"Text9", "QLineEdit", 4440, 840, 2295, 285, "Link Caption"},
    {"Command3", "QPushButton", 4440, 1200, 1815, 255, "Make Link!"},
    {"Text10", "QLineEdit", 5400, 1560, 2415, 285, ""},
    {"Label11", "QLabel", 4440, 1560, 855, 255, "Link Code:"},
    {"Command4", "QPushButton", 6840, 960, 855, 495, "Clear Code"},
    {"Label12", "QLabel", 5880, 2160, 615, 255, "IM Link:"},
    {"Text11", "QLineEdit", 5880, 2520, 1575, 285, "Your Screen Name"},
    {"Label13", "QLabel", 5880, 3240, 855, 255, "Link Code:"},
    {"Text12", "QLineEdit", 5880, 3600, 1935, 285, ""},
    {"Command5", "QPushButton", 5880, 2880, 1575, 255, "Make Link!"},
    {"Label14", "QLabel", 8040, 2160, 855, 255, "E-Mail Link:"},
    {"Text13", "QLineEdit", 8040, 2520, 1575, 285, "Your Screen Name"},
    {"Command6", "QPushButton", 8040, 2880, 1575, 255, "Make Link!"},
    {"Label15", "QLabel", 8040, 3240, 855, 255, "Link Code:"},
    {"Text14", "QLineEdit", 8040, 3600, 1935, 285, ""},
    {"Label16", "QLabel", 5880, 4080, 375, 255, "Bar:"},
    {"Label17", "QLabel", 6600, 4080, 495, 255, "Height:"},
    {"Text15", "QLineEdit", 7200, 4080, 495, 285, ""},
    {"Label18", "QLabel", 7920, 4080, 495, 255, "Width:"},
    {"Text16", "QLineEdit", 8520, 4080, 495, 285, ""},
    {"Command7", "QPushButton", 9120, 4080, 855, 255, "Make Bar!"},
    {"Text17", "QLineEdit", 5880, 4560, 4095, 285, ""},
    {"Label19", "QLabel", 8040, 1680, 735, 255, "New Line:"},
    {"Text18", "QLineEdit", 8880, 1680, 375, 285, QString(QChar(0x7F))},
    {"Label20", "QLabel", 8040, 0, 1935, 375, "Dovrik's"},
    {"Label21", "QLabel", 8040, 480, 1935, 375, "Profile"},
    {"Label22", "QLabel", 8040, 960, 1935, 375, "Vellix"},
    {"Command8", "QPushButton", 8280, 1320, 1455, 255, "About"},
    {"Label23", "QLabel", 120, 5160, 1095, 255, "Big Red Heart:"},
    {"Text19", "QLineEdit", 1320, 5160, 5055, 285, Heart},
    {"Label24", "QLabel", 120, 5520, 1215, 255, "Skull And Bones:"},
    {"Text20", "QLineEdit", 1440, 5520, 5055, 285, Skull},
    {"Label25", "QLabel", 120, 5880, 735, 255, "Lit Bomb:"},
    {"Text21", "QLineEdit", 960, 5880, 5055, 285, Bomb},
    {"Label26", "QLabel", 120, 6240, 975, 255, "Smiley Face:"},
    {"Text22", "QLineEdit", 1200, 6240, 5055, 285, Smiley},
    {"Label27", "QLabel", 6720, 5160, 1335, 255, "Advanced Section"},
};

// The 32 controls that are not labels, each once. The order is not that of the table above: both
// lists come after Text6, for instance, and Text12 comes before Command5.
const char *const TabWalk[] = {
    "Text1",    "Text2",    "Text3",    "Text4",    "Text5",    "Text6",    "Combo1", "Combo2",
    "Text7",    "Command1", "Command2", "Text8",    "Text9",    "Command3", "Text10", "Command4",
    "Text11",   "Text12",   "Command5", "Text13",   "Command6", "Text14",   "Text15", "Text16",
    "Command7", "Text17",   "Text18",   "Command8", "Text19",   "Text20",   "Text21", "Text22",
};

// The ends stay whole numbers here and are divided by 15.0 where they are used, so a coordinate
// that is no multiple of 15 keeps its fraction.
struct Line {
    int x1, y1, x2, y2, width; // in twips; width in pixels
};

// The first entry runs from 16,136 to 264,136 in pixels and is two pixels thick. Some lines
// overlap or continue one another, which does no harm: each is checked for its own ink, and a
// drawn pixel need lie on only one of them.
const Line Lines[] = {
    {240, 2040, 3960, 2040, 2},   {0, 0, 4320, 0, 2},           {4320, 0, 4320, 2040, 2},
    {0, 0, 0, 2040, 2},           {5760, 2040, 5760, 5040, 2},  {2040, 2040, 5760, 2040, 2},
    {0, 5040, 3960, 5040, 2},     {2040, 5040, 5760, 5040, 2},  {0, 2040, 0, 5040, 2},
    {0, 2040, 240, 2040, 2},      {7920, 1920, 7920, 3960, 2},  {7920, 0, 7920, 2040, 2},
    {4320, 0, 6120, 0, 2},        {5760, 0, 7920, 0, 2},        {10080, 3000, 10080, 5040, 2},
    {5760, 5040, 10080, 5040, 2}, {6240, 1320, 6360, 1320, 1},  {6360, 1320, 6360, 1560, 1},
    {3000, 1080, 3120, 1080, 1},  {3840, 2040, 7920, 2040, 2},  {7440, 3000, 7680, 3000, 1},
    {7680, 3000, 7680, 3600, 1},  {3120, 1080, 3120, 1560, 1},  {5760, 3960, 7920, 3960, 2},
    {7920, 3960, 7935, 3975, 1},  {7920, 3960, 10080, 3960, 2}, {10080, 0, 10080, 3120, 2},
    {7920, 2040, 10080, 2040, 2}, {9600, 3000, 9840, 3000, 1},  {9840, 3000, 9840, 3600, 1},
    {0, 5040, 0, 6600, 2},        {9480, 4320, 9480, 4560, 1},  {7920, 1560, 10080, 1560, 2},
    {0, 6600, 6720, 6600, 2},     {6720, 6600, 10080, 6600, 2}, {10080, 6600, 10080, 5040, 2},
};

// Gives one way to read a control's text whatever its class, so that a single table column serves
// them all. A list answers with its current text, not its entries.
QString TextOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    // A null string equals an empty one in the comparison, so a control of another kind passes
    // only with a blank text column.
    return {};
}

// Projects p onto the line through a and b and measures to the nearest point that still lies
// between them. For p = 5,3 and a segment from 0,0 to 4,0, t is 20/16, held to 1, so the distance
// is taken to 4,0 and is about 3.16.
double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // Without the clamp, ink beyond an end would count as on the line. A segment of no length
    // would divide by zero, so it is treated as the point a.
    const double t = length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

// Compares the freshly opened window with the tables above, in both directions: what they list
// must be there, and no further control or ink may be. The data-driven tests use the control's
// name as the row's tag or as a column and look the widget up by it. Geometry, text, fonts and
// captions are read from the widgets, the tab order from real key presses, and the lines from an
// image of the client area.
class MainWindowLayoutTest : public test_support::MainWindowTest {
    Q_OBJECT

private slots:
    void window()
    {
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), test_support::ProgramTitle());
        QCOMPARE(form->size(), QSize(673, 443));
        // Equal minimum and maximum sizes keep the window from being resized, which suits controls
        // placed at fixed positions.
        QCOMPARE(form->minimumSize(), QSize(673, 443));
        QCOMPARE(form->maximumSize(), QSize(673, 443));
    }

    // The row's tag is the control's name, which control() reads back to find the widget.
    void control_data() { test_support::AddControlRows(Controls); }

    void control()
    {
        QFETCH(QString, kind);
        QFETCH(QRect, twips);
        QFETCH(QString, text);
        QWidget *widget = Child(*form, QTest::currentDataTag());
        // inherits also accepts a derived class, so a control may be a specialised line edit or
        // button. A failure prints the class it found.
        QVERIFY2(widget->inherits(qPrintable(kind)), widget->metaObject()->className());
        QCOMPARE(widget->geometry(), test_support::Pixels(twips));
        QCOMPARE(TextOf(widget), text);
        QVERIFY(widget->isVisible());
    }

    // The reverse of control(): that one finds a missing control, this one an extra or a doubled
    // one.
    void noOtherControls()
    {
        QStringList expected;
        for (const Control &c : Controls)
            expected << c.name;
        QStringList actual;
        // Direct children only, or the line edits inside the lists would count as controls of
        // their own.
        for (QWidget *child :
             test_support::ClientOf(*form)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // A pop-up or dialog can have the client area as its parent without being one of its
            // controls.
            if (!child->isWindow())
                actual << child->objectName();
        }
        // Children come in stacking order, not table order, so both lists are sorted before they
        // are compared.
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
    }

    // Where a box covers the end of its label, the box is on top: the
    // window stacks every label beneath every other control.
    void labelsLieBeneathTheOtherControls()
    {
        // Qt keeps child widgets in stacking order, lowest first, so no label may follow once
        // another control has been seen. It matters for Label1, which ends at 615 twips while
        // Text1 begins at 600: the box has to cover that last pixel column.
        bool seenOther = false;
        for (QObject *child : test_support::ClientOf(*form)->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget || widget->isWindow())
                continue;
            if (qobject_cast<QLabel *>(widget))
                QVERIFY2(!seenOther, qPrintable(widget->objectName()));
            else
                seenOther = true;
        }
    }

    // Every box and list field holds the same stated size (what happens
    // beyond it is TextBoxTest's).
    void textBoxesHoldTheStatedSize()
    {
        // This search goes through all levels, so it also reaches the fields inside the lists.
        for (QLineEdit *edit : form->findChildren<QLineEdit *>())
            QCOMPARE(edit->maxLength(), ui::BoundedTextBox::Capacity);
    }

    void listsStartWithNothingChosen()
    {
        for (const char *name : {SelectCodeList, SelectVariableList}) {
            auto *list = Child<QComboBox>(*form, name);
            QVERIFY(list->isEditable());
            // A combo box normally makes its first entry current as it is filled, so opening with
            // no choice has to be arranged by the window.
            QCOMPARE(list->currentIndex(), -1);
            QCOMPARE(list->currentText(), QString());
            // An editable combo box has a completer by default, which would extend or re-case
            // typed text. Together with NoInsert, its absence keeps the typing as it is.
            QCOMPARE(list->completer(), nullptr);
            QCOMPARE(list->insertPolicy(), QComboBox::NoInsert);
        }
    }

    void titleFonts_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::newRow("Label20") << QColor(0x00, 0x00, 0x00);
        QTest::newRow("Label21") << QColor(0x80, 0x80, 0x80);
        QTest::newRow("Label22") << QColor(0xC0, 0xC0, 0xC0);
    }

    void titleFonts()
    {
        QFETCH(QColor, colour);
        auto *label = Child<QLabel>(*form, QTest::currentDataTag());
        const QFont font = label->font();
        // This looks at what the font asks for, which holds on a machine without the face. What it
        // resolves to is checked at the end.
        QVERIFY2(test_support::AsksForFace(font, QStringLiteral("Utah Condensed")),
                 qPrintable(font.families().join(',')));
        // 18 points of 1/72 inch at 96 pixels to the inch: 18 * 96 / 72 = 24.
        QCOMPARE(font.pixelSize(), 24); // 18 points at 96 dpi
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.bold() && !font.italic() && !font.underline() && !font.strikeOut());
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        // Where the face is missing, a condensed sans stands in.
        // (Some font databases name the condensed face by its style.)
        const QFontInfo info(font);
        // Joining the two lets one search serve both ways of naming: a family "DejaVu Sans" with
        // the style "Condensed" reads as "DejaVu Sans Condensed".
        const QString resolved = info.family() + u' ' + info.styleName();
        QVERIFY2(info.family() == "Utah Condensed" || resolved.contains("Condensed") ||
                     resolved.contains("Narrow"),
                 qPrintable(resolved));
    }

    // The window font is one of the faces the layout is drawn for: the
    // set-up installs them on Linux, and the program carries them on
    // Windows, where the tests see no other face. (On Linux it may be the
    // stand-in for one.)
    void windowFontIsALayoutFace()
    {
        // QFontInfo tells which font was matched, not which was requested, so a missing face shows
        // up here under the name of its substitute.
        QString family = QFontInfo(form->font()).family();
        if (const QString standsFor = ui::FaceOfStandIn(family); !standsFor.isEmpty())
            family = standsFor;
        QVERIFY2(family == "Liberation Sans" || family == "DejaVu Sans", qPrintable(family));
    }

    void otherControlsTakeTheWindowFont()
    {
        const QFont windowFont = form->font();
        for (const Control &c : Controls) {
            if (QStringList{"Label20", "Label21", "Label22"}.contains(c.name))
                continue; // the title labels carry their own
            // This holds for the window as it opens. A box can change its font later, once it is
            // given a character that the face lacks.
            QCOMPARE(Child(*form, c.name)->font(), windowFont);
        }
    }

    // Every caption reads whole inside its rectangle with the real font.
    void captionsFit_data()
    {
        QTest::addColumn<QString>("name");
        for (const Control &c : Controls) {
            // QByteArray compares the characters; comparing two plain C strings with == would
            // compare their addresses.
            if (QByteArray(c.kind) == "QLabel" || QByteArray(c.kind) == "QPushButton")
                QTest::newRow(c.name) << QString::fromLatin1(c.name);
        }
    }

    void captionsFit()
    {
        QFETCH(QString, name);
        QWidget *widget = Child(*form, qPrintable(name));
        const QFontMetrics metrics(widget->font());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QString text = label->text();
            // A label is measured as a single line, so its full advance must fit the width.
            QVERIFY2(metrics.horizontalAdvance(text) <= label->width(),
                     qPrintable(QStringLiteral("%1 wide in %2")
                                    .arg(metrics.horizontalAdvance(text))
                                    .arg(label->width())));
            const int lineTop =
                label->alignment() & Qt::AlignVCenter ? (label->height() - metrics.height()) / 2 : 0;
            // The tight rectangle is measured from the baseline, with negative values above it.
            // Adding the line's top and the ascent turns it into the label's own coordinates, so
            // the check is on the drawn ink and not on the font's full line height.
            const QRect ink = metrics.tightBoundingRect(text).translated(0, lineTop + metrics.ascent());
            QVERIFY2(ink.top() >= 0 && ink.bottom() < label->height(),
                     qPrintable(QStringLiteral("ink from %1 to %2 in %3")
                                    .arg(ink.top())
                                    .arg(ink.bottom())
                                    .arg(label->height())));
        } else {
            auto *button = qobject_cast<QPushButton *>(widget);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // The style decides how much of a button its frame and margins take, so the room for
            // the text is asked of it.
            const QRect contents =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // Wrapping breaks only between words here, so a single word wider than the contents
            // could not be made to fit.
            for (const QString &word : button->text().split(' '))
                QVERIFY2(metrics.horizontalAdvance(word) <= contents.width(), qPrintable(word));
            // Lays the caption out within the contents rectangle, wrapping where needed. The
            // result may be taller than that rectangle, and is therefore held against the whole
            // button below.
            const QRect laidOut =
                metrics.boundingRect(contents, Qt::AlignCenter | Qt::TextWordWrap, button->text());
            QVERIFY2(button->rect().contains(laidOut), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                                      .arg(laidOut.width())
                                                                      .arg(laidOut.height())
                                                                      .arg(button->width())
                                                                      .arg(button->height())));
            // Each caption stands on one line: none is drawn to wrap.
            QVERIFY2(laidOut.height() < 2 * metrics.lineSpacing(),
                     qPrintable(QStringLiteral("%1 lines").arg(laidOut.height() / metrics.lineSpacing())));
        }
    }

    void textBoxOneStartsWithTheFocus()
    {
        QCOMPARE(test_support::FocusedControlName(), QString::fromLatin1(NameBox));
    }

    void tabWalksTheFocusableControlsInOrder()
    {
        // The start is recorded too, so 32 presses give 33 names, the last of which must be the
        // first again.
        QStringList visited{test_support::FocusedControlName()};
        for (std::size_t i = 0; i < std::size(TabWalk); ++i) {
            // Each press goes to whichever control has the focus by then, so the walk follows the
            // window's real order.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << test_support::FocusedControlName();
        }
        QStringList expected;
        for (const char *name : TabWalk)
            expected << name;
        expected << NameBox; // and round again
        QCOMPARE(visited, expected);
    }

    void shiftTabWalksBack()
    {
        // The start is left out here: the first step back wraps from Text1 to Text22, and the 32nd
        // returns to Text1, which gives the table read backwards.
        QStringList visited;
        for (std::size_t i = 0; i < std::size(TabWalk); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            visited << test_support::FocusedControlName();
        }
        QStringList expected;
        for (auto it = std::rbegin(TabWalk); it != std::rend(TabWalk); ++it)
            expected << *it;
        QCOMPARE(visited, expected);
    }

    void labelsNeverTakeFocus()
    {
        for (QLabel *label : form->findChildren<QLabel *>())
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    // The lines are the client area's own drawing: render it without its
    // controls and compare with the table.
    void lines()
    {
        QWidget *client = test_support::ClientOf(*form);
        // With both the same size, positions in the client area can be compared directly with
        // those in the table.
        QCOMPARE(client->size(), form->size());
        QImage surface(client->size(), QImage::Format_ARGB32);
        // Pixels left undrawn stay fully transparent. They cannot be mistaken for ink, which rgb()
        // always gives as opaque, even where the ink is black.
        surface.fill(Qt::transparent);
        // The flags leave out DrawChildren, so only the client area's own painting reaches the
        // image.
        client->render(&surface, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QRgb ink = form->palette().color(QPalette::WindowText).rgb();

        for (const Line &line : Lines) {
            const QPointF a(line.x1 / 15.0, line.y1 / 15.0);
            const QPointF b(line.x2 / 15.0, line.y2 / 15.0);
            // About one sample for each pixel of length: the 248 pixels of the first line give 248
            // steps. The minimum of one keeps the division below valid for a line shorter than a
            // pixel.
            const int steps = std::max(1, int(std::hypot(b.x() - a.x(), b.y() - a.y())));
            for (int i = 0; i <= steps; ++i) {
                const QPointF p = a + (b - a) * (double(i) / steps);
                // Coordinates are cut down to the pixel they fall in and held inside the image,
                // since a point on the right or bottom edge could otherwise lie one past the last
                // pixel.
                const QPoint pixel(std::min(int(p.x()), surface.width() - 1),
                                   std::min(int(p.y()), surface.height() - 1));
                QVERIFY2(surface.pixel(pixel) == ink,
                         qPrintable(QStringLiteral("no ink at %1,%2 of the line from %3,%4 to %5,%6")
                                        .arg(pixel.x())
                                        .arg(pixel.y())
                                        .arg(line.x1)
                                        .arg(line.y1)
                                        .arg(line.x2)
                                        .arg(line.y2)));
            }
        }
        // And nothing is drawn that is not on one of them.
        for (int y = 0; y < surface.height(); ++y) {
            // The first pass shows that no line is missing or broken; this one visits each inked
            // pixel to show that there is nothing besides them.
            for (int x = 0; x < surface.width(); ++x) {
                if (surface.pixel(x, y) != ink)
                    continue;
                // Pixel 3,4 covers the square from 3,4 to 4,5, so its middle is the fair point to
                // measure from.
                const QPointF centre(x + 0.5, y + 0.5);
                // A line reaches half its width to each side, and one more pixel is allowed for
                // rounding and for the shape of its ends. A two-pixel line thus accepts ink up to
                // 2.0 away, a one-pixel line up to 1.5.
                const bool onALine = std::any_of(std::begin(Lines), std::end(Lines), [&](const Line &line) {
                    return DistanceToSegment(centre, {line.x1 / 15.0, line.y1 / 15.0},
                                             {line.x2 / 15.0, line.y2 / 15.0}) <= line.width / 2.0 + 1.0;
                });
                QVERIFY2(onALine, qPrintable(QStringLiteral("stray ink at %1,%2").arg(x).arg(y)));
            }
        }
    }
};

REGISTER_UI_TEST(MainWindowLayoutTest);

#include "main_window_layout_test.moc"

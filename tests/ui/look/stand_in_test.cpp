// The faces of the windows' fixed texts: every text is in the face its
// control draws it in, and a stand-in draws exactly what the whole face it
// was cut from draws, glyph for glyph and pixel for pixel, at each scale.
#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "design/control_table.hpp"
#include "look/fonts.hpp"
#include "look/stand_ins.hpp"
#include "test_support.hpp"
#include "windows/about_window.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

namespace {

// Each control's fixed text: a label's or button's caption, a list's
// entries, a box's initial text.
QList<std::pair<QWidget *, QString>> FixedTexts(QWidget &window)
{
    QList<std::pair<QWidget *, QString>> texts;
    // The search goes through the whole tree, not only direct children, so controls nested in
    // others are found too. The order of the casts settles which text a control gives; one that
    // matches none of them gives nothing.
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(control))
            texts.append({control, label->text()});
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            texts.append({control, button->text()});
        else if (auto *list = qobject_cast<QComboBox *>(control)) {
            for (int i = 0; i < list->count(); ++i)
                texts.append({control, list->itemText(i)});
        } else if (auto *box = qobject_cast<QLineEdit *>(control))
            texts.append({control, box->text()});
    }
    return texts;
}

QImage Drawn(const QFont &font, const QString &text, qreal scale)
{
    const QFontMetrics metrics(font);
    // The margins are 4 units left and right and 2 above and below, matching the drawing point
    // further down. The scale multiplies the whole size: a text 100 wide and 16 high at 1.5 gives
    // 108 by 20 times 1.5, or 162 by 30 pixels.
    QImage image(QSize(metrics.horizontalAdvance(text) + 8, metrics.height() + 4) * scale,
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens on the image, so the coordinates below stay the same at each
    // scale while the glyphs are drawn at the finer resolution.
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels; without the fill, two equal drawings could compare
    // unequal.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 2 + metrics.ascent()), text);
    return image;
}

} // namespace

class StandInTest : public QObject {
    Q_OBJECT

private slots:
    void fixedTextsAreInTheirFaces()
    {
        ui::MainWindow main;
        ui::AboutWindow about;
        for (QWidget *window : {static_cast<QWidget *>(&main), static_cast<QWidget *>(&about)}) {
            for (const auto &[control, text] : FixedTexts(*window)) {
                const QFontMetrics metrics(control->font());
                // Taken as whole code points, so a character beyond U+FFFF is looked up once
                // rather than as two surrogates. Control characters such as a line break are let
                // through, as they need no glyph.
                for (const char32_t c : text.toUcs4()) {
                    QVERIFY2(QChar::category(c) == QChar::Other_Control || metrics.inFontUcs4(c),
                             qPrintable(QStringLiteral("%1: U+%2 of \"%3\" is not in %4")
                                            .arg(control->objectName())
                                            .arg(uint(c), 4, 16, QChar(u'0'))
                                            .arg(text, QFontInfo(control->font()).family())));
                }
            }
        }
    }

    // As a contact address chosen at build time may be.
    void aFixedTextBeyondTheStandInTakesTheWholeFace()
    {
        QWidget window;
        window.setFont(ui::DefaultWindowFont());
        auto *plain = new QLabel(QStringLiteral("dovrik@example.com"), &window);
        auto *beyond = new QLabel(QStringLiteral("d\u00F6vrik@example.com"), &window);
        auto *button = new QPushButton(QStringLiteral("\u00C0 propos"), &window);
        const QFont before = plain->font();
        if (ui::FaceOfStandIn(before.families().value(0)).isEmpty())
            QSKIP("the window's face is drawn from its whole face here");
        ui::UseFallbackFacesWhereNeeded(&window);
        // ASCII text leaves this label's font untouched, though it shares the window with two
        // controls whose font must change: the choice is made for each control by itself.
        QCOMPARE(plain->font(), before);
        for (QWidget *control : {static_cast<QWidget *>(beyond), static_cast<QWidget *>(button)}) {
            QCOMPARE(control->font(), ui::WithoutStandIns(before));
            QVERIFY(QFontMetrics(control->font()).inFontUcs4(U'\u00F6'));
        }
    }

    // A list's entry beyond the stand-in, whether the list holds it when
    // the faces are settled or it is added after, as the main window's
    // lists are filled while it loads; a list of ASCII entries keeps the
    // stand-in.
    void aListEntryBeyondTheStandInTakesTheWholeFace_data()
    {
        QTest::addColumn<bool>("entriesFirst");
        QTest::newRow("entries in place first") << true;
        QTest::newRow("entries added after") << false;
    }

    void aListEntryBeyondTheStandInTakesTheWholeFace()
    {
        QFETCH(bool, entriesFirst);
        QWidget window;
        window.setFont(ui::DefaultWindowFont());
        using namespace std::string_view_literals;
        const ui::ControlRow rows[] = {
            {SelectCodeList, ui::Kind::List, 1440, 120, 2055, 315, u""sv},
            {SelectVariableList, ui::Kind::List, 1440, 480, 2055, 315, u""sv},
        };
        const auto controls = ui::BuildControls(&window, rows);
        auto *beyond = qobject_cast<QComboBox *>(controls.value(QString::fromLatin1(SelectVariableList)));
        auto *ascii = qobject_cast<QComboBox *>(controls.value(QString::fromLatin1(SelectCodeList)));
        const QFont before = beyond->font();
        if (ui::FaceOfStandIn(QFontInfo(before).family()).isEmpty())
            QSKIP("the window's face is drawn from its whole face here");
        // Run before or after the faces are settled, as the row says. In the second case both
        // lists are still empty when UseFallbackFacesWhereNeeded looks at them, so the later
        // entries must bring about the change by themselves.
        const auto fill = [&] {
            beyond->addItems({QStringLiteral("Red"), QStringLiteral("Gr\u00FCn")});
            ascii->addItems({QStringLiteral("Red"), QStringLiteral("Green")});
        };
        if (entriesFirst)
            fill();
        ui::UseFallbackFacesWhereNeeded(&window);
        if (!entriesFirst)
            fill();
        // No event loop runs before these checks, so the change may not be put off to a later
        // event.
        QCOMPARE(beyond->font(), ui::WithoutStandIns(before));
        QVERIFY(QFontMetrics(beyond->font()).inFontUcs4(U'\u00FC'));
        QCOMPARE(ascii->font(), before);
    }

    // The main window's own lists, with an entry added to one.
    void anEntryAddedToTheMainWindowsListTakesTheWholeFace()
    {
        // The test makes no call to settle the faces, so the window must have arranged for it by
        // itself.
        ui::MainWindow main;
        auto *list = main.findChild<QComboBox *>(QString::fromLatin1(SelectVariableList));
        const QFont before = list->font();
        if (ui::FaceOfStandIn(QFontInfo(before).family()).isEmpty())
            QSKIP("the window's face is drawn from its whole face here");
        list->addItem(QStringLiteral("Gr\u00FCn"));
        QCOMPARE(list->font(), ui::WithoutStandIns(before));
        for (int i = 0; i < list->count(); ++i) {
            for (const char32_t c : list->itemText(i).toUcs4())
                QVERIFY2(QFontMetrics(list->font()).inFontUcs4(c), qPrintable(list->itemText(i)));
        }
        QCOMPARE(main.findChild<QComboBox *>(QString::fromLatin1(SelectCodeList))->font(), before);
    }

    void standInsDrawAsTheirFacesDo_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("scale");
        const std::pair<const char *, QFont> fonts[] = {
            {"window face", ui::DefaultWindowFont()},
            {"main window's title", ui::FaceWithFallbacks("Utah Condensed", 18)},
            {"About window's title", ui::FaceWithFallbacks("MS Sans Serif", 18)},
        };
        for (const auto &[name, font] : fonts) {
            for (const qreal scale : {1.0, 1.5, 2.0})
                QTest::addRow("%s at %gx", name, scale) << font << scale;
        }
    }

    void standInsDrawAsTheirFacesDo()
    {
        QFETCH(QFont, font);
        QFETCH(qreal, scale);
        QFont standIn = font;
        standIn.setStyleStrategy(QFont::NoFontMerging);
        const QString family = QFontInfo(standIn).family();
        const QString face = ui::FaceOfStandIn(family);
        if (face.isEmpty())
            QSKIP(qPrintable(family + QStringLiteral(" is drawn from its whole face here")));
        const QFont whole = ui::WithoutStandIns(standIn);
        QCOMPARE(QFontInfo(whole).family(), face);

        // The windows' own texts, and every pair of printable characters
        // both ways round (so every kerning pair a text can hold).
        ui::MainWindow main;
        ui::AboutWindow about;
        QStringList texts;
        for (QWidget *window : {static_cast<QWidget *>(&main), static_cast<QWidget *>(&about)}) {
            for (const auto &[control, text] : FixedTexts(*window))
                texts << text;
        }
        // Space to tilde is 95 characters, so this adds 95 strings of 190 characters. In each, the
        // first character stands both before and after the second: the row for A holds "AVAW", and
        // so both AV and VA.
        for (char16_t first = u' '; first <= u'~'; ++first) {
            QString pairs;
            for (char16_t second = u' '; second <= u'~'; ++second)
                pairs.append(QChar(first)).append(QChar(second));
            texts << pairs;
        }

        // Metrics in fractions, since whole-number ones could round a small difference away.
        const QFontMetricsF standInMetrics(standIn), wholeMetrics(whole);
        QCOMPARE(standInMetrics.ascent(), wholeMetrics.ascent());
        QCOMPARE(standInMetrics.descent(), wholeMetrics.descent());
        QCOMPARE(standInMetrics.leading(), wholeMetrics.leading());
        for (const QString &text : std::as_const(texts)) {
            // The widths are compared apart from the pictures, because Drawn sizes its image from
            // rounded metrics and a fractional difference need not show there.
            QCOMPARE(standInMetrics.horizontalAdvance(text), wholeMetrics.horizontalAdvance(text));
            QVERIFY2(Drawn(standIn, text, scale) == Drawn(whole, text, scale), qPrintable(text));
        }
    }
};

REGISTER_UI_TEST(StandInTest);

#include "stand_in_test.moc"

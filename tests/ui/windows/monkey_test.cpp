// A seeded random walk of user actions over the running windows, checked
// after every action against an oracle of its own: which window shows, how
// many entries the lists hold, and the exact text of every box.
//
//   VELLIX_MONKEY_SEED     the walk's seed (default 1)
//   VELLIX_MONKEY_ACTIONS  how many actions (default 20000)
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <array>
#include <functional>
#include <random>

#include "contract.hpp"
#include "test_support.hpp"
#include "windows/about_window.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

namespace {

// The boxes and list fields the oracle follows.
const char *const Fields[] = {
    NameBox,         LocationBox,   HobbiesBox,         ComputersBox,      OccupationBox,
    QuoteBox,        CodeBox,       WebAddressBox,      WebCaptionBox,     WebLinkCodeBox,
    ImScreenNameBox, ImLinkCodeBox, EmailScreenNameBox, EmailLinkCodeBox,  BarHeightBox,
    BarWidthBox,     BarCodeBox,    NewLineBox,         HeartBox,          SkullAndBonesBox,
    LitBombBox,      SmileyFaceBox, SelectCodeList,     SelectVariableList};

// What each button does to the oracle's texts, from the tests' own model
// of the snippet rules (contract.hpp), which calls none of the program's
// code.
using Texts = QHash<QString, QString>;
// Pairs a button's role name with the change a press makes to the expected texts. The change reads
// its inputs from those texts too, never from the window.
struct ButtonModel {
    const char *button;
    std::function<void(Texts &)> apply;
};

// Passes the length along with the pointer, because a pasted text can hold NUL units that would
// otherwise end it early.
contract::Text U16(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

QString Q(const contract::Text &text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// A press draws an index into this table, so adding or reordering entries changes the walk that a
// given seed produces.
const ButtonModel Buttons[] = {
    {GenerateCodeButton,
     [](Texts &t) {
         // Where the model yields no code for the two lists' texts, the code box is expected to
         // keep what it held.
         if (const auto code = contract::Code(U16(t[SelectCodeList]), U16(t[SelectVariableList])))
             t[CodeBox] = Q(*code);
     }},
    {ClearCodeButton, [](Texts &t) { t[CodeBox].clear(); }},
    {MakeWebLinkButton,
     [](Texts &t) {
         t[WebLinkCodeBox] = Q(contract::WebLink(U16(t[WebAddressBox]), U16(t[WebCaptionBox])));
     }},
    {ClearWebLinkCodeButton, [](Texts &t) { t[WebLinkCodeBox].clear(); }},
    {MakeImLinkButton, [](Texts &t) { t[ImLinkCodeBox] = Q(contract::ImLink(U16(t[ImScreenNameBox]))); }},
    {MakeEmailLinkButton,
     [](Texts &t) { t[EmailLinkCodeBox] = Q(contract::EmailLink(U16(t[EmailScreenNameBox]))); }},
    {MakeBarButton,
     [](Texts &t) { t[BarCodeBox] = Q(contract::Bar(U16(t[BarHeightBox]), U16(t[BarWidthBox]))); }},
};

// Characters a keyboard can type: ASCII, right-to-left letters, marks,
// format characters, wide characters and characters beyond the BMP.
const char32_t Typeable[] = {U'a',          U'Z',          U'0',         U' ',      U'<',      U'>',
                             U'"',          U'\'',         U'&',         U'=',      U'#',      U'/',
                             U'~',          U'!',          U'\u05D0',    U'\u05E9', U'\u0627', U'\u0644',
                             U'\u0301',     U'\u200D',     U'\u200F',    U'\u202E', U'\u4E2D', U'\u00E9',
                             U'\U0001F600', U'\U0001D400', U'\U00010348'};

// Code units only a paste can bring in: controls, unpaired surrogates, a
// byte order mark, line breaks.
const char16_t Pasteable[] = {u'\0',     u'\x7F',   u'\n',     u'\r', u'\t', u'\xD800', u'\xDBFF', u'\xDC00',
                              u'\xDFFF', u'\xFEFF', u'\x202E', u'<',  u'>',  u'"',      u'x',      u'\x05D0'};

// How often a walk says how far it has come.
constexpr int ProgressEvery = 10000;

} // namespace

// Holds both sides of the comparison: the running window, and the texts and visibility expected of
// it. act() changes the two together, and disagreement() then compares them without changing
// either.
class MonkeyTest : public QObject {
    Q_OBJECT

    std::mt19937_64 random;
    std::unique_ptr<ui::MainWindow> main;
    // Keyed by the names in Fields. Filled once from the window's starting texts, and after that
    // changed only by act().
    Texts expected;
    // Decides which window act() drives. While it is true the main window is expected to be
    // hidden.
    bool aboutShown = false;
    // One line for each action since the start, so its size is also the number of actions taken.
    QStringList log;

    // Gives 0 to n - 1, each equally likely. n must be at least 1, since n - 1 would wrap round at
    // 0. Every draw advances the one engine, so an added or moved call alters the rest of the
    // walk.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    QWidget *aboutWindow() const { return main->aboutWindow(); }

    // Serves the two lists as well as the boxes, giving the line edit that holds their text.
    QLineEdit *editOf(const QString &field) const { return ui::FieldOf(Child(*main, qPrintable(field))); }

    void focusByClick(const QString &field)
    {
        QLineEdit *edit = editOf(field);
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        // Selects the old text, so that what is typed or pasted next replaces it. Without this the
        // new text would join the old and no longer equal the expected one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    }

    QString typedText()
    {
        QString text;
        // One text in twenty has up to 199 characters, the others 0 to 11. An empty text is
        // possible, and act() handles it apart.
        const std::size_t length = chance(0.05) ? pick(200) : pick(12);
        for (std::size_t i = 0; i < length; ++i) {
            const char32_t c = Typeable[pick(std::size(Typeable))];
            text += QString::fromUcs4(&c, 1);
        }
        return text;
    }

    QString pastedText()
    {
        QString text;
        // One paste in a hundred is 2000 to 31999 units long, the others 0 to 39.
        const std::size_t length = chance(0.01) ? 2000 + pick(30000) : pick(40);
        text.reserve(qsizetype(length));
        for (std::size_t i = 0; i < length; ++i)
            text += QChar(Pasteable[pick(std::size(Pasteable))]);
        return text;
    }

    static QString Describe(const QString &text)
    {
        QString shown;
        for (const QChar c : text.left(24))
            shown += c.unicode() >= 0x20 && c.unicode() < 0x7F
                         ? QString(c)
                         : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
        return QStringLiteral("\"%1\"%2 (%3 units)")
            .arg(shown, text.size() > 24 ? "..." : "")
            .arg(text.size());
    }

    // One action on whichever window shows.
    void act()
    {
        // With About up, the walk picks among its three actions alone and returns, leaving the
        // expected texts as they are.
        if (aboutShown) {
            switch (pick(3)) {
            case 0:
                log << "press Close";
                QTest::mouseClick(Child<QPushButton>(*aboutWindow(), AboutCloseButton), Qt::LeftButton);
                aboutShown = false;
                break;
            case 1:
                log << "close the About frame";
                aboutWindow()->windowHandle()->close();
                aboutShown = false;
                break;
            default:
                log << "Tab on About";
                QTest::keyClick(aboutWindow(), Qt::Key_Tab);
            }
            return;
        }

        // One draw from 0 to 99 sets the shares: typing 30%, pasting 15%, arrow keys in a list
        // 10%, buttons 30%, About 5%, Tab 10%. A draw of 47, for example, moves in a list.
        const std::size_t what = pick(100);
        if (what < 30) {
            const QString field = Fields[pick(std::size(Fields))];
            const QString text = typedText();
            log << QStringLiteral("type %1 into %2").arg(Describe(text), field);
            focusByClick(field);
            // No key events would leave the selected old text standing, so an empty text is
            // entered by deleting it.
            if (text.isEmpty())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            for (int i = 0; i < text.size();) {
                // A character beyond the BMP goes in one key event with both its units. U+1F600 is
                // D83D DE00, so width is 2 and the loop steps over the pair.
                const int width = text.at(i).isHighSurrogate() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                    text.mid(i, width), Qt::NoModifier);
                i += width;
            }
            expected[field] = text;
        } else if (what < 45) {
            const QString field = Fields[pick(std::size(Fields))];
            const QString text = pastedText();
            log << QStringLiteral("paste %1 into %2").arg(Describe(text), field);
            focusByClick(field);
            // Uses the application's clipboard, so a run replaces whatever was copied there
            // before.
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            // A paste of nothing leaves the box as it was.
            if (!text.isEmpty())
                expected[field] = text;
        } else if (what < 55) {
            const QString field = chance(0.5) ? SelectCodeList : SelectVariableList;
            const bool down = chance(0.7);
            log << QStringLiteral("%1 in %2").arg(down ? "Down" : "Up", field);
            auto *list = Child<QComboBox>(*main, qPrintable(field));
            focusByClick(field);
            // Worked out before the key is sent, from the list's index and not its text. Up at
            // index 0 gives -1, and Down at 13 of 14 entries gives 14; both are out of range, so
            // the expected text stays.
            const int next = list->currentIndex() + (down ? 1 : -1);
            QTest::keyClick(QApplication::focusWidget(), down ? Qt::Key_Down : Qt::Key_Up);
            if (next >= 0 && next < list->count())
                expected[field] = list->itemText(next);
        } else if (what < 85) {
            const ButtonModel &button = Buttons[pick(std::size(Buttons))];
            log << QStringLiteral("press %1").arg(button.button);
            QTest::mouseClick(Child<QPushButton>(*main, button.button), Qt::LeftButton);
            button.apply(expected);
        } else if (what < 90) {
            log << "press About";
            test_support::OpenAbout(*main);
            aboutShown = true;
        } else {
            const bool back = chance(0.4);
            log << (back ? "Shift+Tab" : "Tab");
            // Nothing may have the focus, and then no key is sent. Moving the focus must not alter
            // any text.
            if (QWidget *focused = QApplication::focusWidget())
                QTest::keyClick(focused, back ? Qt::Key_Backtab : Qt::Key_Tab,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }

    // Everything the oracle knows, compared with the windows; empty when
    // they agree.
    QString disagreement() const
    {
        const bool mainVisible = main->isVisible();
        const bool aboutVisible = aboutWindow() && aboutWindow()->isVisible();
        // Exactly one window must show: equal values mean both or neither. The second test catches
        // the wrong one showing.
        if (mainVisible == aboutVisible || aboutVisible != aboutShown)
            return QStringLiteral("main window visible %1, About window visible %2")
                .arg(mainVisible)
                .arg(aboutVisible);
        // No action may add or remove an entry, whatever text has been put in the lists' fields.
        if (Child<QComboBox>(*main, SelectCodeList)->count() != 14 ||
            Child<QComboBox>(*main, SelectVariableList)->count() != 17)
            return QStringLiteral("the lists hold %1 and %2 entries")
                .arg(Child<QComboBox>(*main, SelectCodeList)->count())
                .arg(Child<QComboBox>(*main, SelectVariableList)->count());
        // Reads every field after each action, even while the main window is hidden, so a change
        // to a box the action never touched is caught too.
        for (const char *field : Fields) {
            const QString actual = editOf(field)->text();
            if (actual != expected.value(field))
                return QStringLiteral("%1 holds %2, expected %3")
                    .arg(field, Describe(actual), Describe(expected.value(field)));
        }
        return {};
    }

private slots:
    void randomWalk()
    {
        // Text that is not a number reads as seed 0.
        const quint64 seed = qEnvironmentVariableIsSet("VELLIX_MONKEY_SEED")
                                 ? qEnvironmentVariable("VELLIX_MONKEY_SEED").toULongLong()
                                 : 1;
        const int actions = qEnvironmentVariableIsSet("VELLIX_MONKEY_ACTIONS")
                                ? qEnvironmentVariableIntValue("VELLIX_MONKEY_ACTIONS")
                                : 20000;
        qInfo("monkey: seed %llu, %d actions", seed, actions);
        // Must come before the first draw. The standard leaves the distributions' algorithms open,
        // so a seed repeats its walk only with the same standard library.
        random.seed(seed);

        main = std::make_unique<ui::MainWindow>();
        main->show();
        // The actions send keys to the focus widget, which needs an active window.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        // Takes the starting texts from the window itself, so the model needs no defaults of its
        // own.
        for (const char *field : Fields)
            expected[field] = editOf(field)->text();

        QElapsedTimer block;
        block.start();
        for (int i = 0; i < actions; ++i) {
            // i counts the actions already done. The default 20000 reports once, at 10000, as the
            // loop ends before i reaches 20000.
            if (i > 0 && i % ProgressEvery == 0) {
                qInfo("monkey: %d of %d actions, the last %d in %.1f s", i, actions, ProgressEvery,
                      double(block.restart()) / 1000);
            }
            act();
            const QString wrong = disagreement();
            if (!wrong.isEmpty()) {
                // Each prefix before this one agreed, so this is the
                // shortest failing prefix of the walk.
                const QString file = QStringLiteral("monkey-seed-%1.txt").arg(seed);
                // A relative name, so it lands in the working directory, and a later failure with
                // the same seed overwrites it.
                QFile out(file);
                if (out.open(QIODevice::WriteOnly | QIODevice::Text))
                    out.write(log.join('\n').toUtf8());
                qWarning("monkey: seed %llu fails after action %d of its walk; the last actions:", seed,
                         i + 1);
                // A log shorter than 40 lines starts at 0: with 12 lines, 12 - 40 is -28, which
                // max raises to 0.
                for (const QString &line : log.mid(std::max<qsizetype>(0, log.size() - 40)))
                    qWarning("  %s", qPrintable(line));
                qWarning("monkey: the whole failing prefix is in %s", qPrintable(file));
                QFAIL(qPrintable(wrong));
            }
        }
        main.reset();
    }
};

REGISTER_UI_TEST(MonkeyTest, test_support::Watchdog::Off);

#include "monkey_test.moc"

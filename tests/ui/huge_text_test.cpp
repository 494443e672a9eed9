// A box given hundreds of megabytes stays a box: the text pasted with the
// copy keys, a key typed after it, and select all and copy give back every
// code unit, while the box holds little more than the text itself. And a
// paste that the memory cannot hold leaves the box as it was. (How long
// each step takes is measured by ./dev bench, not here.)
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include "long_line_edit.hpp"
#include "test_support.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// A figure of /proc/self/status, in bytes.
qint64 StatusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Starts the peak resident size afresh from the present one.
bool ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

class HugeTextTest : public test_support::MainWindowTest {
    Q_OBJECT

private slots:
    void twoHundredMegabytesComeBackExact_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("Name box") << NameBox;
        QTest::newRow("Select Variable field") << SelectVariableList;
    }

    void twoHundredMegabytesComeBackExact()
    {
        QFETCH(QString, control);
        // 200 MB of one line, mostly plain, with awkward code units in every
        // block: 400 MB as UTF-16.
        constexpr qsizetype Length = 200'000'000;
        QString big(Length, u'x');
        for (qsizetype at = 4000; at + 8 < Length; at += 4096) {
            big[at] = u'<';
            big[at + 1] = QChar(0x05D0);
            big[at + 2] = QChar(0xD83D); // U+1F600
            big[at + 3] = QChar(0xDE00);
            big[at + 4] = QChar(0xFEFF);
            big[at + 5] = QChar(0);
            big[at + 6] = u' ';
        }
        QGuiApplication::clipboard()->setText(big);

        QLineEdit *field = FieldOf(Child(*form, qPrintable(control)));
        field->setFocus();
        const qint64 before = StatusBytes("VmRSS:");
        QVERIFY(before > 0);
        QVERIFY(ResetPeak());

        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text().size(), Length);
        QTest::keyClick(field, Qt::Key_K);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        // The window is drawn with the text in it.
        QVERIFY(!form->grab().isNull());

        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.size(), Length + 1);
        QVERIFY(QStringView(copied).first(Length) == big);
        QCOMPARE(copied.back(), QChar(u'k'));

        // The box's own cost: the text after the key is a second copy beside
        // the pasted one (which this test holds too). The toolkit's own
        // layout and undo would take over twenty times the text.
        const qint64 peak = StatusBytes("VmHWM:");
        const qint64 utf16 = Length * 2;
        qInfo("%s: peak %lld MB above the %lld MB before the paste, for %lld MB of UTF-16",
              qPrintable(control), (peak - before) >> 20, before >> 20, utf16 >> 20);
        QVERIFY2(peak - before <= 2 * utf16, qPrintable(QString::number((peak - before) >> 20)));

        // And the box goes on as a box: the whole text typed over and had
        // back.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, "ok");
        QCOMPARE(field->text(), QStringLiteral("ok"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text().size(), Length + 1);
    }

    // A text just past the toolkit's share is drawn by the box itself: at
    // its start it looks as the toolkit draws it, and the keys, undo and the
    // copy keys work on it as on a short one.
    void aLongTextLooksAndEditsAsTheToolkitsDoes()
    {
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        QString text;
        while (text.size() <= ui::LongLineEdit::DrawsItselfAbove)
            text += QStringLiteral("profile <b>bold</b> words, ");
        auto *field = qobject_cast<ui::LongLineEdit *>(box(NameBox));
        QVERIFY(field);
        field->setFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(field->drawsItself());
        QTest::keyClick(field, Qt::Key_Home);

        // The toolkit's own drawing of the same text in the same place.
        QLineEdit plain(field->parentWidget());
        plain.setGeometry(field->geometry());
        plain.setFont(field->font());
        plain.setMaxLength(field->maxLength());
        plain.setText(text);
        plain.setCursorPosition(0);
        plain.show();
        field->raise();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        const QImage own = field->grab().toImage();
        plain.raise();
        plain.setFocus();
        QTRY_VERIFY(plain.hasFocus());
        const QImage toolkits = plain.grab().toImage();
        plain.hide();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
        QCOMPARE(own, toolkits);

        // (Focus that came back by Tab selected all.)
        QTest::keyClick(field, Qt::Key_Home);
        // Moving, selecting and copying.
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("profile <"));
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier);
        // Back over the comma, a word of its own, as the toolkit goes.
        QCOMPARE(field->cursorPosition(), int(text.size() - 2));

        // Typing, deleting both ways, undo and redo.
        QTest::keyClicks(field, "ab");
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Delete);
        const qsizetype at = text.size() - 2;
        QString edited = text;
        edited.replace(at, 1, QStringLiteral("a"));
        QCOMPARE(field->text(), edited);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field->text(), QString());
        QVERIFY(!field->drawsItself());
        QCOMPARE(QGuiApplication::clipboard()->text(), edited);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), edited);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), text);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field->text().size(), text.size() + 1);

        // A click puts the cursor where it is, in the part in view.
        QTest::keyClick(field, Qt::Key_Home);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
        QVERIFY(field->cursorPosition() > 3);
        QVERIFY(field->cursorPosition() < 200);
    }

    // Long texts of awkward characters are drawn and edited without harm:
    // every key and click leaves the text whole, a code unit at a time.
    void awkwardLongTextsStayWhole_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("right to left")
            << QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 ");
        QTest::newRow("combining marks") << QString(u'a') + QString(300, QChar(0x0301));
        QTest::newRow("surrogate pairs") << QString::fromUtf16(u"\U0001F600\U0001F468\u200D\U0001F469x");
        QTest::newRow("controls and lone surrogates") << QString(QChar(0)) + QChar(0xD800) + QChar(0xFFFF) +
                                                             QChar(0x2028) + QChar(0xFEFF) + u'\t' +
                                                             QChar(0xDC00);
        QTest::newRow("overrides") << QString::fromUtf16(u"\u202Eabc\u202Cdef\u2067xyz\u2069 ");
    }

    void awkwardLongTextsStayWhole()
    {
        QFETCH(QString, unit);
        QString text;
        while (text.size() <= ui::LongLineEdit::DrawsItselfAbove)
            text += unit;
        auto *field = qobject_cast<ui::LongLineEdit *>(box(LocationBox));
        field->setFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(field->drawsItself());
        QCOMPARE(field->text(), text);
        const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right,
                                Qt::Key_End,  Qt::Key_Left,  Qt::Key_Left};
        for (const Qt::Key key : keys) {
            QTest::keyClick(field, key);
            QVERIFY(!field->grab().isNull());
        }
        QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() / 2));
        QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(field->width() / 3, field->height() / 2));
        QVERIFY(!field->grab().isNull());
        QCOMPARE(field->text(), text);

        // Deleting forward and back takes whole characters, never half a pair.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Backspace);
        const QString afterBackspace = field->text();
        QVERIFY(text.startsWith(afterBackspace));
        QVERIFY(text.size() - afterBackspace.size() <= 2);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Delete);
        const QString afterDelete = field->text();
        QVERIFY(afterBackspace.endsWith(afterDelete));
        const bool pairAtStart = afterBackspace.size() > 1 && afterBackspace.at(0).isHighSurrogate() &&
                                 afterBackspace.at(1).isLowSurrogate();
        QVERIFY(!pairAtStart || !afterDelete.front().isLowSurrogate());
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), text);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text() == text);
    }

    // A screen reader reads a long text as it reads a short one, and a
    // short one as the toolkit's own line edit gives it.
    void aScreenReaderReadsTheTextAtAnyLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("short") << 40;
        QTest::newRow("long") << int(ui::LongLineEdit::DrawsItselfAbove + 100);
    }

    void aScreenReaderReadsTheTextAtAnyLength()
    {
        QFETCH(int, length);
        QString text;
        while (text.size() < length)
            text += QStringLiteral("One sentence here. ");
        text.truncate(length);
        auto *field = qobject_cast<ui::LongLineEdit *>(box(NameBox));
        field->setText(text);
        field->setCursorPosition(21);
        QLineEdit plain(field->parentWidget());
        plain.setMaxLength(field->maxLength());
        plain.setText(text);
        plain.setCursorPosition(21);

        QAccessibleInterface *own = QAccessible::queryAccessibleInterface(field);
        QAccessibleInterface *toolkits = QAccessible::queryAccessibleInterface(&plain);
        QVERIFY(own && own->textInterface() && own->editableTextInterface());
        QCOMPARE(own->role(), toolkits->role());
        QCOMPARE(own->text(QAccessible::Value), text);
        QCOMPARE(own->state().passwordEdit, false);
        QCOMPARE(own->state().editable, toolkits->state().editable);
        QCOMPARE(own->state().selectableText, toolkits->state().selectableText);
        QAccessibleTextInterface *ownText = own->textInterface();
        QCOMPARE(ownText->characterCount(), length);
        QCOMPARE(ownText->cursorPosition(), 21);
        QCOMPARE(ownText->text(4, 12), text.mid(4, 8));
        for (const auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
            for (const int offset : {0, 5, 21, -2}) {
                int ownStart = 0, ownEnd = 0, start = 0, end = 0;
                const QString at = ownText->textAtOffset(offset, boundary, &ownStart, &ownEnd);
                const QString expected =
                    toolkits->textInterface()->textAtOffset(offset, boundary, &start, &end);
                QCOMPARE(at, expected);
                QCOMPARE(ownStart, start);
                QCOMPARE(ownEnd, end);
            }
        }
        ownText->setSelection(0, 4, 12);
        int start = 0, end = 0;
        ownText->selection(0, &start, &end);
        QCOMPARE(field->selectedText(), text.mid(4, 8));
        QCOMPARE(start, 4);
        QCOMPARE(end, 12);
    }

    // A paste that the memory cannot hold: the box keeps its text, the
    // program goes on, and a small paste then works.
    void aPasteBeyondTheMemoryLeavesTheBoxAsItWas()
    {
        if (UnderAddressSanitizer)
            QSKIP(
                "AddressSanitizer reserves terabytes of address space, so a limit on it cannot be set here");
        QLineEdit *field = box(NameBox);
        type(field, "abc");
        QLineEdit *other = box(LocationBox);
        type(other, "kept");

        // 64 MB to paste, with room for half as much again.
        const QString big(32 << 20, u'y');
        QGuiApplication::clipboard()->setText(big);
        const qint64 size = StatusBytes("VmSize:");
        QVERIFY(size > 0);
        rlimit original{};
        QCOMPARE(getrlimit(RLIMIT_AS, &original), 0);
        rlimit tight = original;
        tight.rlim_cur = rlim_t(size + (big.size() * 2) / 2);
        QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);

        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        const QString afterBig = field->text();
        QGuiApplication::clipboard()->setText(QStringLiteral("de"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        const QString afterSmall = field->text();
        QCOMPARE(setrlimit(RLIMIT_AS, &original), 0);

        QCOMPARE(afterBig, QStringLiteral("abc"));
        QCOMPARE(afterSmall, QStringLiteral("abcde"));
        QCOMPARE(other->text(), QStringLiteral("kept"));
    }

    // A paste that brings no text, as when the clipboard's owner went away
    // during the transfer, leaves the box and its selection as they were.
    void aPasteOfNothingKeepsTheSelectedText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("length");
        QTest::newRow("short box") << NameBox << 5;
        QTest::newRow("long box") << NameBox << int(ui::LongLineEdit::DrawsItselfAbove) + 5;
        QTest::newRow("list's field") << SelectVariableList << 5;
    }

    void aPasteOfNothingKeepsTheSelectedText()
    {
        QFETCH(QString, field);
        QFETCH(int, length);
        QLineEdit *edit = FieldOf(Child(*form, qPrintable(field)));
        const QString text(length, u'k');
        edit->setText(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(edit->text() == text);
        QCOMPARE(edit->selectedText().size(), text.size());
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(edit->text() == text);
    }

    // A button whose result the memory cannot hold: its box keeps its text
    // and the window goes on; with the memory back the button works.
    void aResultBeyondTheMemoryLeavesTheBoxAsItWas()
    {
        if (UnderAddressSanitizer)
            QSKIP(
                "AddressSanitizer reserves terabytes of address space, so a limit on it cannot be set here");
        QLineEdit *name = box(ImScreenNameBox);
        const QString big(32 << 20, u'y');
        name->setText(big);
        box(ImLinkCodeBox)->setText(QStringLiteral("held"));

        const qint64 size = StatusBytes("VmSize:");
        QVERIFY(size > 0);
        rlimit original{};
        QCOMPARE(getrlimit(RLIMIT_AS, &original), 0);
        rlimit tight = original;
        tight.rlim_cur = rlim_t(size + big.size());
        QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
        press(MakeImLinkButton);
        const QString held = box(ImLinkCodeBox)->text();
        QCOMPARE(setrlimit(RLIMIT_AS, &original), 0);
        QCOMPARE(held, QStringLiteral("held"));

        press(MakeImLinkButton);
        QCOMPARE(box(ImLinkCodeBox)->text().size(), big.size() + 33);
    }
};

REGISTER_UI_TEST(HugeTextTest);

#include "huge_text_test.moc"

// The boxes: the same keys and clicks give what a plain QLineEdit gives, at
// every length a box holds; a text that would make a box longer than it
// holds is refused whole, with a notice a screen reader reads; a text that
// fits comes back exact.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

#include "design/bounded_text_box.hpp"
#include "test_support.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;
using test_support::Spoken;

namespace {

// Taken from the box's class, so the lengths below follow it. The row of 60,000 units is the
// exception: it needs a capacity of at least that.
constexpr int Capacity = ui::BoundedTextBox::Capacity;

// One step of a key script: a key, a typed text (one key event that
// carries it), or a click at a fraction of the box's width.
struct Step {
    // The kind decides which fields Run reads: Key uses key and modifiers, Typed uses text, and
    // the two clicks use at. Whatever else a step carries is ignored.
    enum Kind { Key, Typed, Click, DoubleClick } kind;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = {};
    QString text;
    double at = 0;
};
using Script = QList<Step>;

// The short makers below fill Step by position, so a change in the order of its fields has to be
// made in all four.
Step K(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    return {Step::Key, key, modifiers, {}, 0};
}

Step T(const QString &text)
{
    return {Step::Typed, Qt::Key_unknown, {}, text, 0};
}

Step Click(double at)
{
    return {Step::Click, Qt::Key_unknown, {}, {}, at};
}

Step DoubleClick(double at)
{
    return {Step::DoubleClick, Qt::Key_unknown, {}, {}, at};
}

// Each character typed as a key of its own.
Script Typing(const QString &text)
{
    // This goes by UTF-16 code unit, so a character outside the basic plane would arrive as two
    // halves in two events. Scripts that need one pass it whole to T.
    Script steps;
    for (const QChar c : text)
        steps << T(QString(c));
    return steps;
}

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;

void Run(QLineEdit *edit, const Script &script)
{
    edit->setFocus();
    for (const Step &step : script) {
        // The fraction is cut to a whole pixel at mid-height: in a box 210 wide, 0.12 gives 25.2
        // and so x = 25. Boxes of equal size, font and text are therefore hit at the same
        // character.
        const QPoint point(int(edit->width() * step.at), edit->height() / 2);
        switch (step.kind) {
        case Step::Key:
            QTest::keyClick(edit, step.key, step.modifiers);
            break;
        case Step::Typed:
            // keyClick sends one character at most; sendKeyEvent with an unknown key carries a
            // text of any length, such as a surrogate pair, in a single press.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, step.text, Qt::NoModifier);
            break;
        case Step::Click:
            QTest::mouseClick(edit, Qt::LeftButton, {}, point);
            break;
        case Step::DoubleClick:
            QTest::mouseDClick(edit, Qt::LeftButton, {}, point);
            break;
        }
    }
}

// What a script leaves: the box's text, cursor, selection and histories,
// and the clipboards.
struct Outcome {
    QString text;
    int cursor;
    QString selected;
    bool undo;
    bool redo;
    QString clipboard;
    QString primary;
};

// Copies everything out as values, so a later script may change the clipboards without touching
// this outcome. Where the platform has no PRIMARY selection, that field stays empty for both boxes
// and their comparison says nothing.
Outcome Result(const QLineEdit *edit)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return {edit->text(),
            edit->cursorPosition(),
            edit->selectedText(),
            edit->isUndoAvailable(),
            edit->isRedoAvailable(),
            clipboard->text(),
            clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString()};
}

// The tool tip that shows a notice, or null.
QWidget *Notice()
{
    // Qt shows a tool tip in a top-level label of this object name. A label that has been closed
    // can stay in the list until it is deleted, hence the test for visibility.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return widget;
    return nullptr;
}

// Mixed scripts, marks, emoji and awkward code units.
QString Mixed(qsizetype length)
{
    const QString pattern =
        QString::fromUtf16(u"Profile <b>\u05E9\u05DC\u05D5\u05DD</b> \u0645\u0631\u062D\u0628\u0627 "
                           u"\U0001F600\U0001F468\u200D\U0001F469 e\u0301 \u65E5\u672C\x7F") +
        QChar(0xFEFF) + QChar(0xD800) + QChar(0);
    QString text;
    while (text.size() < length)
        text += pattern;
    // The length counts code units, so the cut can fall inside a surrogate pair or between a
    // letter and its mark. The boxes have to keep such an end too.
    text.truncate(length);
    return text;
}

} // namespace

// Lets addColumn and QFETCH carry a Script in the test's table. It stands outside the unnamed
// namespace because the macro specialises a template of the global one.
Q_DECLARE_METATYPE(Script)

class TextBoxTest : public test_support::MainWindowTest {
    Q_OBJECT

private slots:
    // The same script on the Name box and on a plain QLineEdit of the same
    // place and face ends the same.
    void keysGiveWhatAPlainLineEditGives_data()
    {
        // The rows name no expected result: whatever the plain QLineEdit ends with is the answer.
        // A row needs only the starting text, the clipboard and the script.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<Script>("script");
        const QString words = QStringLiteral("one two three four");
        // Traced: "abc def" loses its "f", the cursor steps back before the "e", and the "x" goes
        // in there, giving "abc dxe" with the cursor at 6.
        QTest::newRow("typing and Backspace")
            << QString() << QString()
            << (Typing("abc def") << K(Qt::Key_Backspace) << K(Qt::Key_Left) << T("x"));
        QTest::newRow("paste then Ctrl+Z") << QString() << QStringLiteral("xyz")
                                           << (Typing("abc") << K(Qt::Key_V, Ctrl) << K(Qt::Key_Z, Ctrl));
        // Where Ctrl+Right goes to the start of the next word, the selection is "two " and the
        // paste makes "one 2three four"; the undos and the redo then work on that edit.
        QTest::newRow("paste over a selection, undo and redo")
            << words << QStringLiteral("2")
            << Script{K(Qt::Key_Home),           K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl | Shift),
                      K(Qt::Key_V, Ctrl),        K(Qt::Key_Z, Ctrl),     K(Qt::Key_Z, Ctrl),
                      K(Qt::Key_Z, Ctrl | Shift)};
        QTest::newRow("Ctrl+digit and Ctrl+punctuation")
            << QStringLiteral("ab") << QString()
            << Script{K(Qt::Key_1, Ctrl), K(Qt::Key_Period, Ctrl), K(Qt::Key_Minus, Ctrl),
                      K(Qt::Key_2, Ctrl)};
        QTest::newRow("right to left text and arrows")
            << QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD") << QString()
            << Script{
                   K(Qt::Key_Home),       K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right, Shift),
                   K(Qt::Key_Left, Ctrl), T("x"),           K(Qt::Key_End),   K(Qt::Key_Left, Ctrl | Shift)};
        QTest::newRow("word moves over symbols and emoji")
            << QString::fromUtf16(u"a+b \U0001F600\u0301 c,d-e (f) g") << QString()
            << Script{K(Qt::Key_Home),        K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl),
                      K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl), K(Qt::Key_Left, Ctrl | Shift),
                      K(Qt::Key_C, Ctrl)};
        QTest::newRow("an emoji, ZWJ and a private-use character typed, then undo")
            << QStringLiteral("ab") << QString()
            << Script{T(QString::fromUtf16(u"\U0001F600")), T(QString(QChar(0x200D))),
                      T(QString(QChar(0xE000))), T(QString(QChar(0x200C))), K(Qt::Key_Z, Ctrl)};
        // Which character lies at 0.12 or 0.08 of the width depends on the font. The comparison
        // holds anyway, as both boxes share font and geometry, but another font may make these
        // rows test something other than their names say.
        QTest::newRow("double click picks a word") << words << QString() << Script{DoubleClick(0.12)};
        QTest::newRow("double click on a space") << words << QString() << Script{DoubleClick(0.08)};
        // Qt takes a press that follows a double click soon enough, near the same point, as a
        // triple click, so no other step may come between the two. The copy puts the selection in
        // the compared clipboard as well.
        QTest::newRow("triple click selects all")
            << words << QString() << Script{DoubleClick(0.12), Click(0.12), K(Qt::Key_C, Ctrl)};
        QTest::newRow("Ctrl+Delete with a selection")
            << words << QString()
            << Script{K(Qt::Key_Home), K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl | Shift),
                      K(Qt::Key_Delete, Ctrl)};
        QTest::newRow("Ctrl+Backspace, Ctrl+K and cut, each undone")
            << words << QString()
            << Script{K(Qt::Key_End),     K(Qt::Key_Backspace, Ctrl), K(Qt::Key_Left, Ctrl),
                      K(Qt::Key_K, Ctrl), K(Qt::Key_Z, Ctrl),         K(Qt::Key_A, Ctrl),
                      K(Qt::Key_X, Ctrl), K(Qt::Key_Z, Ctrl)};
        QTest::newRow("PRIMARY after a keyboard selection")
            << words << QString() << Script{K(Qt::Key_Home), K(Qt::Key_End, Shift)};
        // The 40 units left free are more than the 4 that "new " needs, so this row never meets
        // the refusal.
        QTest::newRow("a long text: typing, word moves, undo")
            << Mixed(Capacity - 40) << QString()
            << (Script{K(Qt::Key_End), K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl)}
                << Typing("new ") << K(Qt::Key_Z, Ctrl) << K(Qt::Key_Home) << K(Qt::Key_Right, Ctrl));
    }

    void keysGiveWhatAPlainLineEditGives()
    {
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(Script, script);
        QLineEdit *own = box(NameBox);
        own->setText(text);
        // setText empties the undo history and leaves the cursor at the end; both boxes are put
        // back to 0 so that they start alike.
        own->setCursorPosition(0);
        // Lies exactly over the Name box, as a child of the same parent, and takes itself out of
        // that parent when the test function ends.
        QLineEdit plain(own->parentWidget());
        plain.setGeometry(own->geometry());
        plain.setFont(own->font());
        plain.setMaxLength(own->maxLength());
        plain.setText(text);
        plain.setCursorPosition(0);
        // A child added to a window that is already shown stays hidden until it is shown itself,
        // and a hidden box would not take the focus.
        plain.show();

        // Both runs start from the same clipboards, since the first script may have copied or
        // selected something. raise() puts the box being driven on top of the other at their
        // shared place.
        const auto run = [&](QLineEdit *edit) {
            edit->raise();
            QGuiApplication::clipboard()->setText(clipboard);
            if (QGuiApplication::clipboard()->supportsSelection())
                QGuiApplication::clipboard()->clear(QClipboard::Selection);
            Run(edit, script);
            return Result(edit);
        };
        const Outcome a = run(own);
        const Outcome b = run(&plain);
        QCOMPARE(a.text, b.text);
        QCOMPARE(a.cursor, b.cursor);
        QCOMPARE(a.selected, b.selected);
        QCOMPARE(a.undo, b.undo);
        QCOMPARE(a.redo, b.redo);
        QCOMPARE(a.clipboard, b.clipboard);
        QCOMPARE(a.primary, b.primary);
    }

    // A text that would make a box longer than it holds is refused whole,
    // whichever way it comes: the box keeps its text, selection and undo,
    // and the notice shows at once, for a screen reader too.
    void aTextBeyondTheBoxIsRefusedWhole_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        for (const char *field : {NameBox, SelectVariableList})
            for (const char *how : {"Ctrl+V", "Shift+Insert", "menu", "drop", "input method", "key"})
                QTest::addRow("%s, %s", field, how) << QString::fromLatin1(field) << QString::fromLatin1(how);
    }

    void aTextBeyondTheBoxIsRefusedWhole()
    {
        QFETCH(QString, field);
        QFETCH(QString, how);
        QWidget *control = Child(*form, qPrintable(field));
        // The keys go to the control, which for a list is the list itself, while the text, cursor
        // and selection are read from its field.
        QLineEdit *edit = FieldOf(control);
        // Full but for three, with "ab" typed last and selected.
        const QString start(Capacity - 5, u'k');
        // Set without undo history, so the "ab" typed below is the only thing that can be undone.
        // The box then holds Capacity - 3 units.
        edit->setText(start);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_End);
        QTest::keyClicks(control, "ab");
        // Selecting backwards leaves the cursor in front of "ab", at Capacity - 5, so a refusal
        // that only kept the text but moved the cursor would show.
        QTest::keyClick(control, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(control, Qt::Key_Left, Qt::ShiftModifier);
        const QString before = edit->text();
        const int cursor = edit->cursorPosition();
        QCOMPARE(edit->selectedText(), QStringLiteral("ab"));

        // Six: one more than the room where it replaces the selection.
        const QString incoming = QStringLiteral("sixsix");
        // Three units are free and the two selected ones would be replaced, which makes 5. The
        // drop below replaces nothing and has only the 3.
        qsizetype room = 5;
        QMimeData data;
        data.setText(incoming);
        QMenu *menu = nullptr;
        if (how == "Ctrl+V") {
            QGuiApplication::clipboard()->setText(incoming);
            QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
        } else if (how == "Shift+Insert") {
            QGuiApplication::clipboard()->setText(incoming);
            QTest::keyClick(control, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == "menu") {
            QGuiApplication::clipboard()->setText(incoming);
            QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                        edit->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(edit, &menuEvent);
            // The menu is open without blocking the test, so it can be found as the active popup
            // and driven from here.
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *paste = nullptr;
            // The text is looked up in Qt's own translations, so the action is found in any
            // language, and only its start is compared because a shortcut may follow it.
            for (QAction *action : menu->actions())
                if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
                    paste = action;
            QVERIFY(paste);
            paste->trigger();
        } else if (how == "drop") {
            // A drop goes in at the point dropped on, beside the selection.
            room = 3;
            const QPoint point(edit->width() / 2, edit->height() / 2);
            QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(edit, &enter);
            QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(edit, &move);
            QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(edit, &drop);
            // The event starts with the proposed copy, so this shows that the box itself answered
            // that nothing was taken, which is what the drag's source gets to see.
            QCOMPARE(drop.dropAction(), Qt::IgnoreAction);
        } else if (how == "input method") {
            QInputMethodEvent commit;
            commit.setCommitString(incoming);
            QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        } else {
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, incoming, Qt::NoModifier);
        }
        // Both texts are taken before the menu closes, so the checks do not depend on the tip
        // outliving it. With no notice they stay empty and fail against the expected text further
        // down.
        QWidget *notice = Notice();
        const QString shown = notice ? QToolTip::text() : QString();
        const QString spoken = notice ? Spoken(notice) : QString();
        if (menu)
            menu->close();

        QVERIFY(edit->text() == before);
        QCOMPARE(edit->selectedText(), QStringLiteral("ab"));
        QCOMPARE(edit->cursorPosition(), cursor);
        // A refusal done by inserting the text and undoing it would end with the same text but
        // leave something to redo.
        QVERIFY(!edit->isRedoAvailable());
        // Text from a key and from an input method both count as typing; the two shortcuts and the
        // menu all count as a paste.
        const ui::Refused what = how == "drop"           ? ui::Refused::Drop
                                 : how == "input method" ? ui::Refused::Typing
                                 : how == "key"          ? ui::Refused::Typing
                                                         : ui::Refused::Paste;
        // The notice is asked for 6 units against a room of 5, or of 3 for the drop. The check
        // after it makes sure that it names the capacity as the locale writes numbers, so two
        // equally wrong texts do not pass.
        const QString expected = ui::RefusalNotice(what, incoming.size(), room, Capacity);
        QVERIFY(expected.contains(QLocale().toString(qlonglong(Capacity))));
        QCOMPARE(shown, expected);
        QCOMPARE(spoken, expected);
        // The undo history is as it was: the typed "ab" goes, then nothing.
        QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(edit->text() == start);
    }

    // A paste that fits, to the last code unit, comes back exact.
    void aPasteThatFitsComesBackExact_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("length");
        QTest::newRow("Name box, 60,000 of mixed scripts") << NameBox << 60'000;
        QTest::newRow("Name box, full") << NameBox << Capacity;
        QTest::newRow("Select Variable field, full") << SelectVariableList << Capacity;
    }

    void aPasteThatFitsComesBackExact()
    {
        QFETCH(QString, field);
        QFETCH(int, length);
        QWidget *control = Child(*form, qPrintable(field));
        QLineEdit *edit = FieldOf(control);
        const QString text = Mixed(length);
        QGuiApplication::clipboard()->setText(text);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(edit->text() == text);
        QVERIFY(!Notice());
        // Emptied so that the comparison at the end can only succeed if Ctrl+C filled it again;
        // the pasted text would otherwise still be there.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text() == text);
    }

    // A paste that brings no text, as when the clipboard's owner went away
    // during the transfer, leaves the box and its selection as they were.
    void aPasteOfNothingKeepsTheSelectedText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("Name box") << NameBox;
        QTest::newRow("Select Variable field") << SelectVariableList;
    }

    void aPasteOfNothingKeepsTheSelectedText()
    {
        QFETCH(QString, field);
        QWidget *control = Child(*form, qPrintable(field));
        QLineEdit *edit = FieldOf(control);
        // This leaves no undo history, which the last check relies on: a paste that removed the
        // selection and put it back would leave a step to undo.
        edit->setText(QStringLiteral("kept"));
        control->setFocus();
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("kept"));
        QCOMPARE(edit->selectedText(), QStringLiteral("kept"));
        QTest::keyClick(control, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit->text(), QStringLiteral("kept"));
        QVERIFY(!edit->isUndoAvailable());
    }

    // Each button's result as long as its box holds comes whole; one code
    // unit more is refused, the box keeps what it held, and the notice
    // shows at the box.
    void aResultAsLongAsTheBoxComesWholeAndOneMoreIsRefused_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kind"); // chosen in Select Code first, if any
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The result is before, the input and after joined. "Link Caption" here and "Website
        // Address" in the next row are what the other box holds from the start, so a change of
        // those texts in the form has to be made here too. The bar rows count on the other box
        // being empty.
        QTest::newRow(WebAddressBox) << WebAddressBox << "" << MakeWebLinkButton << WebLinkCodeBox
                                     << "< a href= "
                                     << " >Link Caption< /a>";
        QTest::newRow(WebCaptionBox) << WebCaptionBox << "" << MakeWebLinkButton << WebLinkCodeBox
                                     << "< a href= Website Address >"
                                     << "< /a>";
        QTest::newRow(ImScreenNameBox)
            << ImScreenNameBox << "" << MakeImLinkButton << ImLinkCodeBox << "< a href= aol://9293:"
            << " >IM Me< /a>";
        QTest::newRow(EmailScreenNameBox)
            << EmailScreenNameBox << "" << MakeEmailLinkButton << EmailLinkCodeBox << "< a href= mailto:"
            << " >E-mail Me< /a>";
        QTest::newRow(BarHeightBox) << BarHeightBox << "" << MakeBarButton << BarCodeBox
                                    << "< img src=\"a\" id=! height="
                                    << " width= datasize=1>";
        QTest::newRow(BarWidthBox) << BarWidthBox << "" << MakeBarButton << BarCodeBox
                                   << "< img src=\"a\" id=! height= width="
                                   << " datasize=1>";
        // These two rows choose a kind that puts the value between fixed texts unchanged, so a
        // text of any length can be the value.
        QTest::newRow(SelectVariableList) << SelectVariableList << "Highlighted Text" << GenerateCodeButton
                                          << CodeBox << "< font . back=#FFFF00>"
                                          << "< font . back=#fffffe>";
        QTest::newRow("Font Face") << SelectVariableList << "Font Face" << GenerateCodeButton << CodeBox
                                   << "< font . face="
                                   << ">";
    }

    void aResultAsLongAsTheBoxComesWholeAndOneMoreIsRefused()
    {
        QFETCH(QString, input);
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(QString, output);
        QFETCH(QString, before);
        QFETCH(QString, after);
        if (!kind.isEmpty())
            choose(SelectCodeList, kind);
        QWidget *control = Child(*form, qPrintable(input));
        QLineEdit *field = FieldOf(control);
        QLineEdit *result = box(qPrintable(output));

        // One more than fits: refused, the box keeps what it held.
        const QString longest = Mixed(Capacity - before.size() - after.size());
        QGuiApplication::clipboard()->setText(longest + u'x');
        control->setFocus();
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(field->text() == longest + u'x');
        // Also clears the undo history, so the check after the button shows that the box was not
        // changed and changed back.
        result->setText(QStringLiteral("held"));
        press(qPrintable(button));
        QCOMPARE(result->text(), QStringLiteral("held"));
        QVERIFY(!result->isUndoAvailable());
        // The room is the full capacity, not what "held" leaves free, because a result replaces
        // the whole content.
        const QString expected = ui::RefusalNotice(ui::Refused::Result, Capacity + 1, Capacity, Capacity);
        QWidget *notice = Notice();
        QVERIFY(notice);
        QCOMPARE(QToolTip::text(), expected);
        QCOMPARE(Spoken(notice), expected);

        // As long as the box: whole, and copied out whole.
        control->setFocus();
        // End drops any selection first; otherwise Backspace could delete the whole text instead
        // of the single "x".
        QTest::keyClick(control, Qt::Key_End);
        QTest::keyClick(control, Qt::Key_Backspace);
        press(qPrintable(button));
        QCOMPARE(result->text().size(), Capacity);
        QVERIFY(result->text() == before + longest + after);
        result->setFocus();
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text() == before + longest + after);
    }
};

REGISTER_UI_TEST(TextBoxTest);

#include "text_box_test.moc"

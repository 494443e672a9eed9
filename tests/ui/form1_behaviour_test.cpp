// The main window at work: the lists, every button, and texts carried
// whole, driven by real typing, clicks and the clipboard.
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "form1.hpp"
#include "snippets/pick_lists.hpp"
#include "test_support.hpp"

using test_support::Child;

// Drives the form through mouse and key events and reads results back from its boxes. The helpers
// find controls by object name: type() and choose() fill the inputs, press() clicks a button,
// box() gives the output to compare. The tests count on the form's starting state, such as the
// prompts in the link boxes and two empty lists, and on the clipboard for long texts.
class Form1BehaviourTest : public test_support::MainWindowTest {
    Q_OBJECT

    QLineEdit *box(const char *name) const { return Child<QLineEdit>(*form, name); }
    QComboBox *list(const char *name) const { return Child<QComboBox>(*form, name); }

    // Goes through a real mouse click, so the button's own event handling and its connection to
    // the form are tested, not just the code behind them.
    void press(const char *button) const
    {
        QTest::mouseClick(Child<QPushButton>(*form, button), Qt::LeftButton);
    }

    // Replaces a box's text by typing, as a user would: select all, type.
    void type(QWidget *control, const QString &text) const
    {
        QWidget *target = control;
        // An editable combo box takes its text in an inner line edit, so the keys are sent there.
        if (auto *combo = qobject_cast<QComboBox *>(control))
            target = combo->lineEdit();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        // Typing over the selection replaces it, but an empty string sends no keys and would leave
        // the old text standing; Delete removes the selection instead.
        if (text.isEmpty())
            QTest::keyClick(target, Qt::Key_Delete);
        else
            QTest::keyClicks(target, text);
    }

    // Opens a list's drop-down with the mouse and clicks the entry.
    void choose(const char *listName, const QString &entry) const
    {
        QComboBox *combo = list(listName);
        // Five pixels in from the right edge is the arrow. A click in the middle would only put
        // the cursor in the editable field.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 5, combo->height() / 2));
        QAbstractItemView *view = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        // An exact match, as the entries include close relatives such as "Font Color" and "Font
        // Size". A missing entry gives row -1, which the next check reports by its text.
        const int row = combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(row >= 0, qPrintable(entry));
        const QModelIndex index = combo->model()->index(row, 0);
        // Scrolling comes before visualRect() is asked for: an entry further down the list would
        // otherwise lie outside the viewport, and the click would miss it.
        view->scrollTo(index);
        // The list ignores a release that comes sooner than a double click
        // after it opened, as a user's hand never does.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QPoint centre = view->visualRect(index).center();
        // Item views take their mouse events on the viewport, and visualRect() is in its
        // coordinates, so both events go there and not to the view.
        QTest::mouseMove(view->viewport(), centre);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        // Retried, since the drop-down may close only after further events have run. The text is
        // compared once it is gone.
        QTRY_VERIFY(!view->window()->isVisible());
        QCOMPARE(combo->currentText(), entry);
    }

    // Read by index, so order and repeated entries show up in the comparison.
    static QStringList Entries(const QComboBox *combo)
    {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries;
    }

    // Turns a table of text views into strings. The cast needs the views' units to be as wide as a
    // QChar; the length is passed along, so no terminator is needed. N is deduced, which lets
    // tables of different sizes share this.
    template <std::size_t N>
    static QStringList Expected(const std::array<snippets::TextView, N> &items)
    {
        QStringList entries;
        for (const auto item : items)
            entries << QString(reinterpret_cast<const QChar *>(item.data()), qsizetype(item.size()));
        return entries;
    }

private slots:
    void listsAreFilledOnceInOrder()
    {
        QCOMPARE(Entries(list("Combo1")), Expected(snippets::SelectCodeItems));
        QCOMPARE(Entries(list("Combo2")), Expected(snippets::SelectVariableItems));
        // The lists are compared with the tables above, so an entry lost from a table would go
        // unnoticed there; the fixed counts catch it.
        QCOMPARE(list("Combo1")->count(), 14);
        QCOMPARE(list("Combo2")->count(), 17);
    }

    void oneRequestFromChoosingToTheCodeBox()
    {
        choose("Combo1", "Font Color");
        choose("Combo2", "Red");
        press("Command1");
        // "Font Color" picks the kind of tag and "Red" becomes #FF0000 in it.
        QCOMPARE(box("Text7")->text(), QStringLiteral("< font . color=#FF0000>"));

        // A header matches no rule: the last code stays.
        choose("Combo1", "---------Background---------");
        press("Command1");
        QCOMPARE(box("Text7")->text(), QStringLiteral("< font . color=#FF0000>"));
    }

    // Nothing is chosen or typed first: with no kind of code to match, the button has to leave the
    // Code box empty.
    void generateWithBothFieldsEmptyRightAfterStart()
    {
        press("Command1");
        QCOMPARE(box("Text7")->text(), QString());
    }

    void typedAndChosenEntriesGiveTheSameCode()
    {
        type(list("Combo1"), "Font Size");
        type(list("Combo2"), "12");
        press("Command1");
        QCOMPARE(box("Text7")->text(), QStringLiteral("< font . ptsize=12>"));

        // Combo2 still holds the typed 12, so only the way of picking the kind changes between the
        // two halves.
        choose("Combo1", "Font Size");
        press("Command1");
        QCOMPARE(box("Text7")->text(), QStringLiteral("< font . ptsize=12>"));
    }

    // Nothing completes, re-cases or replaces what the user types, and Enter
    // adds no entry.
    void typedTextIsKeptExactly_data()
    {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("typed");
        // Completion would turn this into a longer entry such as "Font Color". The rows below do
        // the same for changed case ("red" to "Red") and for a trimmed space ("Red ").
        QTest::newRow("prefix of an entry") << "Combo1"
                                            << "Font";
        QTest::newRow("other case") << "Combo1"
                                    << "font color";
        QTest::newRow("colour in lower case") << "Combo2"
                                              << "red";
        QTest::newRow("prefix of a colour") << "Combo2"
                                            << "Bl";
        QTest::newRow("entry and a space") << "Combo2"
                                           << "Red ";
        QTest::newRow("new text") << "Combo2"
                                  << "Comic Sans";
    }

    void typedTextIsKeptExactly()
    {
        QFETCH(QString, listName);
        QFETCH(QString, typed);
        QComboBox *combo = list(qPrintable(listName));
        // An editable combo box by default adds the typed text to its list on Enter. The copy
        // taken here is compared at the end to show that this did not happen.
        const QStringList before = Entries(combo);
        type(combo, typed);
        QCOMPARE(combo->currentText(), typed);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->currentText(), typed);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Tab); // leaving the field changes nothing either
        QCOMPARE(combo->currentText(), typed);
        QCOMPARE(Entries(combo), before);
    }

    void aColourInOtherCaseLeavesTheCodeBox()
    {
        // A known text tells a box left alone from one that was emptied or rewritten.
        box("Text7")->setText("kept");
        type(list("Combo1"), "Font Color");
        type(list("Combo2"), "white");
        QTest::keyClick(list("Combo2")->lineEdit(), Qt::Key_Return);
        press("Command1");
        QCOMPARE(box("Text7")->text(), QStringLiteral("kept"));
    }

    // Each working button, through typed inputs, into its own box.
    void buttons_data()
    {
        // The inputs and texts columns run in parallel: texts[i] is typed into inputs[i], so both
        // lists in a row need the same length. Empty lists leave the boxes as the form set them
        // up.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");
        // The tags in the caption come out as typed: the form does not escape them.
        QTest::newRow("web link") << "Command3" << QStringList{"Text8", "Text9"}
                                  << QStringList{"http://x.example/", "My <b>page</b>"} << "Text10"
                                  << "< a href= http://x.example/ >My <b>page</b>< /a>";
        // With nothing typed, the prompts themselves, Website Address and Link Caption, go into
        // the link.
        QTest::newRow("web link on its prompts") << "Command3" << QStringList{} << QStringList{} << "Text10"
                                                 << "< a href= Website Address >Link Caption< /a>";
        QTest::newRow("IM link") << "Command5" << QStringList{"Text11"} << QStringList{"Dovrik"} << "Text12"
                                 << "< a href= aol://9293:Dovrik >IM Me< /a>";
        QTest::newRow("IM link on its prompt") << "Command5" << QStringList{} << QStringList{} << "Text12"
                                               << "< a href= aol://9293:Your Screen Name >IM Me< /a>";
        QTest::newRow("e-mail link") << "Command6" << QStringList{"Text13"} << QStringList{"a \"b\""}
                                     << "Text14"
                                     << "< a href= mailto:a \"b\" >E-mail Me< /a>";
        // Unlike an empty inputs list, an empty text clears the box first, so the prompt is gone
        // and nothing follows "mailto:".
        QTest::newRow("e-mail link, empty")
            << "Command6" << QStringList{"Text13"} << QStringList{""} << "Text14"
            << "< a href= mailto: >E-mail Me< /a>";
        QTest::newRow("bar") << "Command7" << QStringList{"Text15", "Text16"} << QStringList{"5", "400"}
                             << "Text17"
                             << "< img src=\"a\" id=! height=5 width=400 datasize=1>";
        QTest::newRow("bar, empty") << "Command7" << QStringList{} << QStringList{} << "Text17"
                                    << "< img src=\"a\" id=! height= width= datasize=1>";
        // The two spaces on either side have to survive, which rules out trimming.
        QTest::newRow("italic") << "Command1" << QStringList{"Combo1", "Combo2"}
                                << QStringList{"Italiced Text", "  slanted  "} << "Text7"
                                << "<h3>  slanted  </h3>";
        // Alignment takes its value from the first list alone; "whatever" does not appear in the
        // result.
        QTest::newRow("alignment") << "Command1" << QStringList{"Combo1", "Combo2"}
                                   << QStringList{"Align Right", "whatever"} << "Text7"
                                   << "< p . align=Right>";
    }

    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, texts);
        QFETCH(QString, output);
        QFETCH(QString, expected);
        for (int i = 0; i < inputs.size(); ++i)
            type(Child(*form, qPrintable(inputs[i])), texts[i]);

        // Every other box is left as it was.
        QHash<QString, QString> before;
        // Taken after the typing, so the inputs are recorded with their new texts. Searching
        // direct children only leaves out the line edits inside the combo boxes. The texts are
        // kept by object name, so the names have to differ.
        for (QLineEdit *edit : form->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            before.insert(edit->objectName(), edit->text());

        press(qPrintable(button));
        QCOMPARE(box(qPrintable(output))->text(), expected);
        press(qPrintable(button)); // twice: replaced, never appended
        QCOMPARE(box(qPrintable(output))->text(), expected);

        for (QLineEdit *edit : form->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
            // The output box is the one box that may change; its text was checked above.
            if (edit->objectName() != output)
                QCOMPARE(edit->text(), before.value(edit->objectName()));
        }
    }

    // Fills two output boxes, then clears them one at a time and checks that the other keeps its
    // text.
    void eachClearCodeEmptiesOnlyItsBox()
    {
        choose("Combo1", "Align Left");
        press("Command1");
        press("Command3");
        const QString link = box("Text10")->text();
        QVERIFY(!link.isEmpty());

        press("Command2");
        QCOMPARE(box("Text7")->text(), QString());
        QCOMPARE(box("Text10")->text(), link);

        // Pressing Command1 again brings the same code back, which also shows that clearing the
        // Code box left the chosen kind in place.
        press("Command1");
        press("Command4");
        QCOMPARE(box("Text10")->text(), QString());
        QCOMPARE(box("Text7")->text(), QStringLiteral("< p . align=Left>"));
    }

    // A text far past the toolkit's default cap, pasted with the copy keys,
    // passes through a button whole, code unit for code unit.
    void aMebibytePastedTextPassesThroughWhole_data()
    {
        // The before and after columns are the fixed text around the pasted input, so the expected
        // output is before + input + after.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("IM link") << "Text11"
                                 << "Command5"
                                 << "Text12"
                                 << "< a href= aol://9293:"
                                 << " >IM Me< /a>";
        QTest::newRow("bar width") << "Text16"
                                   << "Command7"
                                   << "Text17"
                                   << "< img src=\"a\" id=! height= width="
                                   << " datasize=1>";
        QTest::newRow("font face") << "Combo2"
                                   << "Command1"
                                   << "Text7"
                                   << "< font . face="
                                   << ">";
    }

    void aMebibytePastedTextPassesThroughWhole()
    {
        QFETCH(QString, input);
        QFETCH(QString, button);
        QFETCH(QString, output);
        QFETCH(QString, before);
        QFETCH(QString, after);

        QString big;
        const QString pattern = QString::fromUtf16(u"<a \"q\">\u05E9\u05DC\U0001F600\x7F") + QChar(0xFEFF) +
                                QChar(0xD800) + QChar(0);
        // Whole patterns only, so the length goes slightly past the mark: 69905 of them make
        // 1048575, one short of 1048576, and one more makes 1048590.
        while (big.size() < (1 << 20))
            big += pattern;
        // The font face goes in the second list, which needs a kind in the first before the button
        // can use it.
        if (input == "Combo2")
            choose("Combo1", "Font Face");

        QWidget *target = Child(*form, qPrintable(input));
        if (auto *combo = qobject_cast<QComboBox *>(target))
            target = combo->lineEdit();
        auto *field = qobject_cast<QLineEdit *>(target);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QGuiApplication::clipboard()->setText(big);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        // Lengths first, as a cut-off text then fails with two short numbers. The contents are
        // checked with QVERIFY, which does not print a million characters.
        QCOMPARE(field->text().size(), big.size());
        QVERIFY(field->text() == big);

        press(qPrintable(button));
        QVERIFY(box(qPrintable(output))->text() == before + big + after);

        // And it can be copied out again whole.
        QLineEdit *result = box(qPrintable(output));
        result->setFocus();
        // Selecting and copying with the keys tests the way out through the clipboard too, nulls
        // and lone surrogate included.
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text() == before + big + after);
    }

    // Four mebibytes pasted into each input box and list field arrive whole
    // in the output box, and the window goes on working normally.
    void fourMebibytesInEveryInputArriveWhole_data()
    {
        // As in the test above, with kind added for the row whose input is the second list. An
        // empty before and after together mark a row in which no code is expected.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kind"); // chosen in Select Code first, if any
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("Text8") << "Text8"
                               << ""
                               << "Command3"
                               << "Text10"
                               << "< a href= "
                               << " >Link Caption< /a>";
        QTest::newRow("Text9") << "Text9"
                               << ""
                               << "Command3"
                               << "Text10"
                               << "< a href= Website Address >"
                               << "< /a>";
        QTest::newRow("Text11") << "Text11"
                                << ""
                                << "Command5"
                                << "Text12"
                                << "< a href= aol://9293:"
                                << " >IM Me< /a>";
        QTest::newRow("Text13") << "Text13"
                                << ""
                                << "Command6"
                                << "Text14"
                                << "< a href= mailto:"
                                << " >E-mail Me< /a>";
        QTest::newRow("Text15") << "Text15"
                                << ""
                                << "Command7"
                                << "Text17"
                                << "< img src=\"a\" id=! height="
                                << " width= datasize=1>";
        QTest::newRow("Text16") << "Text16"
                                << ""
                                << "Command7"
                                << "Text17"
                                << "< img src=\"a\" id=! height= width="
                                << " datasize=1>";
        // The colour pair is fixed by the kind, so the pasted text stands between two tags and not
        // inside one.
        QTest::newRow("Combo2") << "Combo2"
                                << "Highlighted Text"
                                << "Command1"
                                << "Text7"
                                << "< font . back=#FFFF00>"
                                << "< font . back=#fffffe>";
        // No kind is four mebibytes long: the field keeps it whole and the
        // Code box keeps what it held.
        QTest::newRow("Combo1") << "Combo1"
                                << ""
                                << "Command1"
                                << "Text7"
                                << ""
                                << "";
    }

    void fourMebibytesInEveryInputArriveWhole()
    {
        QFETCH(QString, input);
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(QString, output);
        QFETCH(QString, before);
        QFETCH(QString, after);

        // Mostly plain text, so the toolkit lays it out quickly, with every
        // awkward code unit in each block.
        QString block(4096, u'x');
        // Ten awkward units follow 4096 plain ones, so a block is 4106 long. The loop stops at
        // 1022 blocks, 4196332 code units, the first total not below 4194304.
        block += QString::fromUtf16(u"<>\"\x7F\xFEFF\u05D0\U0001F600") + QChar(0xD800) + QChar(0);
        QString big;
        while (big.size() < (4 << 20))
            big += block;

        if (!kind.isEmpty())
            choose("Combo1", kind);
        QWidget *target = Child(*form, qPrintable(input));
        if (auto *combo = qobject_cast<QComboBox *>(target))
            target = combo->lineEdit();
        auto *field = qobject_cast<QLineEdit *>(target);
        // A click gives the field the focus here; selecting all then makes the paste replace any
        // prompt.
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(big);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(field->text() == big);

        // Set before the press, so that the Combo1 row can tell an untouched box from a cleared
        // one. In the other rows the new code has to replace it.
        box(qPrintable(output))->setText("held");
        press(qPrintable(button));
        // For Combo1 both parts are empty and "held" is expected; for Text11 it is the aol link
        // with the whole paste inside.
        const QString expected =
            before.isEmpty() && after.isEmpty() ? QStringLiteral("held") : before + big + after;
        QCOMPARE(box(qPrintable(output))->text().size(), expected.size());
        QVERIFY(box(qPrintable(output))->text() == expected);

        // And the window works on as before.
        type(field, "ok");
        press(qPrintable(button));
        // The Combo1 row is left out, as it has no output to build from "ok".
        if (!(before.isEmpty() && after.isEmpty()))
            QVERIFY(box(qPrintable(output))->text() == before + "ok" + after);
        press("Command2");
        QCOMPARE(box("Text7")->text(), QString());
        // The counts from the start still hold, so the huge text did not become a list entry.
        QCOMPARE(list("Combo1")->count(), 14);
        QCOMPARE(list("Combo2")->count(), 17);
    }

    // The box comes filled with the single character U+007F, which cannot be seen on screen, so
    // the check goes through the clipboard, the way a user would take it.
    void theNewLineBoxCopiesItsOneCharacter()
    {
        QLineEdit *newLine = box("Text18");
        newLine->setFocus();
        QTest::keyClick(newLine, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(newLine, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(QChar(0x7F)));
    }
};

REGISTER_UI_TEST(Form1BehaviourTest);

#include "form1_behaviour_test.moc"

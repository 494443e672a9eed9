// The main window at work: the lists and every button, driven by real
// typing, clicks and the clipboard.
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "look/stand_ins.hpp"
#include "snippets/pick_lists.hpp"
#include "test_support.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

// Drives the open window as a user would and compares the text left in its boxes with literals
// written in the tests. Names from ui::roles pick the controls, and the base class supplies the
// window as form along with the helpers that type, choose and press. A slot ending in _data fills
// a table, and Qt Test runs the slot of the same name once for each row. Several tests lean on the
// window's opening state, such as its prompts and blank lists, so what they see depends on nothing
// having been typed before them.
class MainWindowBehaviourTest : public test_support::MainWindowTest {
    Q_OBJECT

    static QStringList Entries(const QComboBox *combo)
    {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries;
    }

    template <std::size_t N>
    static QStringList Expected(const std::array<snippets::TextView, N> &items)
    {
        // The views carry their own length, so no terminator is needed. The cast holds only while
        // the items are made of 16-bit units, as QChar is.
        QStringList entries;
        for (const auto item : items)
            entries << QString(reinterpret_cast<const QChar *>(item.data()), qsizetype(item.size()));
        return entries;
    }

private slots:
    void listsAreFilledOnceInOrder()
    {
        // Comparing whole lists catches a wrong order and a second filling alike. As the expected
        // entries come from the same tables the program uses, the literal counts below also pin
        // the size of those tables.
        QCOMPARE(Entries(list(SelectCodeList)), Expected(snippets::SelectCodeItems));
        QCOMPARE(Entries(list(SelectVariableList)), Expected(snippets::SelectVariableItems));
        QCOMPARE(list(SelectCodeList)->count(), 14);
        QCOMPARE(list(SelectVariableList)->count(), 17);
    }

    void oneRequestFromChoosingToTheCodeBox()
    {
        // The first list names the property and the second its value: "Font Color" with "Red"
        // comes out as color=#FF0000. "Red" stays chosen for the header case further down.
        choose(SelectCodeList, "Font Color");
        choose(SelectVariableList, "Red");
        press(GenerateCodeButton);
        QCOMPARE(box(CodeBox)->text(), QStringLiteral("< font . color=#FF0000>"));

        // A header matches no rule: the last code stays.
        choose(SelectCodeList, "---------Background---------");
        press(GenerateCodeButton);
        QCOMPARE(box(CodeBox)->text(), QStringLiteral("< font . color=#FF0000>"));
    }

    void generateWithBothFieldsEmptyRightAfterStart()
    {
        // Both lists open blank, so the request has neither a code nor a variable, and the box
        // must stay empty.
        press(GenerateCodeButton);
        QCOMPARE(box(CodeBox)->text(), QString());
    }

    void typedAndChosenEntriesGiveTheSameCode()
    {
        type(list(SelectCodeList), "Font Size");
        type(list(SelectVariableList), "12");
        press(GenerateCodeButton);
        QCOMPARE(box(CodeBox)->text(), QStringLiteral("< font . ptsize=12>"));

        // Only the code is chosen from the list this time; the variable is still the "12" typed
        // above, so a typed and a chosen entry have to work together.
        choose(SelectCodeList, "Font Size");
        press(GenerateCodeButton);
        QCOMPARE(box(CodeBox)->text(), QStringLiteral("< font . ptsize=12>"));
    }

    // Nothing completes, re-cases or replaces what the user types, and Enter
    // adds no entry.
    void typedTextIsKeptExactly_data()
    {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("typed");
        // Each row tempts one habit of an editable combo box: "Font" invites completion, "font
        // color" a change to the entry's case, "Red " trimming, and "Comic Sans" the adding of a
        // new entry.
        QTest::newRow("prefix of an entry") << SelectCodeList << "Font";
        QTest::newRow("other case") << SelectCodeList << "font color";
        QTest::newRow("colour in lower case") << SelectVariableList << "red";
        QTest::newRow("prefix of a colour") << SelectVariableList << "Bl";
        QTest::newRow("entry and a space") << SelectVariableList << "Red ";
        QTest::newRow("new text") << SelectVariableList << "Comic Sans";
    }

    void typedTextIsKeptExactly()
    {
        QFETCH(QString, listName);
        QFETCH(QString, typed);
        QComboBox *combo = list(qPrintable(listName));
        // Taken before typing, so that the last comparison shows an entry added by any of the
        // steps between.
        const QStringList before = Entries(combo);
        type(combo, typed);
        QCOMPARE(combo->currentText(), typed);
        // The key goes to the inner line edit, which is where a user's typing lands. With Qt's
        // default insert policy, Enter would append the text as a new entry.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->currentText(), typed);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Tab); // leaving the field changes nothing either
        QCOMPARE(combo->currentText(), typed);
        QCOMPARE(Entries(combo), before);
    }

    void aColourInOtherCaseLeavesTheCodeBox()
    {
        // A marker rather than an empty box: it tells "nothing was written" apart from "the box
        // was cleared".
        box(CodeBox)->setText("kept");
        type(list(SelectCodeList), "Font Color");
        type(list(SelectVariableList), "white");
        // Enter gets its chance to swap the text for a listed entry in another case. As it must
        // not, "white" gives no code even though "Font Color" is a known request.
        QTest::keyClick(list(SelectVariableList)->lineEdit(), Qt::Key_Return);
        press(GenerateCodeButton);
        QCOMPARE(box(CodeBox)->text(), QStringLiteral("kept"));
    }

    // Each working button, through typed inputs, into its own box.
    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("inputs");
        // inputs and texts run in parallel: texts[i] is typed into the control named inputs[i], so
        // both lists need the same length. Empty lists leave the controls as the window opened
        // them.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");
        QTest::newRow("web link") << MakeWebLinkButton << QStringList{WebAddressBox, WebCaptionBox}
                                  << QStringList{"http://x.example/", "My <b>page</b>"} << WebLinkCodeBox
                                  << "< a href= http://x.example/ >My <b>page</b>< /a>";
        // With nothing typed, the prompts themselves go into the link, since the button takes
        // whatever text its boxes hold.
        QTest::newRow("web link on its prompts")
            << MakeWebLinkButton << QStringList{} << QStringList{} << WebLinkCodeBox
            << "< a href= Website Address >Link Caption< /a>";
        QTest::newRow("IM link") << MakeImLinkButton << QStringList{ImScreenNameBox} << QStringList{"Dovrik"}
                                 << ImLinkCodeBox << "< a href= aol://9293:Dovrik >IM Me< /a>";
        QTest::newRow("IM link on its prompt")
            << MakeImLinkButton << QStringList{} << QStringList{} << ImLinkCodeBox
            << "< a href= aol://9293:Your Screen Name >IM Me< /a>";
        // Quotes, like the tags in the web link row, pass into the code unescaped.
        QTest::newRow("e-mail link") << MakeEmailLinkButton << QStringList{EmailScreenNameBox}
                                     << QStringList{"a \"b\""} << EmailLinkCodeBox
                                     << "< a href= mailto:a \"b\" >E-mail Me< /a>";
        // The empty string is typed on purpose: it removes the prompt, which would otherwise
        // become the address.
        QTest::newRow("e-mail link, empty")
            << MakeEmailLinkButton << QStringList{EmailScreenNameBox} << QStringList{""} << EmailLinkCodeBox
            << "< a href= mailto: >E-mail Me< /a>";
        QTest::newRow("bar") << MakeBarButton << QStringList{BarHeightBox, BarWidthBox}
                             << QStringList{"5", "400"} << BarCodeBox
                             << "< img src=\"a\" id=! height=5 width=400 datasize=1>";
        QTest::newRow("bar, empty") << MakeBarButton << QStringList{} << QStringList{} << BarCodeBox
                                    << "< img src=\"a\" id=! height= width= datasize=1>";
        // The spaces around the text must survive, so neither the field nor the generator may trim
        // it.
        QTest::newRow("italic") << GenerateCodeButton << QStringList{SelectCodeList, SelectVariableList}
                                << QStringList{"Italiced Text", "  slanted  "} << CodeBox
                                << "<h3>  slanted  </h3>";
        // An alignment code needs no variable, so "whatever" leaves no trace in the result.
        QTest::newRow("alignment") << GenerateCodeButton << QStringList{SelectCodeList, SelectVariableList}
                                   << QStringList{"Align Right", "whatever"} << CodeBox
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
        // The snapshot comes after the typing, so the inputs count as they stood when the button
        // was pressed. Looking at direct children only leaves out the line edits inside the two
        // lists.
        for (QLineEdit *edit :
             test_support::ClientOf(*form)->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            before.insert(edit->objectName(), edit->text());

        press(qPrintable(button));
        QCOMPARE(box(qPrintable(output))->text(), expected);
        press(qPrintable(button)); // twice: replaced, never appended
        QCOMPARE(box(qPrintable(output))->text(), expected);

        for (QLineEdit *edit :
             test_support::ClientOf(*form)->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
            if (edit->objectName() != output)
                QCOMPARE(edit->text(), before.value(edit->objectName()));
        }
    }

    void eachClearCodeEmptiesOnlyItsBox()
    {
        // Nothing is typed for the link, as its prompts are enough to make one. Both boxes then
        // hold code, so clearing one can be seen to spare the other.
        choose(SelectCodeList, "Align Left");
        press(GenerateCodeButton);
        press(MakeWebLinkButton);
        const QString link = box(WebLinkCodeBox)->text();
        // Without this, an empty link would make the later comparison hold for the wrong reason.
        QVERIFY(!link.isEmpty());

        press(ClearCodeButton);
        QCOMPARE(box(CodeBox)->text(), QString());
        QCOMPARE(box(WebLinkCodeBox)->text(), link);

        // "Align Left" is still in its list, so pressing the button again refills the box for the
        // second half.
        press(GenerateCodeButton);
        press(ClearWebLinkCodeButton);
        QCOMPARE(box(WebLinkCodeBox)->text(), QString());
        QCOMPARE(box(CodeBox)->text(), QStringLiteral("< p . align=Left>"));
    }

    void theNewLineBoxCopiesItsOneCharacter()
    {
        QLineEdit *newLine = box(NewLineBox);
        newLine->setFocus();
        // Copying takes only the selection, so the whole text is selected first. The control
        // character must reach the clipboard unchanged, not dropped or turned into a visible
        // symbol.
        QTest::keyClick(newLine, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(newLine, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(QChar(0x7F)));
    }

    // The window's face comes alone; a box takes the faces behind it once
    // it holds or composes a character that the face lacks, and then shows
    // it as an installed face draws it.
    void aBoxFallsBackToOtherFacesOnceItNeedsThem_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("composing"); // through an input method
        QTest::newRow("typed into a box") << NameBox << false;
        QTest::newRow("composed in a box") << NameBox << true;
        QTest::newRow("typed into a list's field") << SelectCodeList << false;
    }

    void aBoxFallsBackToOtherFacesOnceItNeedsThem()
    {
        QFETCH(QString, control);
        QFETCH(bool, composing);
        // FieldOf gives the line edit to type into for a plain box and for a list alike.
        QLineEdit *field = FieldOf(Child(*form, control.toLatin1().constData()));
        // A copy from before any typing, which the later checks of family and size compare
        // against.
        const QFont face = field->font();
        QFont withFallbacks = face;
        withFallbacks.setStyleStrategy(QFont::PreferDefault);
        // A character that the face lacks and an installed face has.
        QString missing;
        // The candidates come from different scripts and symbol blocks, so that one is likely to
        // suit whatever fonts are installed. The first that the window's face lacks and a fallback
        // supplies is used.
        for (const char32_t c : {U'\u2680', U'\u2654', U'\u0950', U'\u4E2D', U'\u05D0'}) {
            if (!QFontMetrics(face).inFontUcs4(c) && QFontMetrics(withFallbacks).inFontUcs4(c)) {
                missing = QString::fromUcs4(&c, 1);
                break;
            }
        }
        // Which fonts exist depends on the machine, so a lack of candidates skips the test instead
        // of failing it.
        if (missing.isEmpty())
            QSKIP("no installed face has a character that the window's face lacks");

        // Text in the face, and the control characters no face draws, change
        // nothing.
        QCOMPARE(face.styleStrategy(), QFont::NoFontMerging);
        type(field, QStringLiteral("Plain text, 1-2-3."));
        // No face has a glyph for this character, so a plain "does the face lack it" check would
        // bring in the fallbacks needlessly.
        field->insert(QString(QChar(0x7F)));
        QCOMPARE(field->font().styleStrategy(), QFont::NoFontMerging);
        QCOMPARE(box(NewLineBox)->font().styleStrategy(), QFont::NoFontMerging);

        if (composing) {
            field->setFocus();
            // The character is only pre-edit text here, not yet committed. It is not part of
            // text(), so the box has to watch the composition as well as its contents.
            QInputMethodEvent compose(missing, {});
            QApplication::sendEvent(field, &compose);
        } else {
            // As a keyboard with that character on a key types it.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, missing, Qt::NoModifier);
        }
        // The whole face first, where the box had its stand-in.
        QCOMPARE(field->font().styleStrategy(), QFont::PreferDefault);
        const QString standsFor = ui::FaceOfStandIn(face.family());
        QCOMPARE(field->font().family(), standsFor.isEmpty() ? face.family() : standsFor);
        QCOMPARE(field->font().pixelSize(), face.pixelSize());
        // With merging allowed again, the metrics also count the glyphs of the fallback faces.
        QVERIFY(QFontMetrics(field->font()).inFontUcs4(missing.toUcs4().front()));
        // Only that box.
        QCOMPARE(box(LocationBox)->font().styleStrategy(), QFont::NoFontMerging);
    }

    // The window's font stands in as the application's only while the
    // window is built: menus and pop-ups keep the desktop's, and follow it
    // when the desktop changes it.
    void theApplicationKeepsTheDesktopFont()
    {
        const QFont desktop = QApplication::font();
        // Assigning alone would build the new window while the old one still lived; the reset ends
        // the old one first.
        form.reset();
        form = std::make_unique<ui::MainWindow>();
        QCOMPARE(QApplication::font(), desktop);
        // Shows that the window did take a font of its own, so the check above is not met merely
        // because nothing was changed.
        QVERIFY(form->font() != desktop);

        // A font unlike the desktop's, so that the window's answer to the theme change shows.
        // sendEvent delivers at once, and the result can be checked on the next line.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 30));
        QEvent themeChange(QEvent::ThemeChange);
        QCoreApplication::sendEvent(form.get(), &themeChange);
        QCOMPARE(QApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        // The application's font is shared by the whole process, so it is put back for the tests
        // that follow.
        QApplication::setFont(desktop);
    }
};

REGISTER_UI_TEST(MainWindowBehaviourTest);

#include "main_window_behaviour_test.moc"

// Input methods in the boxes and the lists: a pre-edit is drawn, from its
// first event on, in a face that has its characters, as a plain control
// draws it, and what the input method commits is the field's text exactly.
// The events are sent as the platform's input context sends them: to the
// application's focus object, which for a list is the list itself.
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextCharFormat>

#include "look/fonts.hpp"
#include "look/stand_ins.hpp"
#include "test_support.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

class InputMethodTest : public test_support::MainWindowTest {
    Q_OBJECT

    // An input method's event, to whatever holds the focus: a pre-edit
    // underlined with the cursor at its end, as ibus and fcitx5 send it, or
    // a commit that ends the pre-edit.
    static void sendInputMethodEvent(const QString &preedit, const QString &commit = QString())
    {
        QList<QInputMethodEvent::Attribute> attributes;
        if (!preedit.isEmpty()) {
            QTextCharFormat underlined;
            underlined.setFontUnderline(true);
            attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, int(preedit.size()),
                                                       underlined)
                       << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(preedit.size()), 1);
        }
        QInputMethodEvent event(preedit, attributes);
        event.setCommitString(commit);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
    }

    // Gives a control the focus as the user's Tab or click does.
    static void focus(QWidget *control)
    {
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QGuiApplication::focusObject(), static_cast<QObject *>(control));
    }

    // The field draws every character of a text that a plain control in
    // the window's face draws, in the same face as that control.
    void drawsAsAPlainControl(const QLineEdit *field, const QString &text) const
    {
        QFont plain = ui::WithoutStandIns(form->font());
        plain.setStyleStrategy(QFont::PreferDefault);
        const QFont drawn = field->font();
        QCOMPARE(QFontInfo(drawn).family(), QFontInfo(plain).family());
        QVERIFY(!(drawn.styleStrategy() & QFont::NoFontMerging));
        const QFontMetrics plainly(plain), inField(drawn);
        for (const char32_t c : text.toUcs4()) {
            if (plainly.inFontUcs4(c))
                QVERIFY2(inField.inFontUcs4(c),
                         qPrintable(QStringLiteral("U+%1 of \"%2\" in %3")
                                        .arg(uint(c), 4, 16, QChar(u'0'))
                                        .arg(text, field->parentWidget()->objectName())));
        }
    }

private slots:
    void aPreeditIsDrawnFromItsFirstEvent_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("commit");
        const std::pair<const char *, const char *> controls[] = {
            {"Select Code", SelectCodeList},
            {"Select Variable", SelectVariableList},
            {"Location", LocationBox},
        };
        for (const auto &[name, control] : controls) {
            // Pinyin "nihao", chosen with space.
            QTest::addRow("%s: pinyin", name)
                << control << QStringLiteral("\u4F60\u597D") << QStringLiteral("\u4F60\u597D");
            // ibus's dead acute shows the accent, then commits the letter.
            QTest::addRow("%s: dead key", name)
                << control << QStringLiteral("\u00B4") << QStringLiteral("\u00E9");
        }
        // Anthy's "nihongo": kana while typed, then the kanji.
        QTest::newRow("Select Variable: kana")
            << SelectVariableList << QStringLiteral("\u306B\u307B\u3093\u3054")
            << QStringLiteral("\u65E5\u672C\u8A9E");
        // Qt's own compose commits with no pre-edit.
        QTest::newRow("Select Code: compose")
            << SelectCodeList << QString() << QStringLiteral("\u00DF\u20AC\u00AB");
        // What a paste or a picker gives: a character outside the basic
        // plane and a combining mark stay as they are.
        QTest::newRow("Select Variable: emoji and a mark") << SelectVariableList << QStringLiteral("e\u0301")
                                                           << QStringLiteral("\U0001F600e\u0301\U00020000");
    }

    void aPreeditIsDrawnFromItsFirstEvent()
    {
        QFETCH(QString, control);
        QFETCH(QString, preedit);
        QFETCH(QString, commit);
        QWidget *target = Child(*form, qPrintable(control));
        QLineEdit *field = FieldOf(target);
        const QString family = QFontInfo(field->font()).family();
        if (ui::FaceOfStandIn(family).isEmpty())
            QSKIP(qPrintable(family + QStringLiteral(" is drawn from its whole face here")));
        focus(target);

        if (!preedit.isEmpty()) {
            sendInputMethodEvent(preedit);
            QCOMPARE(field->text(), QString());
            drawsAsAPlainControl(field, preedit);
            if (QTest::currentTestFailed())
                return;
        }
        sendInputMethodEvent(QString(), commit);
        QCOMPARE(field->text(), commit);
        QCOMPARE(field->displayText(), commit);
        drawsAsAPlainControl(field, commit);
    }

    // A text composed in a list is what Generate Code! reads from it.
    void generateCodeReadsTheComposedText()
    {
        type(list(SelectCodeList), QStringLiteral("Bold Text"));
        focus(list(SelectVariableList));
        sendInputMethodEvent(QStringLiteral("\u4F60"));
        sendInputMethodEvent(QStringLiteral("\u4F60\u597D"));
        sendInputMethodEvent(QString(), QStringLiteral("\u4F60\u597D"));
        press(GenerateCodeButton);
        QCOMPARE(box(CodeBox)->text(), QStringLiteral("<h7>\u4F60\u597D</h7>"));
    }

    // A pre-edit that the stand-in draws leaves the field in it.
    void anAsciiPreeditKeepsTheStandIn()
    {
        QLineEdit *field = list(SelectCodeList)->lineEdit();
        const QFont before = field->font();
        focus(list(SelectCodeList));
        sendInputMethodEvent(QStringLiteral("ni"));
        sendInputMethodEvent(QString(), QStringLiteral("ni"));
        QCOMPARE(field->font(), before);
        QCOMPARE(field->text(), QStringLiteral("ni"));
    }
};

REGISTER_UI_TEST(InputMethodTest);

#include "input_method_test.moc"

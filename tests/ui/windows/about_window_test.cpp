// The About window: its contents, and the hand-over between the two
// windows by the About button, the Close button and the frame.
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "test_support.hpp"
#include "windows/about_window.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

namespace {

using Control = test_support::ExpectedControl;

const Control Controls[] = {
    {"Label1", "QLabel", 120, 120, 5055, 495, test_support::ProgramTitle()},
    {"Label2", "QLabel", 120, 720, 5055, 255,
     "This Program was made to enhance peoples AOL profiles. The different"},
    {"Label3", "QLabel", 120, 1080, 5055, 255,
     "generated codes are called HTML (Hyper-Text Mark-up Language) I"},
    {"Label4", "QLabel", 120, 1440, 5055, 255,
     "hope this program helps a lot of people out. If anyone has any comments"},
    {"Label5", "QLabel", 120, 1800, 5175, 255,
     "comments or suggestions about this program feel free to e-mail me at"},
    {"Label6", "QLabel", 120, 2160, 5055, 255, "dovrik@example.com That's all for now. Peace ~ Dovrik"},
    {"Command1", "QPushButton", 1800, 2520, 1575, 375, "Close"},
};

} // namespace

class AboutWindowTest : public test_support::MainWindowTest {
    Q_OBJECT

    static constexpr int StillRunning = 7;

    void pressAbout() { openAbout(); }

    // Runs the program's own event loop until the program ends, or for at
    // most so many milliseconds: then it is ended with StillRunning.
    static int RunProgramFor(int milliseconds)
    {
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, qApp, [] { QCoreApplication::exit(StillRunning); });
        limit.start(milliseconds);
        return QApplication::exec();
    }

    void pressClose()
    {
        QTest::mouseClick(Child<QPushButton>(*form->aboutWindow(), AboutCloseButton), Qt::LeftButton);
    }

    // After every hand-over exactly one of the two windows is visible.
    static int VisibleWindows()
    {
        int visible = 0;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && (window->objectName() == "Form1" || window->objectName() == "Form2"))
                ++visible;
        }
        return visible;
    }

    // Types into every box and list of the main window, so that a hand-over
    // can be seen to keep them.
    QHash<QString, QString> fillMainWindow()
    {
        QHash<QString, QString> texts;
        for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
            QWidget *control = edit->parentWidget()->inherits("QComboBox") ? edit->parentWidget() : edit;
            edit->setFocus();
            QTest::keyClicks(edit, " kept");
            texts.insert(control->objectName(), edit->text());
        }
        return texts;
    }

    void verifyMainWindowKept(const QHash<QString, QString> &texts)
    {
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            QWidget *control = Child(*form, qPrintable(it.key()));
            const QString now = qobject_cast<QComboBox *>(control)
                                    ? qobject_cast<QComboBox *>(control)->currentText()
                                    : qobject_cast<QLineEdit *>(control)->text();
            QCOMPARE(now, it.value());
        }
    }

private slots:
    void createdAtTheFirstPressAndKept()
    {
        QCOMPARE(form->aboutWindow(), nullptr);
        pressAbout();
        ui::AboutWindow *about = form->aboutWindow();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!form->isVisible());
        QCOMPARE(VisibleWindows(), 1);

        pressClose();
        QVERIFY(!about->isVisible());
        QVERIFY(form->isVisible());
        QCOMPARE(VisibleWindows(), 1);

        pressAbout();
        QCOMPARE(form->aboutWindow(), about);
        QVERIFY(about->isVisible());
        QCOMPARE(VisibleWindows(), 1);
    }

    void window()
    {
        pressAbout();
        ui::AboutWindow *about = form->aboutWindow();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->objectName(), QStringLiteral("Form2"));
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->size(), QSize(353, 193));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QVERIFY(about->isWindow());
        QCOMPARE(about->parentWidget(), nullptr);
        QCOMPARE(about->windowModality(), Qt::NonModal);
        // Both windows have one frame style.
        QCOMPARE(about->windowFlags(), form->windowFlags());
    }

    void control_data() { test_support::AddControlRows(Controls); }

    void control()
    {
        QFETCH(QString, kind);
        QFETCH(QRect, twips);
        QFETCH(QString, text);
        pressAbout();
        QWidget *widget = Child(*form->aboutWindow(), QTest::currentDataTag());
        QVERIFY2(widget->inherits(qPrintable(kind)), widget->metaObject()->className());
        QCOMPARE(widget->geometry(), test_support::Pixels(twips));
        const QString shown = qobject_cast<QLabel *>(widget) ? qobject_cast<QLabel *>(widget)->text()
                                                             : qobject_cast<QPushButton *>(widget)->text();
        QCOMPARE(shown, text);
        // Each line of the paragraph reads whole on one line.
        QVERIFY(QFontMetrics(widget->font()).horizontalAdvance(shown) <= widget->width());
    }

    void titleFontAndOnlyTheButtonTakesFocus()
    {
        pressAbout();
        ui::AboutWindow *about = form->aboutWindow();
        auto *title = Child<QLabel>(*about, "Label1");
        QVERIFY2(test_support::AsksForFace(title->font(), QStringLiteral("MS Sans Serif")),
                 qPrintable(title->font().families().join(',')));
        QCOMPARE(title->font().pixelSize(), 24);
        QVERIFY(!title->font().bold() && !title->font().italic());
        QCOMPARE(title->alignment(), Qt::AlignCenter);
        for (const char *name : {"Label2", "Label3", "Label4", "Label5", "Label6"}) {
            QVERIFY(Child<QLabel>(*about, name)->alignment() & Qt::AlignLeft);
            QCOMPARE(Child<QLabel>(*about, name)->font(), about->font());
        }
        QStringList focusable;
        for (QWidget *child : about->findChildren<QWidget *>()) {
            if (child->focusPolicy() != Qt::NoFocus)
                focusable << child->objectName();
        }
        QCOMPARE(focusable, QStringList{AboutCloseButton});
    }

    void mainWindowKeepsEveryTextThroughOpenCloseOpen()
    {
        const auto texts = fillMainWindow();
        pressAbout();
        pressClose();
        verifyMainWindowKept(texts);
        pressAbout();
        pressClose();
        verifyMainWindowKept(texts);
        QCOMPARE(Child<QComboBox>(*form, SelectCodeList)->count(), 14);
        QCOMPARE(Child<QComboBox>(*form, SelectVariableList)->count(), 17);
    }

    void closingTheFrameIsClose()
    {
        const auto texts = fillMainWindow();
        pressAbout();
        ui::AboutWindow *about = form->aboutWindow();
        QVERIFY(QTest::qWaitForWindowExposed(about));

        // What the window system sends when the user closes the frame, in
        // the program's own event loop: the program must run on.
        QTimer::singleShot(0, about, [about] { about->windowHandle()->close(); });
        QCOMPARE(RunProgramFor(300), StillRunning);

        QVERIFY(form->isVisible());
        QVERIFY(!about->isVisible());
        QCOMPARE(VisibleWindows(), 1);
        verifyMainWindowKept(texts);

        // The same window comes back the next time.
        pressAbout();
        QCOMPARE(form->aboutWindow(), about);
        QVERIFY(about->isVisible());
    }

    // Escape is Close, from the key the user presses on the focused button;
    // with a modifier held it is not.
    void escapeIsClose()
    {
        const auto texts = fillMainWindow();
        pressAbout();
        ui::AboutWindow *about = form->aboutWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        auto *close = Child<QPushButton>(*about, AboutCloseButton);
        QTRY_COMPARE(QApplication::focusWidget(), close);

        QTest::keyClick(close, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(about->isVisible());
        QTest::keyClick(close, Qt::Key_Escape);
        QVERIFY(!about->isVisible());
        QVERIFY(form->isVisible());
        QCOMPARE(VisibleWindows(), 1);
        verifyMainWindowKept(texts);

        pressAbout();
        QCOMPARE(form->aboutWindow(), about);
        QVERIFY(about->isVisible());
    }

    void closingTheMainWindowEndsTheProgram()
    {
        pressAbout();
        pressClose();
        QTimer::singleShot(0, form.get(), [this] { form->windowHandle()->close(); });
        QCOMPARE(RunProgramFor(5000), 0);
    }

    // Asked to close every window it has, as Windows' taskkill asks, the
    // program ends, whichever window is shown and whichever is asked first:
    // a request to the hidden About window brings nothing back, and one to
    // the hidden main window can only mean the program is told to end.
    void closingEveryWindowEndsTheProgram_data()
    {
        QTest::addColumn<bool>("aboutShown");
        QTest::addColumn<bool>("aboutFirst");
        QTest::newRow("main window shown, main window first") << false << false;
        QTest::newRow("main window shown, About first") << false << true;
        QTest::newRow("About shown, main window first") << true << false;
        QTest::newRow("About shown, About first") << true << true;
    }

    void closingEveryWindowEndsTheProgram()
    {
        QFETCH(bool, aboutShown);
        QFETCH(bool, aboutFirst);
        pressAbout();
        if (!aboutShown)
            pressClose();
        QWindow *about = form->aboutWindow()->windowHandle();
        QWindow *main = form->windowHandle();
        QTimer::singleShot(0, form.get(), [=] {
            for (QWindow *window : aboutFirst ? QList{about, main} : QList{main, about})
                window->close();
        });
        QCOMPARE(RunProgramFor(5000), 0);
    }
};

REGISTER_UI_TEST(AboutWindowTest);

#include "about_window_test.moc"

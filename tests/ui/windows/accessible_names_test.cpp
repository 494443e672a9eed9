// The names a screen reader speaks and a voice command answers to: every
// label's and button's name holds the words of its caption on screen, in
// order and unbroken, case, punctuation and spacing aside; every Tab stop
// of the main window is spoken with a name of its own, in words alone;
// labels name their boxes; the windows' roles, the results announced, and
// what the New Line box and the presets say they hold.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

#include "build_config.hpp"
#include "test_support.hpp"
#include "windows/about_window.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"
#include "windows/program_title.hpp"

using namespace ui::roles;

using test_support::Child;
using test_support::Spoken;

namespace {

// A text's letters and digits in lower case, and the places in that run
// where a word of the text begins or ends.
struct Letters {
    QString run;
    QSet<qsizetype> edges;
};

Letters LettersOf(const QString &text)
{
    Letters letters;
    bool inWord = false;
    for (const QChar c : text) {
        const bool letter = c.isLetterOrNumber();
        if (letter != inWord)
            letters.edges.insert(letters.run.size());
        if (letter)
            letters.run += c.toLower();
        inWord = letter;
    }
    letters.edges.insert(letters.run.size());
    return letters;
}

// Whether a name holds a caption: the caption's letters stand in the name's
// as one run, from the start of a word of the name to the end of one.
bool HoldsCaption(const QString &name, const QString &caption)
{
    const Letters inName = LettersOf(name);
    const Letters inCaption = LettersOf(caption);
    if (inCaption.run.isEmpty())
        return false;
    for (qsizetype at = inName.run.indexOf(inCaption.run); at >= 0;
         at = inName.run.indexOf(inCaption.run, at + 1)) {
        if (inName.edges.contains(at) && inName.edges.contains(at + inCaption.run.size()))
            return true;
    }
    return false;
}

QString CaptionOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return qobject_cast<const QAbstractButton *>(control)->text();
}

struct NameRow {
    QString window;
    QString control;
    QString caption;
    QString name;
};

// The names of every label and button.
QList<NameRow> NameTable()
{
    QList<NameRow> rows = {
        // window   control     caption on screen   spoken name
        {"Form1", "Label1", "Name:", "Name"},
        {"Form1", "Label2", "Location:", "Location"},
        {"Form1", "Label3", "Hobbies:", "Hobbies"},
        {"Form1", "Label4", "Computers:", "Computers"},
        {"Form1", "Label5", "Occupation:", "Occupation"},
        {"Form1", "Label6", "Quote:", "Quote"},
        {"Form1", "Label7", "Select Code:", "Select Code"},
        {"Form1", "Label8", "Select Variable:", "Select Variable"},
        {"Form1", "Label9", "Code:", "Code"},
        {"Form1", "Command1", "Generate Code!", "Generate Code"},
        {"Form1", "Command2", "Clear Code", "Clear Code"},
        {"Form1", "Label10", "Links:", "Links:"},
        {"Form1", "Command3", "Make Link!", "Make Link for Web"},
        {"Form1", "Label11", "Link Code:", "Web Link Code"},
        {"Form1", "Command4", "Clear Code", "Clear Code for Web Link"},
        {"Form1", "Label12", "IM Link:", "IM Link Screen Name"},
        {"Form1", "Label13", "Link Code:", "IM Link Code"},
        {"Form1", "Command5", "Make Link!", "Make Link for IM"},
        {"Form1", "Label14", "E-Mail Link:", "Email Link Screen Name"},
        {"Form1", "Command6", "Make Link!", "Make Link for Email"},
        {"Form1", "Label15", "Link Code:", "Email Link Code"},
        {"Form1", "Label16", "Bar:", "Bar:"},
        {"Form1", "Label17", "Height:", "Bar Height"},
        {"Form1", "Label18", "Width:", "Bar Width"},
        {"Form1", "Command7", "Make Bar!", "Make Bar"},
        {"Form1", "Label19", "New Line:", "New Line"},
        {"Form1", "Label20", "Dovrik's", "Dovrik's"},
        {"Form1", "Label21", "Profile", "Profile"},
        {"Form1", "Label22", "Vellix", "Vellix"},
        {"Form1", "Command8", "About", "About"},
        {"Form1", "Label23", "Big Red Heart:", "Big Red Heart"},
        {"Form1", "Label24", "Skull And Bones:", "Skull And Bones"},
        {"Form1", "Label25", "Lit Bomb:", "Lit Bomb"},
        {"Form1", "Label26", "Smiley Face:", "Smiley Face"},
        {"Form1", "Label27", "Advanced Section", "Advanced Section"},
        {"Form2", "Command1", "Close", "Close"},
    };
    // The About window's lines are read out as they stand; the first is
    // the program's title and the last starts with the contact address.
    const QString lines[] = {
        ui::ProgramTitle(),
        QStringLiteral("This Program was made to enhance peoples AOL profiles. The different"),
        QStringLiteral("generated codes are called HTML (Hyper-Text Mark-up Language) I"),
        QStringLiteral("hope this program helps a lot of people out. If anyone has any comments"),
        QStringLiteral("comments or suggestions about this program feel free to e-mail me at"),
        QString::fromUtf8(ui::ContactAddress) + QStringLiteral(" That's all for now. Peace ~ Dovrik"),
    };
    for (int i = 0; i < 6; ++i)
        rows.append({"Form2", QStringLiteral("Label%1").arg(i + 1), lines[i], lines[i]});
    return rows;
}

} // namespace

class AccessibleNamesTest : public test_support::MainWindowTest {
    Q_OBJECT

    QWidget *windowNamed(const QString &name)
    {
        if (name == QLatin1String("Form1"))
            return form.get();
        return form->aboutWindow() ? form->aboutWindow() : openAbout();
    }

    // Every label and button of both windows: the table below has a row
    // for each, and only for them.
    QStringList labelsAndButtons()
    {
        QStringList all;
        for (QWidget *window : {windowNamed("Form1"), windowNamed("Form2")}) {
            for (QWidget *control :
                 test_support::ClientOf(*window)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control))
                    all << window->objectName() + u'.' + control->objectName();
            }
        }
        all.sort();
        return all;
    }

private slots:
    // The rule as the criterion reads it, on the cases that tell it apart.
    void theRuleReadsAsTheCriterionDoes_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("holds");
        QTest::newRow("same words") << "Name:"
                                    << "Name" << true;
        QTest::newRow("words before") << "Link Code:"
                                      << "Web Link Code" << true;
        QTest::newRow("words after") << "Make Link!"
                                     << "Make Link for Web" << true;
        QTest::newRow("case and hyphen aside") << "E-Mail Link:"
                                               << "Email Link Screen Name" << true;
        QTest::newRow("apostrophe aside") << "Dovrik's"
                                          << "Dovriks" << true;
        QTest::newRow("a word put between") << "Make Link!"
                                            << "Make Web Link" << false;
        QTest::newRow("a word put between, words after") << "Clear Code"
                                                         << "Clear Web Link Code" << false;
        QTest::newRow("a word left out") << "IM Link:"
                                         << "IM Screen Name" << false;
        QTest::newRow("words out of order") << "Link Code:"
                                            << "Code Link" << false;
        QTest::newRow("inside a longer word") << "Code:"
                                              << "Barcode" << false;
        QTest::newRow("a word cut short") << "Make Bar!"
                                          << "Make Ba" << false;
    }

    void theRuleReadsAsTheCriterionDoes()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QFETCH(bool, holds);
        QCOMPARE(HoldsCaption(name, caption), holds);
    }

    // Each label and button, its caption on screen and the name a screen
    // reader speaks for it.
    void namesHoldTheirCaptions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        for (const NameRow &row : NameTable()) {
            QTest::addRow("%s.%s", qPrintable(row.window), qPrintable(row.control))
                << row.window << row.control << row.caption << row.name;
        }
    }

    void namesHoldTheirCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QWidget *widget = Child(*windowNamed(window), qPrintable(control));
        QCOMPARE(CaptionOf(widget), caption);
        QCOMPARE(Spoken(widget), name);
        QVERIFY2(HoldsCaption(name, caption),
                 qPrintable(QStringLiteral("\"%1\" for \"%2\"").arg(name, caption)));
    }

    void theTableHasEveryLabelAndButton()
    {
        QStringList rows;
        for (const NameRow &row : NameTable())
            rows << row.window + u'.' + row.control;
        rows.sort();
        QCOMPARE(rows, labelsAndButtons());
    }

    // Walking the main window with Tab, as a screen-reader user does, every
    // stop is spoken with a name no other stop has, and after one stop for
    // each control of the window's table but the labels the walk is back at
    // the first.
    void eachTabStopHasANameOfItsOwn()
    {
        QHash<QString, QString> stopOf;
        QStringList order;
        for (int stop = 0; stop < test_support::MainWindowFocusableCount(); ++stop) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            const QString name = Spoken(focused);
            QVERIFY2(!name.isEmpty(), qPrintable(focused->objectName()));
            QVERIFY2(!stopOf.contains(name),
                     qPrintable(QStringLiteral("%1 and %2 are both spoken \"%3\"")
                                    .arg(stopOf.value(name), focused->objectName(), name)));
            stopOf.insert(name, focused->objectName());
            order << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(order.first(), QString::fromLatin1(NameBox));
        QCOMPARE(order.last(), QString::fromLatin1(SmileyFaceBox));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(NameBox));
    }

    // A screen reader spells out brackets, dashes and the like, so the name
    // of every control that takes the focus, in either window, is words
    // alone.
    void namesAreWordsAlone()
    {
        static const QRegularExpression words(QStringLiteral("^[A-Za-z]+( [A-Za-z]+)*$"));
        for (QWidget *window : {windowNamed("Form1"), windowNamed("Form2")}) {
            for (QWidget *control :
                 test_support::ClientOf(*window)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (control->focusPolicy() != Qt::NoFocus)
                    QVERIFY2(words.match(Spoken(control)).hasMatch(), qPrintable(Spoken(control)));
            }
        }
    }

    // A label names its box: the box's spoken name is the label's caption
    // without the colon, qualified where captions repeat, and the two are
    // tied together as buddies. A screen reader speaks the tied label's own
    // name for the box, so the label carries the box's name too, while its
    // caption on screen stays the design's.
    void labelsNameTheirBoxes_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow(NameBox) << "Label1"
                               << "Name";
        QTest::newRow(OccupationBox) << "Label5"
                                     << "Occupation";
        QTest::newRow(SelectCodeList) << "Label7"
                                      << "Select Code";
        QTest::newRow(SelectVariableList) << "Label8"
                                          << "Select Variable";
        QTest::newRow(CodeBox) << "Label9"
                               << "Code";
        QTest::newRow(WebLinkCodeBox) << "Label11"
                                      << "Web Link Code";
        QTest::newRow(ImLinkCodeBox) << "Label13"
                                     << "IM Link Code";
        QTest::newRow(EmailLinkCodeBox) << "Label15"
                                        << "Email Link Code";
        QTest::newRow(BarHeightBox) << "Label17"
                                    << "Bar Height";
        QTest::newRow(NewLineBox) << "Label19"
                                  << "New Line";
        QTest::newRow(SmileyFaceBox) << "Label26"
                                     << "Smiley Face";
    }

    void labelsNameTheirBoxes()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QWidget *box = Child(*form, QTest::currentDataTag());
        auto *tied = Child<QLabel>(*form, qPrintable(label));
        QCOMPARE(Spoken(box), name);
        QCOMPARE(tied->buddy(), box);
        QVERIFY(tied->text().endsWith(':'));

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        bool labelled = false;
        for (const auto &[other, relation] : iface->relations(QAccessible::Label))
            labelled = labelled || other->object() == Child(*form, qPrintable(label));
        QVERIFY(labelled);
    }

    // Labels of no box, or of an area, lend no box their name: the address
    // box is the address box whatever it holds, not the Links heading.
    void untiedBoxesSpeakTheirOwnNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow(WebAddressBox) << "Website Address";
        QTest::newRow(WebCaptionBox) << "Link Caption";
        QTest::newRow(BarCodeBox) << "Bar Code";
    }

    void untiedBoxesSpeakTheirOwnNames()
    {
        QFETCH(QString, name);
        QWidget *box = Child(*form, QTest::currentDataTag());
        type(box, QStringLiteral("http://example.org/"));
        QCOMPARE(Spoken(box), name);
        QVERIFY(QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label).isEmpty());
        for (QLabel *label : form->findChildren<QLabel *>())
            QVERIFY2(label->buddy() != box, qPrintable(label->objectName()));
        QCOMPARE(Spoken(Child(*form, "Label10")), QStringLiteral("Links:"));
    }

    // The main window is a frame and About a dialog, which a screen reader
    // announces with its text; About is still neither modal nor owned.
    void windowsHaveTheirRoles()
    {
        QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
        QCOMPARE(Spoken(form.get()), form->windowTitle());
        QWidget *about = openAbout();
        QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(about);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("About"));
        QCOMPARE(about->windowModality(), Qt::NonModal);
        QVERIFY(!about->parentWidget());
        // Its six lines are in it, for the reader to read out; whatever holds
        // them on the way (the client area and its scroll area) has no name
        // for a reader to speak.
        QStringList lines;
        const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface *child = iface->child(i);
                if (child->role() == QAccessible::StaticText) {
                    lines << child->text(QAccessible::Name);
                } else if (child->childCount() > 0) {
                    QVERIFY2(child->text(QAccessible::Name).isEmpty(),
                             qPrintable(child->text(QAccessible::Name)));
                    walk(child);
                }
            }
        };
        walk(dialog);
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines.last().endsWith(QStringLiteral("That's all for now. Peace ~ Dovrik")));
    }

    // A result is announced, so that a screen-reader user learns of it
    // without going to the box: Qt 6.8 and later have the event for it.
    void resultsAreAnnounced_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("Generate Code!") << GenerateCodeButton << "Code updated";
        QTest::newRow("Clear Code") << ClearCodeButton << "Code emptied";
        QTest::newRow("web Make Link!") << MakeWebLinkButton << "Web Link Code updated";
        QTest::newRow("IM Make Link!") << MakeImLinkButton << "IM Link Code updated";
        QTest::newRow("Make Bar!") << MakeBarButton << "Bar Code updated";
    }

    void resultsAreAnnounced()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QFETCH(QString, button);
        QFETCH(QString, message);
        type(Child(*form, SelectCodeList), QStringLiteral("Align Left"));
        static QStringList heard;
        heard.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (event->type() == QAccessible::Announcement)
                heard << static_cast<QAccessibleAnnouncementEvent *>(event)->message();
        });
        QTest::mouseClick(Child<QPushButton>(*form, qPrintable(button)), Qt::LeftButton);
        QAccessible::installUpdateHandler(nullptr);
        QCOMPARE(heard, QStringList{message});
#else
        QSKIP("Qt before 6.8 has no announcement event");
#endif
    }

    void theNewLineBoxAndPresetsSayWhatTheyHold()
    {
        for (const char *name : {NewLineBox, HeartBox, SkullAndBonesBox, LitBombBox, SmileyFaceBox})
            QVERIFY2(!Spoken(Child(*form, name), QAccessible::Description).isEmpty(), name);
    }
};

REGISTER_UI_TEST(AccessibleNamesTest);

#include "accessible_names_test.moc"

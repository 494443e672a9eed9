// What the desktop sees of the windows: the icon they carry, the names a
// screen reader speaks, and how they scale on a high-density screen.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <functional>

#include "form1.hpp"
#include "form2.hpp"
#include "test_support.hpp"

using test_support::Child;

class DesktopTest : public test_support::MainWindowTest {
    Q_OBJECT

    static QList<QWidget *> Focusable(const QWidget &window)
    {
        QList<QWidget *> focusable;
        for (QWidget *child :
             test_support::ClientOf(window)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->focusPolicy() != Qt::NoFocus)
                focusable << child;
        }
        return focusable;
    }

    static QString Spoken(QWidget *widget, QAccessible::Text text = QAccessible::Name)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        return iface ? iface->text(text) : QString();
    }

private slots:
    void bothWindowsCarryTheIcon()
    {
        QTest::mouseClick(Child<QPushButton>(*form, "Command8"), Qt::LeftButton);
        for (QWidget *window :
             {static_cast<QWidget *>(form.get()), static_cast<QWidget *>(form->aboutWindow())}) {
            const QIcon icon = window->windowIcon();
            QVERIFY(!icon.isNull());
            for (int size : {16, 48}) {
                const QPixmap pixmap = icon.pixmap(size, size);
                QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(size, size));
                const QImage image = pixmap.toImage();
                // Drawn, not blank: the tile's colour fills its middle.
                QVERIFY(qAlpha(image.pixel(image.width() / 2, image.height() / 4)) > 0);
            }
        }
    }

#ifndef Q_OS_WIN
    // The sizes drawn at build time are the SVG engine's own drawing, pixel
    // for pixel, and every other size, scale and mode is the SVG's too.
    void theIconIsTheSvgsDrawing()
    {
        const QIcon carried = form->windowIcon();
        const QIcon svg(QStringLiteral(":/icons/app-icon.svg"));
        QVERIFY(!svg.isNull());
        QCOMPARE(carried.availableSizes(), svg.availableSizes());
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            for (const qreal scale : {1.0, 1.5, 2.0}) {
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                    const QImage ours = carried.pixmap(QSize(size, size), scale, mode).toImage();
                    const QImage theirs = svg.pixmap(QSize(size, size), scale, mode).toImage();
                    QVERIFY2(
                        ours == theirs,
                        qPrintable(QStringLiteral("%1 px at %2, mode %3").arg(size).arg(scale).arg(mode)));
                }
            }
        }
        // Drawn by a painter, as the program's own title bar draws it.
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            QImage ours(QSize(32, 32) * scale, QImage::Format_ARGB32_Premultiplied);
            ours.setDevicePixelRatio(scale);
            ours.fill(Qt::transparent);
            QImage theirs = ours;
            {
                QPainter painter(&ours);
                carried.paint(&painter, QRect(5, 5, 16, 16));
            }
            {
                QPainter painter(&theirs);
                svg.paint(&painter, QRect(5, 5, 16, 16));
            }
            QVERIFY2(ours == theirs, qPrintable(QString::number(scale)));
        }
    }
#endif

    // The window's font stands in as the application's only while the
    // window is built: menus and pop-ups keep the desktop's, and follow it
    // when the desktop changes it.
    void theApplicationKeepsTheDesktopFont()
    {
        const QFont desktop = QApplication::font();
        form.reset();
        form = std::make_unique<ui::Form1>();
        QCOMPARE(QApplication::font(), desktop);
        QVERIFY(form->font() != desktop);

        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 30));
        QEvent themeChange(QEvent::ThemeChange);
        QCoreApplication::sendEvent(form.get(), &themeChange);
        QCOMPARE(QApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        QApplication::setFont(desktop);
    }

    void everyFocusableControlHasAUniqueSpokenName()
    {
        QTest::mouseClick(Child<QPushButton>(*form, "Command8"), Qt::LeftButton);
        for (QWidget *window :
             {static_cast<QWidget *>(form.get()), static_cast<QWidget *>(form->aboutWindow())}) {
            QSet<QString> names;
            const auto focusable = Focusable(*window);
            QVERIFY(!focusable.isEmpty());
            for (QWidget *control : focusable) {
                const QString name = Spoken(control);
                QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
                QVERIFY2(!names.contains(name), qPrintable(name));
                names.insert(name);
            }
        }
        QCOMPARE(Focusable(*form).size(), test_support::MainWindowFocusableCount());
    }

    // A screen reader spells out brackets, dashes and the like, so every
    // spoken name is words alone; a button's name keeps its caption's words,
    // in their order, qualified where captions repeat.
    void namesAreWordsAlone()
    {
        QTest::mouseClick(Child<QPushButton>(*form, "Command8"), Qt::LeftButton);
        static const QRegularExpression words(QStringLiteral("^[A-Za-z]+( [A-Za-z]+)*$"));
        for (QWidget *window :
             {static_cast<QWidget *>(form.get()), static_cast<QWidget *>(form->aboutWindow())}) {
            for (QWidget *control : Focusable(*window))
                QVERIFY2(words.match(Spoken(control)).hasMatch(), qPrintable(Spoken(control)));
        }
        for (QPushButton *button : form->findChildren<QPushButton *>()) {
            const QString name = Spoken(button);
            qsizetype from = 0;
            for (const QString &word : button->text().remove('!').split(' ')) {
                from = name.indexOf(word, from);
                QVERIFY2(from >= 0, qPrintable(name + " / " + button->text()));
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
        QTest::newRow("Text1") << "Label1"
                               << "Name";
        QTest::newRow("Text5") << "Label5"
                               << "Occupation";
        QTest::newRow("Combo1") << "Label7"
                                << "Select Code";
        QTest::newRow("Combo2") << "Label8"
                                << "Select Variable";
        QTest::newRow("Text7") << "Label9"
                               << "Code";
        QTest::newRow("Text10") << "Label11"
                                << "Web Link Code";
        QTest::newRow("Text12") << "Label13"
                                << "IM Link Code";
        QTest::newRow("Text14") << "Label15"
                                << "Email Link Code";
        QTest::newRow("Text15") << "Label17"
                                << "Bar Height";
        QTest::newRow("Text18") << "Label19"
                                << "New Line";
        QTest::newRow("Text22") << "Label26"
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
        QCOMPARE(Spoken(tied), name);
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
        QTest::newRow("Text8") << "Website Address";
        QTest::newRow("Text9") << "Link Caption";
        QTest::newRow("Text17") << "Bar Code";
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
        QTest::mouseClick(Child<QPushButton>(*form, "Command8"), Qt::LeftButton);
        QWidget *about = form->aboutWindow();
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
        QTest::newRow("Generate Code!") << "Command1"
                                        << "Code updated";
        QTest::newRow("Clear Code") << "Command2"
                                    << "Code emptied";
        QTest::newRow("web Make Link!") << "Command3"
                                        << "Web Link Code updated";
        QTest::newRow("IM Make Link!") << "Command5"
                                       << "IM Link Code updated";
        QTest::newRow("Make Bar!") << "Command7"
                                   << "Bar Code updated";
    }

    void resultsAreAnnounced()
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QFETCH(QString, button);
        QFETCH(QString, message);
        type(Child(*form, "Combo1"), QStringLiteral("Align Left"));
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
        for (const char *name : {"Text18", "Text19", "Text20", "Text21", "Text22"})
            QVERIFY2(!Spoken(Child(*form, name), QAccessible::Description).isEmpty(), name);
    }

    // Under QT_SCALE_FACTOR the window keeps its logical layout and its lines
    // stay solid, whole device pixels.
    void scaledGrabKeepsLayoutAndCrispLines()
    {
        const qreal factor = form->devicePixelRatioF();
        const QImage grab = form->grab().toImage();
        QCOMPARE(grab.size(), QSize(qRound(673 * factor), qRound(443 * factor)));
        QCOMPARE(form->size(), QSize(673, 443));
        QCOMPARE(Child(*form, "Text7")->geometry(), QRect(40, 104, 177, 27));

        // The Links area's bottom border, two pixels wide at y = 136, where
        // no control covers it.
        const QRgb ink = form->palette().color(QPalette::WindowText).rgb();
        const int top = qRound(135 * factor);
        const int bottom = qRound(137 * factor) - 1;
        for (int x = qRound(300 * factor); x < qRound(380 * factor); ++x) {
            for (int y = top; y <= bottom; ++y)
                QVERIFY2(grab.pixel(x, y) == ink, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            QVERIFY(grab.pixel(x, top - 1) != ink);
            QVERIFY(grab.pixel(x, bottom + 1) != ink);
        }
    }
};

REGISTER_UI_TEST(DesktopTest);

#include "desktop_test.moc"

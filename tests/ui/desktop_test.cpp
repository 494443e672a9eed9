// What the desktop sees of the windows: the icon they carry, the names a
// screen reader speaks, and how they scale on a high-density screen.
#include <QAccessible>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include "form1.hpp"
#include "form2.hpp"
#include "test_support.hpp"

using test_support::Child;

class DesktopTest : public test_support::MainWindowTest {
    Q_OBJECT

    static QList<QWidget *> Focusable(const QWidget &window)
    {
        QList<QWidget *> focusable;
        for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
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
        QCOMPARE(Focusable(*form).size(), 32);
    }

    void buttonsSpeakTheirCaptions()
    {
        for (QPushButton *button : form->findChildren<QPushButton *>()) {
            QString caption = button->text();
            QVERIFY2(Spoken(button).startsWith(caption.remove('!')) ||
                         Spoken(button).startsWith(button->text()),
                     qPrintable(Spoken(button)));
        }
    }

    // A label names its box: the box's spoken name is the label's caption
    // without the colon, qualified where captions repeat, and the two are
    // tied together as buddies.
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
                                << "E-Mail Link Code";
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
        QCOMPARE(Spoken(box), name);
        QCOMPARE(Child<QLabel>(*form, qPrintable(label))->buddy(), box);

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        bool labelled = false;
        for (const auto &[other, relation] : iface->relations(QAccessible::Label))
            labelled = labelled || other->object() == Child(*form, qPrintable(label));
        QVERIFY(labelled);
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

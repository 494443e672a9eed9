// The windows under the user's own colour scheme: the title's shades, the
// edges of boxes, lists and buttons, and a scheme changed while they are
// open. The design's look under a light scheme is the layout test's.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

#include <cmath>
#include <memory>

#include "look/scheme.hpp"
#include "test_support.hpp"
#include "windows/about_window.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

namespace {

struct Scheme {
    QColor window, text, base, button, highlight;
};

QPalette PaletteOf(const Scheme &scheme)
{
    QPalette palette(scheme.button, scheme.window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, scheme.text);
    palette.setColor(QPalette::Base, scheme.base);
    palette.setColor(QPalette::AlternateBase, scheme.base);
    palette.setColor(QPalette::Highlight, scheme.highlight);
    QColor placeholder = scheme.text;
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    return palette;
}

// The schemes a user may run: qt6ct's "darker", a high-contrast one (black
// window, white text, yellow highlight) and KDE's Breeze Dark.
const Scheme Darker{QColor(0x22, 0x20, 0x20), QColor(0xff, 0xff, 0xff), QColor(0x3d, 0x3d, 0x3d),
                    QColor(0x42, 0x42, 0x45), QColor(0x12, 0x60, 0x8a)};
const Scheme HighContrast{Qt::black, Qt::white, Qt::black, Qt::black, Qt::yellow};
const Scheme BreezeDark{QColor(0x20, 0x23, 0x26), QColor(0xfc, 0xfc, 0xfc), QColor(0x14, 0x16, 0x18),
                        QColor(0x29, 0x2c, 0x30), QColor(0x3d, 0xae, 0xe9)};

} // namespace

Q_DECLARE_METATYPE(Scheme)

class SchemeTest : public QObject {
    Q_OBJECT

    QPalette original_;
    int flashTime_ = 0;
    std::unique_ptr<ui::MainWindow> form;

    void open()
    {
        form = std::make_unique<ui::MainWindow>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    static double Contrast(const QWidget *label)
    {
        return ui::ContrastRatio(label->palette().color(QPalette::WindowText),
                                 label->window()->palette().color(QPalette::Window));
    }

    // The pixel just left of a control, halfway down: where its edge is
    // drawn when its own does not show.
    static QColor EdgeBeside(const QImage &grab, const QWidget *control)
    {
        const QRect area(control->mapTo(control->window(), QPoint(0, 0)), control->size());
        return grab.pixelColor(area.left() - 1, area.center().y());
    }

    static void schemes()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::newRow("darker") << Darker;
        QTest::newRow("high contrast") << HighContrast;
        QTest::newRow("Breeze Dark") << BreezeDark;
    }

    // Each title word reaches 3:1, and the three still fade toward the
    // background: the first stands out most.
    void verifyTitleOn(const QPalette &palette)
    {
        const auto *first = Child<QLabel>(*form, "Label20");
        const auto *second = Child<QLabel>(*form, "Label21");
        const auto *third = Child<QLabel>(*form, "Label22");
        QCOMPARE(first->palette().color(QPalette::WindowText), palette.color(QPalette::WindowText));
        for (const QLabel *label : {first, second, third})
            QVERIFY2(Contrast(label) >= 3.0,
                     qPrintable(label->objectName() + QString::number(Contrast(label))));
        QVERIFY(Contrast(first) > Contrast(second));
        QVERIFY(Contrast(second) > Contrast(third));
    }

    void verifyEdges(QWidget *window, const QStringList &controls)
    {
        const QImage grab = window->grab().toImage();
        const QColor background = window->palette().color(QPalette::Window);
        for (const QString &name : controls) {
            const QColor edge = EdgeBeside(grab, Child(*window, qPrintable(name)));
            QVERIFY2(ui::ContrastRatio(edge, background) >= 3.0, qPrintable(name + " " + edge.name()));
        }
    }

private slots:
    // The text cursor in the focused box is drawn steadily: where it blinks,
    // two pictures of the same window differ by it whenever half a flash
    // (half a second) or more passes between them, as on a busy machine.
    void initTestCase()
    {
        original_ = QApplication::palette();
        flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    void cleanupTestCase() { QGuiApplication::styleHints()->setCursorFlashTime(flashTime_); }

    // The contrast of every grey of 8-bit channels against black and white
    // is the WCAG formula's, as the power function gives it; a colour
    // between 8-bit steps is measured too.
    void contrastIsTheFormulas()
    {
        const auto linear = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        for (int value = 0; value < 256; ++value) {
            const QColor grey(value, value, value);
            const double channel = linear(grey.redF());
            const double luminance = 0.2126 * channel + 0.7152 * channel + 0.0722 * channel;
            // Exactly: shades are chosen by these ratios at their limits.
            QVERIFY2(ui::ContrastRatio(grey, Qt::black) == (luminance + 0.05) / 0.05,
                     qPrintable(grey.name()));
            QVERIFY2(ui::ContrastRatio(grey, Qt::white) == 1.05 / (luminance + 0.05),
                     qPrintable(grey.name()));
        }
        const QColor between = QColor::fromRgba64(0x1234, 0x8001, 0xFFFE);
        const double luminance = 0.2126 * linear(between.redF()) + 0.7152 * linear(between.greenF()) +
                                 0.0722 * linear(between.blueF());
        QVERIFY(ui::ContrastRatio(between, Qt::black) == (luminance + 0.05) / 0.05);
    }
    void cleanup()
    {
        form.reset();
        QApplication::setPalette(original_);
    }

    void darkSchemeAtStart_data() { schemes(); }
    void darkSchemeAtStart()
    {
        QFETCH(Scheme, scheme);
        QApplication::setPalette(PaletteOf(scheme));
        open();
        verifyTitleOn(PaletteOf(scheme));
        verifyEdges(form.get(), {NameBox, SelectCodeList, GenerateCodeButton, NewLineBox, AboutButton});

        QVERIFY(QTest::qWaitForWindowExposed(test_support::OpenAbout(*form)));
        verifyEdges(form->aboutWindow(), {AboutCloseButton});
    }

    // A scheme changed while the window is open takes effect at once, and
    // going back to the light one gives back the design's look, pixel for
    // pixel.
    void schemeChangedWhileOpen_data() { schemes(); }
    void schemeChangedWhileOpen()
    {
        QFETCH(Scheme, scheme);
        open();
        const QImage light = form->grab().toImage();
        QCOMPARE(Child<QLabel>(*form, "Label20")->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(EdgeBeside(light, Child(*form, NameBox)), original_.color(QPalette::Window));

        QApplication::setPalette(PaletteOf(scheme));
        // The window hears of it from the event loop, as from the desktop.
        QTRY_COMPARE(form->palette().color(QPalette::Window), scheme.window);
        verifyTitleOn(PaletteOf(scheme));
        verifyEdges(form.get(), {NameBox, SelectVariableList, MakeBarButton});

        QApplication::setPalette(original_);
        QTRY_COMPARE(form->palette().color(QPalette::Window), original_.color(QPalette::Window));
        QCOMPARE(Child<QLabel>(*form, "Label20")->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(Child<QLabel>(*form, "Label21")->palette().color(QPalette::WindowText),
                 QColor(0x80, 0x80, 0x80));
        QCOMPARE(Child<QLabel>(*form, "Label22")->palette().color(QPalette::WindowText),
                 QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(form->grab().toImage(), light);
    }

    // A light scheme keeps the design's shades and draws no edges of its
    // own, even where its text is at its strongest.
    void lightSchemesKeepTheDesign()
    {
        const Scheme lightContrast{Qt::white, Qt::black, Qt::white, Qt::white, Qt::blue};
        QVERIFY(!ui::RaisedEdgeColour(original_));
        QVERIFY(!ui::RaisedEdgeColour(PaletteOf(lightContrast)));
        QApplication::setPalette(PaletteOf(lightContrast));
        open();
        QCOMPARE(Child<QLabel>(*form, "Label21")->palette().color(QPalette::WindowText),
                 QColor(0x80, 0x80, 0x80));
        QCOMPARE(Child<QLabel>(*form, "Label22")->palette().color(QPalette::WindowText),
                 QColor(0xC0, 0xC0, 0xC0));
    }

    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
        QTest::newRow("grey on white") << QColor(0x80, 0x80, 0x80) << QColor(Qt::white) << 3.95;
        QTest::newRow("either way round") << QColor(Qt::white) << QColor(0x80, 0x80, 0x80) << 3.95;
    }
    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ui::ContrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(ui::ContrastRatio(a, b))));
    }
};

REGISTER_UI_TEST(SchemeTest);

#include "scheme_test.moc"

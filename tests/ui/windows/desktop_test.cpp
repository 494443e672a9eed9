// What the desktop sees of the windows at each scale factor: the icon they
// carry, and how they scale on a high-density screen. (What a screen reader
// hears of them is AccessibleNamesTest's.)
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include "test_support.hpp"
#include "windows/about_window.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

class DesktopTest : public test_support::MainWindowTest {
    Q_OBJECT

private slots:
    void bothWindowsCarryTheIcon()
    {
        openAbout();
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

    // Under QT_SCALE_FACTOR the window keeps its logical layout and its lines
    // stay solid, whole device pixels.
    void scaledGrabKeepsLayoutAndCrispLines()
    {
        const qreal factor = form->devicePixelRatioF();
        const QImage grab = form->grab().toImage();
        QCOMPARE(grab.size(), QSize(qRound(673 * factor), qRound(443 * factor)));
        QCOMPARE(form->size(), QSize(673, 443));
        QCOMPARE(Child(*form, CodeBox)->geometry(), QRect(40, 104, 177, 27));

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

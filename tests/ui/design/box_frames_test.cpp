// The boxes' frames drawn from copies are pixel for pixel Fusion's own: at
// every width, in every state a box may be in, wherever it starts within
// a device pixel, at whole and fractional scale factors, on both kinds of
// image a window is painted on, in a light scheme and a dark one.
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

#include "design/box_frames.hpp"
#include "design/client_area.hpp"
#include "test_support.hpp"

namespace {

// A dark scheme whose boxes and buttons stand out from the window, so that
// the client area draws no edges of its own (scheme.hpp) and the copies
// are used.
QPalette DarkWithLightBoxes()
{
    // The two colours given are the button's and the window's; QPalette works out the other roles
    // from them, and the lines below replace the ones that matter here.
    QPalette palette(QColor(0xc0, 0xc0, 0xc0), QColor(0x30, 0x30, 0x30));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Base, QColor(0xd0, 0xd0, 0xd0));
    // The loop above made Text white along with the other two roles; it has to turn black after
    // that, since it stands on the light Base.
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

} // namespace

// Paints the same line edit panel through the application's style and through a separate Fusion
// style, then compares the two images. Each of the 12 rows, a scale factor with a scheme, goes
// through 1,320 panels.
class BoxFramesTest : public QObject {
    Q_OBJECT

private slots:
    void copiesDrawAsFusion_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("dark");
        for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
            for (const bool dark : {false, true})
                QTest::addRow("%gx, %s", scale, dark ? "dark" : "light") << scale << dark;
        }
    }

    void copiesDrawAsFusion()
    {
        QFETCH(qreal, scale);
        QFETCH(bool, dark);
        if (!ui::ShareBoxFrames())
            QSKIP("the application's style is not Fusion here");
        // A second instance from the factory, owned by this test, gives the reference that the
        // application's style is held against.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));

        QWidget window;
        if (dark)
            window.setPalette(DarkWithLightBoxes());
        auto *client = new ui::ClientArea(QSize(400, 60), &window);
        auto *box = new QLineEdit(client);
        const QColor ground = window.palette().color(QPalette::Window);

        struct State {
            const char *name;
            QStyle::State add, remove;
        };
        const State states[] = {
            {"normal", {}, {}},
            {"disabled", {}, QStyle::State_Enabled},
            {"under the pointer", QStyle::State_MouseOver, {}},
            {"read-only", QStyle::State_ReadOnly, {}},
            {"focused", QStyle::State_HasFocus, {}},
        };
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            for (const int height : {19, 25, 27}) {
                for (const int width : {12, 16, 17, 23, 24, 25, 31, 33, 64, 113, 337}) {
                    // At 1.25 the x positions 0, 1, 2 and 3 fall on device pixels 0, 1.25, 2.5 and
                    // 3.75, so each quarter of a pixel is met once. At whole scale factors they
                    // all fall on a pixel's edge.
                    for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(2, 1), QPoint(3, 1)}) {
                        for (const State &state : states) {
                            QStyleOptionFrame option;
                            option.initFrom(box);
                            option.rect = QRect(at, QSize(width, height));
                            option.lineWidth =
                                fusion->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
                            option.state = (option.state | state.add) & ~state.remove;
                            // The box itself is enabled, so initFrom chose the palette's group for
                            // that; taking the flag away by hand does not change the group, and
                            // the panel would be drawn disabled in enabled colours.
                            if (!(option.state & QStyle::State_Enabled))
                                option.palette.setCurrentColorGroup(QPalette::Disabled);

                            const auto paint = [&](const QStyle &style) {
                                // The margin of 4 and 2 holds the farthest start, (3, 1), with one
                                // unit to spare on the right and below.
                                QImage image(QSize(width + 4, height + 2) * scale, format);
                                image.setDevicePixelRatio(scale);
                                // A new QImage holds undefined pixels, so without the fill the two
                                // images could differ where nothing is painted. Soft edges also
                                // blend with this colour.
                                image.fill(ground);
                                QPainter painter(&image);
                                style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, box);
                                return image;
                            };
                            const QImage copied = paint(*QApplication::style());
                            const QImage own = paint(*fusion);
                            if (copied != own)
                                QFAIL(qPrintable(
                                    QStringLiteral("%1 by %2 at (%3, %4), %5, format %6: not Fusion's")
                                        .arg(width)
                                        .arg(height)
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(QLatin1String(state.name))
                                        .arg(int(format))));
                        }
                    }
                }
            }
        }
        // If the application's style had passed every panel on to plain Fusion, the comparisons
        // above would hold without testing a single copy.
        QVERIFY2(ui::BoxFrameCopies() > 0, "no frame was drawn from a copy");
    }
};

REGISTER_UI_TEST(BoxFramesTest);

#include "box_frames_test.moc"

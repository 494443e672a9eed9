#include "platform/prerendered_icon.hpp"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace ui {

namespace {

// Gives what the SVG icon engine gives, from the prerendered pixels where
// it has them. Like that engine it names no sizes of its own, so the window
// system is given the sizes it asks for by default.
class PrerenderedEngine : public QIconEngine {
public:
    explicit PrerenderedEngine(QString svgResource) : svgResource_(std::move(svgResource)) {}

    QIconEngine *clone() const override { return new PrerenderedEngine(svgResource_); }

    QString key() const override { return QStringLiteral("vellix-prerendered"); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (const QPixmap prerendered = Prerendered(size, mode, state); !prerendered.isNull())
            return prerendered;
        return svg().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The size is in device-independent pixels.
        if (scale == 1.0)
            return pixmap(size, mode, state);
        return svg().pixmap(size, scale, mode, state);
#else
        // The size is in device pixels already; the scale is the caller's.
        (void)scale;
        return pixmap(size, mode, state);
#endif
    }

private:
    static QPixmap Prerendered(const QSize &size, QIcon::Mode mode, QIcon::State state)
    {
        if (mode != QIcon::Normal || state != QIcon::Off || size.width() != size.height())
            return {};
        for (const PrerenderedImage &image : PrerenderedIconPixels) {
            if (image.size == size.width())
                return QPixmap::fromImage(QImage(image.bits, image.size, image.size, image.bytesPerLine,
                                                 QImage::Format_ARGB32_Premultiplied));
        }
        return {};
    }

    QIcon svg()
    {
        if (svg_.isNull())
            svg_ = QIcon(svgResource_);
        return svg_;
    }

    QString svgResource_;
    QIcon svg_;
};

} // namespace

QIcon PrerenderedIcon(const QString &svgResource)
{
    return QIcon(new PrerenderedEngine(svgResource));
}

} // namespace ui

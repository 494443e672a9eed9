#include "design/box_frames.hpp"

#include <QApplication>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>
#include <optional>

#include "design/client_area.hpp"
#include "look/scheme.hpp"

namespace ui {

namespace {

// The one look whose frames are copied.
constexpr QLatin1StringView CopiedStyle("fusion");

// Enough for every size and state of the window's boxes at a few scale
// factors and schemes; the copies are dropped all at once past it.
constexpr qsizetype MostCopies = 64;

// The width in logical pixels of the narrow box that wider ones are made
// from: its rounded ends, each a few pixels, are apart by more than their
// width at every scale factor.
constexpr int NarrowestCopy = 16;

// What lies beneath a box: the colour that the nearest widget painting its
// background fills it with (the client area when it scrolls, the window
// otherwise), or none where that is no plain colour or something else is
// drawn there too.
std::optional<QColor> Ground(const QWidget *box)
{
    // In a dark scheme the client area may draw an edge around each box
    // (scheme.hpp), which at some scale factors reaches the box's outermost
    // pixels.
    if (RaisedEdgeColour(box->parentWidget()->palette()))
        return std::nullopt;
    for (const QWidget *widget = box->parentWidget(); widget; widget = widget->parentWidget()) {
        if (widget->autoFillBackground() || widget->isWindow()) {
            const QBrush brush = widget->palette().brush(widget->backgroundRole());
            if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255)
                return std::nullopt;
            return brush.color();
        }
    }
    return std::nullopt;
}

// The format of the image the painter draws on, where it is one the copies
// are kept in.
std::optional<QImage::Format> TargetFormat(QPainter *painter)
{
    const QPaintDevice *device = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
    if (!device)
        return std::nullopt;
    QImage::Format format = QImage::Format_Invalid;
    if (device->devType() == QInternal::Image)
        format = static_cast<const QImage *>(device)->format();
    else if (device->devType() == QInternal::Pixmap)
        format = static_cast<const QPixmap *>(device)->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                         : QImage::Format_RGB32;
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    return format;
}

template <typename T>
void Append(QByteArray &key, const T &value)
{
    key.append(reinterpret_cast<const char *>(&value), sizeof value);
}

class BoxFrameStyle : public QProxyStyle {
public:
    explicit BoxFrameStyle(QStyle *base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelLineEdit && drawCopy(option, painter, widget))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // Draws the box's panel and frame from a copy, made first where there
    // is none; false where the style is to draw them itself.
    bool drawCopy(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (!frame || frame->lineWidth <= 0 || !widget ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0 ||
            option->palette.brush(QPalette::Base).style() != Qt::SolidPattern)
            return false;
        if (!qobject_cast<const QLineEdit *>(widget) ||
            !dynamic_cast<const ClientArea *>(widget->parentWidget()))
            return false;
        const std::optional<QColor> ground = Ground(widget);
        const std::optional<QImage::Format> format = TargetFormat(painter);
        const QTransform device = painter->deviceTransform();
        if (!ground || !format || device.type() > QTransform::TxScale)
            return false;

        // Where the box lies in the device's pixels: the copy covers every
        // pixel it touches, from a whole pixel, and is kept for where the
        // box starts within that pixel (a fractional scale factor puts
        // boxes between pixels).
        const QPointF origin = device.map(QPointF(option->rect.topLeft()));
        const QPoint whole(int(std::floor(origin.x())), int(std::floor(origin.y())));
        const QSize pixels = Pixels(device, option->rect, whole);
        if (pixels.isEmpty())
            return false;

        QByteArray look;
        Append(look, device.m11());
        Append(look, device.m22());
        Append(look, origin - QPointF(whole));
        Append(look, *format);
        Append(look, ground->rgba());
        Append(look, uint(option->state));
        Append(look, option->direction);
        Append(look, frame->lineWidth);
        Append(look, frame->midLineWidth);
        Append(look, uint(frame->features));
        Append(look, painter->renderHints().toInt());
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            Append(look, option->palette.color(QPalette::ColorRole(role)).rgba64());

        const auto copyOf = [&](QSize size) -> const QImage & {
            QByteArray key = look;
            Append(key, size);
            auto copy = copies_.constFind(key);
            if (copy != copies_.cend())
                return *copy;
            if (copies_.size() >= MostCopies)
                copies_.clear();
            QStyleOptionFrame sized = *frame;
            sized.rect.setSize(size);
            QImage image(Pixels(device, sized.rect, whole), *format);
            image.fill(*ground);
            QPainter onCopy(&image);
            onCopy.setRenderHints(painter->renderHints());
            onCopy.setPen(painter->pen());
            onCopy.setBrush(painter->brush());
            onCopy.setBrushOrigin(painter->brushOrigin());
            onCopy.setBackground(painter->background());
            onCopy.setBackgroundMode(painter->backgroundMode());
            onCopy.setFont(painter->font());
            onCopy.setTransform(device * QTransform::fromTranslate(-whole.x(), -whole.y()));
            QProxyStyle::drawPrimitive(PE_PanelLineEdit, &sized, &onCopy, widget);
            onCopy.end();
            return *copies_.insert(key, image);
        };

        // One device pixel of a copy on each of the device's.
        painter->save();
        painter->setWorldTransform(QTransform::fromTranslate(whole.x(), whole.y()) * device.inverted() *
                                   painter->worldTransform());
        const QSize size = option->rect.size();
        if (const int narrow = NarrowWidth(size.width(), device.m11()); narrow < size.width())
            drawWidened(painter, copyOf(QSize(narrow, size.height())), pixels.width());
        else
            painter->drawImage(QPoint(0, 0), copyOf(size));
        painter->restore();
        return true;
    }

    // A wide box is a narrow one widened: every column between the rounded
    // ends is the same, so the narrow box's middle column is drawn again
    // across the width between its two halves. (The narrow box's right end
    // lies as far into its pixel as the wide one's.)
    static void drawWidened(QPainter *painter, const QImage &narrow, int width)
    {
        const int middle = narrow.width() / 2;
        const int extra = width - narrow.width();
        painter->drawImage(QPoint(0, 0), narrow, QRect(0, 0, middle, narrow.height()));
        // The middle column in runs of one colour.
        for (int y = 0; y < narrow.height();) {
            const QRgb colour = narrow.pixel(middle, y);
            int end = y + 1;
            while (end < narrow.height() && narrow.pixel(middle, end) == colour)
                ++end;
            painter->fillRect(QRect(middle, y, extra, end - y), QColor::fromRgb(colour));
            y = end;
        }
        painter->drawImage(QPoint(middle + extra, 0), narrow,
                           QRect(middle, 0, narrow.width() - middle, narrow.height()));
    }

    // The device pixels that a box's rectangle touches, counted from the
    // whole pixel where it starts.
    static QSize Pixels(const QTransform &device, const QRect &rect, QPoint whole)
    {
        const QPointF end = device.map(QPointF(rect.topLeft() + QPoint(rect.width(), rect.height())));
        return {int(std::ceil(end.x())) - whole.x(), int(std::ceil(end.y())) - whole.y()};
    }

    // The width of the narrow box that a box of this width is widened
    // from: one whose width differs by whole device pixels; the box's own
    // where there is none.
    static int NarrowWidth(int width, qreal scale)
    {
        for (int narrow = NarrowestCopy; narrow < NarrowestCopy + 8 && narrow < width; ++narrow) {
            const qreal extra = (width - narrow) * scale;
            if (extra == std::floor(extra))
                return narrow;
        }
        return width;
    }

public:
    qsizetype copies() const { return copies_.size(); }

private:
    mutable QHash<QByteArray, QImage> copies_;
};

} // namespace

bool ShareBoxFrames()
{
    QStyle *style = QApplication::style();
    if (dynamic_cast<BoxFrameStyle *>(style))
        return true;
    if (style->name().compare(CopiedStyle, Qt::CaseInsensitive) != 0)
        return false;
    QApplication::setStyle(new BoxFrameStyle(QStyleFactory::create(CopiedStyle)));
    return true;
}

qsizetype BoxFrameCopies()
{
    const auto *style = dynamic_cast<const BoxFrameStyle *>(QApplication::style());
    return style ? style->copies() : 0;
}

} // namespace ui

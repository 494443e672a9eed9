#include "box_frames.hpp"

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

#include "client_area.hpp"
#include "scheme.hpp"

namespace ui {

namespace {

// The one look whose frames are copied.
constexpr QLatin1StringView CopiedStyle("fusion");

// Enough for every size and state of the window's boxes at a few scale
// factors and schemes; the copies are dropped all at once past it.
constexpr qsizetype MostCopies = 64;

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
        if (!frame || frame->lineWidth <= 0 || (option->state & State_HasFocus) || !widget ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0 ||
            option->palette.brush(QPalette::Base).style() != Qt::SolidPattern)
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
        const QPointF end =
            device.map(QPointF(option->rect.topLeft() + QPoint(option->rect.width(), option->rect.height())));
        const QPoint whole(int(std::floor(origin.x())), int(std::floor(origin.y())));
        const QSize pixels(int(std::ceil(end.x())) - whole.x(), int(std::ceil(end.y())) - whole.y());
        if (pixels.isEmpty())
            return false;

        QByteArray key;
        Append(key, option->rect.size());
        Append(key, device.m11());
        Append(key, device.m22());
        Append(key, origin - QPointF(whole));
        Append(key, *format);
        Append(key, ground->rgba());
        Append(key, uint(option->state));
        Append(key, option->direction);
        Append(key, frame->lineWidth);
        Append(key, frame->midLineWidth);
        Append(key, uint(frame->features));
        Append(key, painter->renderHints().toInt());
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            Append(key, option->palette.color(QPalette::ColorRole(role)).rgba64());

        auto copy = copies_.constFind(key);
        if (copy == copies_.cend()) {
            if (copies_.size() >= MostCopies)
                copies_.clear();
            QImage image(pixels, *format);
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
            QProxyStyle::drawPrimitive(PE_PanelLineEdit, option, &onCopy, widget);
            onCopy.end();
            copy = copies_.insert(key, image);
        }
        // One device pixel of the copy on each of the device's.
        painter->save();
        painter->setWorldTransform(QTransform::fromTranslate(whole.x(), whole.y()) * device.inverted() *
                                   painter->worldTransform());
        painter->drawImage(QPoint(0, 0), *copy);
        painter->restore();
        return true;
    }

    mutable QHash<QByteArray, QImage> copies_;
};

} // namespace

void ShareBoxFrames(QWidget *window)
{
    if (QApplication::style()->name().compare(CopiedStyle, Qt::CaseInsensitive) != 0)
        return;
    // One style for all the program's boxes, for as long as it runs.
    static BoxFrameStyle *const style = [] {
        auto *made = new BoxFrameStyle(QStyleFactory::create(CopiedStyle));
        made->setParent(qApp);
        return made;
    }();
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (dynamic_cast<const ClientArea *>(box->parentWidget()))
            box->setStyle(style);
    }
}

} // namespace ui

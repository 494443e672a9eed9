#include "look/scheme.hpp"

#include <QPainter>
#include <QWidget>

#include <array>
#include <cmath>

#include "linear_channels.hpp"

namespace ui {

namespace {

double Linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Linear() of every 8-bit channel value comes from LinearOf8Bit, worked out
// at build time (ui/generators/linear-channels; the tests check each
// against the power function): palettes are made of such colours, and
// looking them up spares the start-up the power function and the pages of
// the maths library it touches (some 200 KiB of peak memory).
double LinearChannel(quint16 channel, float fraction)
{
    constexpr quint16 EightBitStep = 257;
    return channel % EightBitStep == 0 ? LinearOf8Bit[channel / EightBitStep] : Linear(fraction);
}

double Luminance(const QColor &colour)
{
    const QRgba64 rgb = colour.rgba64();
    return 0.2126 * LinearChannel(rgb.red(), colour.redF()) +
           0.7152 * LinearChannel(rgb.green(), colour.greenF()) +
           0.0722 * LinearChannel(rgb.blue(), colour.blueF());
}

QColor Mix(const QColor &from, const QColor &to, double share)
{
    auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// The palette's colours that may draw an edge; the one nearest the window
// that still reaches LeastContrast is taken.
constexpr std::array EdgeRoles = {QPalette::Mid,       QPalette::Dark,   QPalette::Midlight,
                                  QPalette::Light,     QPalette::Shadow, QPalette::PlaceholderText,
                                  QPalette::WindowText};

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QPalette &palette)
{
    return Luminance(palette.color(QPalette::Window)) < Luminance(palette.color(QPalette::WindowText));
}

QColor ShadeFor(const Shade &shade, const QPalette &palette)
{
    if (!IsDark(palette))
        return QColor::fromRgb(shade.onLight);
    const QColor text = palette.color(QPalette::WindowText);
    const QColor background = palette.color(QPalette::Window);
    const QColor wanted = shade.onDark ? QColor::fromRgb(*shade.onDark) : text;
    // Toward the text colour in small steps: the first that is enough.
    for (int step = 0; step <= 20; ++step) {
        const QColor colour = Mix(wanted, text, step / 20.0);
        if (ContrastRatio(colour, background) >= LeastContrast)
            return colour;
    }
    return text;
}

void ApplyShades(std::span<const ShadeRow> rows, const QHash<QString, QWidget *> &controls,
                 const QPalette &palette)
{
    for (const ShadeRow &row : rows) {
        QWidget *label = controls.value(QString::fromLatin1(row.control));
        Q_ASSERT(label);
        QPalette own = label->palette();
        own.setColor(QPalette::WindowText, ShadeFor(row.shade, palette));
        label->setPalette(own);
    }
}

std::optional<QColor> RaisedEdgeColour(const QPalette &palette)
{
    if (!IsDark(palette))
        return std::nullopt;
    const QColor window = palette.color(QPalette::Window);
    if (ContrastRatio(palette.color(QPalette::Base), window) >= LeastContrast &&
        ContrastRatio(palette.color(QPalette::Button), window) >= LeastContrast)
        return std::nullopt;
    std::optional<QColor> softest;
    for (const QPalette::ColorRole role : EdgeRoles) {
        const QColor colour = palette.color(role);
        const double contrast = ContrastRatio(colour, window);
        if (contrast >= LeastContrast && (!softest || contrast < ContrastRatio(*softest, window)))
            softest = colour;
    }
    return softest ? softest : palette.color(QPalette::WindowText);
}

void PaintRaisedEdges(QPainter &painter, const QWidget *surface)
{
    const auto colour = RaisedEdgeColour(surface->palette());
    if (!colour)
        return;
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(*colour, 1));
    painter.setBrush(Qt::NoBrush);
    for (const QObject *object : surface->children()) {
        if (!object->isWidgetType())
            continue;
        const auto *child = static_cast<const QWidget *>(object);
        if (child->focusPolicy() == Qt::NoFocus || child->isHidden())
            continue;
        // drawRect's outline of a w by h rectangle covers w + 1 by h + 1
        // pixels: here the ring just outside the control.
        const QRect area = child->geometry();
        painter.drawRect(area.x() - 1, area.y() - 1, area.width() + 1, area.height() + 1);
    }
    painter.restore();
}

} // namespace ui

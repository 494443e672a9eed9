#include "design/client_area.hpp"

#include <QPainter>

#include "look/scheme.hpp"

namespace ui {

ClientArea::ClientArea(QSize size, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClientArea"));
    setFixedSize(size);
}

void ClientArea::paintEvent(QPaintEvent *)
{
    // Aliased lines on whole pixels stay crisp at every scale factor.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor colour = palette().color(QPalette::WindowText);
    for (const LineRow &line : lines_) {
        painter.setPen(QPen(colour, line.width, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(Px(line.x1), Px(line.y1), Px(line.x2), Px(line.y2));
    }
    PaintRaisedEdges(painter, this);
}

} // namespace ui

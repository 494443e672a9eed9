#include "frame/title_bar.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "look/fonts.hpp"

namespace ui {

namespace {

constexpr int CloseButtonSize = 20;

// The title bar's close button: a cross, as window frames draw it.
class CloseButton : public QAbstractButton {
public:
    explicit CloseButton(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("TitleBarClose"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setAccessibleName(QStringLiteral("Close window"));
        setToolTip(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse())
            painter.fillRect(rect(), palette().color(QPalette::Midlight));
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
        const QRectF cross = QRectF(rect()).adjusted(6, 6, -6, -6);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
};

} // namespace

TitleBar::TitleBar(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("TitleBar"));
    setAttribute(Qt::WA_StyledBackground, false);
    setFixedHeight(TitleBarHeight);
    close_ = new CloseButton(this);
    connect(close_, &QAbstractButton::clicked, window, &QWidget::close);
}

void TitleBar::resizeEvent(QResizeEvent *)
{
    close_->setGeometry(width() - CloseButtonSize - 3, (TitleBarHeight - CloseButtonSize) / 2,
                        CloseButtonSize, CloseButtonSize);
}

void TitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    painter.fillRect(rect(), palette().color(active ? TitleBarColours.active : TitleBarColours.inactive));
    painter.setPen(palette().color(TitleBarColours.foot));
    painter.drawLine(0, height() - 1, width(), height() - 1);

    const QIcon icon = window()->windowIcon();
    icon.paint(&painter, QRect(5, (height() - 16) / 2, 16, 16));

    // The face's own bold, which its stand-in does not hold.
    QFont font = WithoutStandIns(painter.font());
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().color(active ? QPalette::Active : QPalette::Inactive, TitleBarColours.title));
    painter.drawText(QRect(26, 0, width() - 2 * 26, height()), Qt::AlignCenter, window()->windowTitle());
}

// The window moves once the pointer is dragged with the button held, as
// window frames do: a move asked for at the press alone may reach the
// compositor after a quick click's release, which leaves the window
// following the pointer with no button down.
void TitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressedAt_ = event->position().toPoint();
}

void TitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    pressedAt_.reset();
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

void TitleBar::mouseReleaseEvent(QMouseEvent *)
{
    pressedAt_.reset();
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

// The window tells its children of its activation by WindowActivate and
// WindowDeactivate; ActivationChange goes to the window alone.
bool TitleBar::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

} // namespace ui

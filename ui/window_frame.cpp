#include "window_frame.hpp"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <optional>

#include "build_config.hpp"
#include "control_table.hpp"
#include "fonts.hpp"
#include "platform.hpp"

namespace ui {

namespace {

constexpr Qt::WindowFlags FrameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowCloseButtonHint;

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// The program's own title bar, in logical pixels.
constexpr int TitleBarHeight = 26;
constexpr int CloseButtonSize = 20;

bool ownTitleBar = false;

// The property that carries a window's role for screen readers.
constexpr char RoleProperty[] = "vellixAccessibleRole";

// A plain widget window reaches a screen reader as a bare pane ("filler");
// the windows say what they are instead.
QAccessibleInterface *WindowWithRole(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() || !static_cast<QWidget *>(object)->isWindow())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

// Keeps a window at its one size: a maximised or full-screen window asks to
// be shown normally again, and a normal window that has been given another
// size takes its own back, once. A window system that gives the same size
// again insists (GNOME's half-screen tiling does, and it has no state the
// toolkit can tell): the window then keeps that size, with its controls
// where they are and the rest plain, so that the two never fight. Its own
// size is its smallest, with or without the program's title bar.
class FixedSize : public QObject {
public:
    explicit FixedSize(QWidget *window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ &&
            (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize))
            restoreLater();
        return false;
    }

private:
    // After the event at hand, so that the window system has finished the
    // change it is telling of.
    void restoreLater()
    {
        QTimer::singleShot(0, this, [this] {
            // The request goes to the window system alone: the window keeps
            // the size it was given until the window system has shown it
            // normally, as a Wayland compositor requires.
            if (window_->windowState() & Enlarged) {
                if (QWindow *handle = window_->windowHandle())
                    handle->setWindowStates(window_->windowState() & ~Enlarged);
            } else if (window_->size() != window_->minimumSize() && !refused_.contains(window_->size())) {
                refused_.append(window_->size());
                window_->resize(window_->minimumSize());
            }
        });
    }

    QWidget *window_;
    QList<QSize> refused_; // sizes asked back from once already
};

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

// Icon, title and close button across the top of the window; dragging it
// moves the window. A double click does nothing: the window has one size.
class TitleBar : public QWidget {
public:
    explicit TitleBar(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("TitleBar"));
        setAttribute(Qt::WA_StyledBackground, false);
        close_ = new CloseButton(this);
        connect(close_, &QAbstractButton::clicked, window, &QWidget::close);
        fitTo(window->width());
        window->installEventFilter(this);
    }

protected:
    // Across the whole top of the window, whatever size it is given.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window() && event->type() == QEvent::Resize)
            fitTo(window()->width());
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool active = window()->isActiveWindow();
        painter.fillRect(rect(), palette().color(active ? QPalette::Mid : QPalette::Button));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, height() - 1, width(), height() - 1);

        const QIcon icon = window()->windowIcon();
        icon.paint(&painter, QRect(5, (height() - 16) / 2, 16, 16));

        // The face's own bold, which its stand-in does not hold.
        QFont font = WithoutStandIns(painter.font());
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(palette().color(active ? QPalette::Active : QPalette::Inactive, QPalette::WindowText));
        painter.drawText(QRect(26, 0, width() - 2 * 26, height()), Qt::AlignCenter, window()->windowTitle());
    }
    // The window moves once the pointer is dragged with the button held, as
    // window frames do: a move asked for at the press alone may reach the
    // compositor after a quick click's release, which leaves the window
    // following the pointer with no button down.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            pressedAt_ = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!pressedAt_ || !(event->buttons() & Qt::LeftButton))
            return;
        if ((event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        pressedAt_.reset();
        if (QWindow *handle = window()->windowHandle())
            handle->startSystemMove();
    }
    void mouseReleaseEvent(QMouseEvent *) override { pressedAt_.reset(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    // The window tells its children of its activation by WindowActivate
    // and WindowDeactivate; ActivationChange goes to the window alone.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            update();
        return QWidget::event(event);
    }

private:
    void fitTo(int width)
    {
        setGeometry(0, 0, width, TitleBarHeight);
        close_->setGeometry(width - CloseButtonSize - 3, (TitleBarHeight - CloseButtonSize) / 2,
                            CloseButtonSize, CloseButtonSize);
    }

    CloseButton *close_;
    std::optional<QPoint> pressedAt_;
};

// On Wayland a compositor that draws window frames says so (xdg-decoration),
// and the toolkit then leaves the frame to it. Where none is offered the
// toolkit draws a frame of its own, which offers to maximise, and its
// margins show: the window then takes the program's own title bar instead.
// The frame is settled by the compositor's first configure, which comes
// before the window is first exposed, so the window is never painted with
// the toolkit's frame; a later change of mind is caught as well.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget *window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            if (QWindow *handle = window_->windowHandle(); handle && handle != handle_) {
                handle_ = handle;
                handle->installEventFilter(this);
            }
        } else if (watched == handle_ && event->type() == QEvent::Expose &&
                   !handle_->frameMargins().isNull()) {
            handle_->removeEventFilter(this);
            window_->removeEventFilter(this);
            UseOwnTitleBar(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window_;
    QWindow *handle_ = nullptr;
};

} // namespace

void SetDrawsOwnTitleBar(bool own)
{
    ownTitleBar = own;
}

void SetUpWindow(QWidget *window, const char *name, const QString &title, int clientWidthTwips,
                 int clientHeightTwips, QAccessible::Role role)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&WindowWithRole);
        return true;
    }();
    (void)factoryInstalled;
    window->setProperty(RoleProperty, static_cast<int>(role));
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(title);
    window->setWindowIcon(platform::ProgramIcon());
    window->setFont(DefaultWindowFont());

    const QSize size(Px(clientWidthTwips), Px(clientHeightTwips));
    window->setWindowFlags(FrameFlags);
    window->setFixedSize(size);
    window->installEventFilter(new FixedSize(window));
    if (ownTitleBar)
        UseOwnTitleBar(window);
    else if (QGuiApplication::platformName() == QLatin1String("wayland"))
        new FrameWatch(window);
}

void UseOwnTitleBar(QWidget *window)
{
    if (ContentTop(window) > 0)
        return;
    // The client area moves down beneath the bar, controls and all.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            child->move(child->x(), child->y() + TitleBarHeight);
    }
    // Told to the window system directly, so that a shown window stays
    // shown; the widget's own flags say the same.
    constexpr Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);

    const QSize size = window->minimumSize() + QSize(0, TitleBarHeight);
    // A Wayland compositor that maximises a window requires it to take
    // the size it gives; a window whose largest size forbids that is cut
    // off. So the largest size stays open here.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->setMinimumSize(size);
    window->resize(size);
    auto *bar = new TitleBar(window);
    if (window->isVisible())
        bar->show();
    window->update();
}

int ContentTop(const QWidget *window)
{
    const auto *bar = window->findChild<QWidget *>(QStringLiteral("TitleBar"), Qt::FindDirectChildrenOnly);
    return bar ? bar->height() : 0;
}

QString ProgramTitle()
{
    return QStringLiteral("Dovrik's Profile Vellix v. ") + QString::fromLatin1(Version);
}

} // namespace ui

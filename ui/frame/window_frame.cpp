#include "frame/window_frame.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "design/client_area.hpp"
#include "frame/title_bar.hpp"
#include "frame/window_role.hpp"
#include "look/fonts.hpp"
#include "platform/platform.hpp"

#include <algorithm>

namespace ui {

namespace {

constexpr Qt::WindowFlags FrameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                       Qt::WindowCloseButtonHint;

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

bool framelessWaylandForTests = false;
QRect workAreaForTests;
bool fitsForTests = false;

// Keeps a window at its own size, which is its smallest: a maximised or
// full-screen window asks to be shown normally again, and a normal window
// that has been given another size asks for its own back. A smaller size
// is asked back every time where sizes are only offered; elsewhere it is
// forced (an X11 tiling window manager gives it against the window's size
// hints, and ignores a request for another), and kept at once: asked back,
// the toolkit would take the size it asked for as the window's while the
// window system keeps it at the one it gave. A larger size is asked back
// once: a window system that gives the same size again insists (GNOME's
// half-screen tiling does, with no state the toolkit can tell), and the
// window keeps that size, so that the two never fight.
class SizeKeeper : public QObject {
public:
    SizeKeeper(QWidget *window, bool smallerNeverKept)
        : QObject(window), window_(window), smallerNeverKept_(smallerNeverKept)
    {
        window->installEventFilter(this);
    }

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
                return;
            }
            const QSize own = window_->minimumSize();
            const QSize given = window_->size();
            if (given == own)
                return;
            if (given.width() < own.width() || given.height() < own.height()) {
                if (smallerNeverKept_)
                    window_->resize(own);
            } else if (!refused_.contains(given)) {
                refused_.append(given);
                window_->resize(own);
            }
        });
    }

    QWidget *window_;
    bool smallerNeverKept_;
    QList<QSize> refused_; // sizes asked back from once already
};

// The client area in a scroll area that shows nothing of itself while the
// window is at its own size or larger: no frame, no focus of its own, and
// scroll bars only where the client area does not fit. A control that
// takes the keyboard focus, however it takes it, is scrolled into view.
class ClientScroller : public QScrollArea {
public:
    ClientScroller(ClientArea *client, QWidget *window) : QScrollArea(window), client_(client)
    {
        setObjectName(QStringLiteral("ClientScroller"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(false);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Plain beside a client area smaller than the window, as the
        // window's own surface is; the client area fills its own.
        viewport()->setBackgroundRole(QPalette::Window);
        viewport()->setAutoFillBackground(true);
        setWidget(client);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { reveal(now); });
    }

protected:
    // The focus moves as anywhere else; the view follows it in reveal().
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    // The view follows the focus when the window shrinks around it too.
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        reveal(QApplication::focusWidget());
    }

private:
    void reveal(QWidget *focused)
    {
        if (!focused || !client_->isAncestorOf(focused))
            return;
        // The whole control, a list's field and button together, with the
        // edge drawn around it; its top left first where it does not fit.
        QWidget *control = focused;
        while (control->parentWidget() != client_)
            control = control->parentWidget();
        constexpr int Margin = 4;
        const QRect area = control->geometry().adjusted(-Margin, -Margin, Margin, Margin);
        Show(horizontalScrollBar(), area.left(), area.right(), viewport()->width());
        Show(verticalScrollBar(), area.top(), area.bottom(), viewport()->height());
    }

    // Scrolls the least that shows first to last in a view this long; too
    // long for it, first alone, and only where it is out of view, so that
    // the view keeps its place (a window that opens smaller than its own
    // size shows its top left).
    static void Show(QScrollBar *bar, int first, int last, int length)
    {
        if (last - first + 1 > length) {
            if (first < bar->value() || first >= bar->value() + length)
                bar->setValue(first);
            return;
        }
        if (last >= bar->value() + length)
            bar->setValue(last - length + 1);
        if (first < bar->value())
            bar->setValue(first);
    }

    ClientArea *client_;
};

// Places the parts of a window: the program's own title bar across the top
// where the window has one, and the client area beneath it, at its top
// left. The scroll area is made the first time the window is smaller than
// its own size, and kept; until then the client area lies on the window
// itself, which costs start-up nothing.
class BarAndClientLayout : public QObject {
public:
    static constexpr const char *Name = "vellixFrame";

    BarAndClientLayout(QWidget *window, ClientArea *client)
        : QObject(window), window_(window), client_(client)
    {
        setObjectName(QString::fromLatin1(Name));
        window->installEventFilter(this);
        fitTimer_.setSingleShot(true);
        fitTimer_.setInterval(0);
        connect(&fitTimer_, &QTimer::timeout, this, &BarAndClientLayout::fitScreen);
    }

    bool hasBar() const { return bar_; }

    void addBar()
    {
        bar_ = new TitleBar(window_);
        if (window_->isVisible())
            bar_->show();
        place();
        fitScreen();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
            place();
            fitTimer_.start();
            break;
        case QEvent::Show:
            followScreen();
            fitScreen();
            break;
        case QEvent::Move:
            fitTimer_.start();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window is fitted again when it goes to another screen, and when
    // its screen's work area changes (a panel added, another resolution, a
    // monitor unplugged, which sends the window to another screen).
    void followScreen()
    {
        QWindow *handle = window_->windowHandle();
        if (!handle || handle == handle_)
            return;
        handle_ = handle;
        connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
            watchWorkArea(screen);
            fitTimer_.start();
        });
        watchWorkArea(handle->screen());
    }

    void watchWorkArea(QScreen *screen)
    {
        disconnect(workAreaWatch_);
        if (screen)
            workAreaWatch_ =
                connect(screen, &QScreen::availableGeometryChanged, &fitTimer_, qOverload<>(&QTimer::start));
    }

    // A window larger than its screen's work area (a small screen, a large
    // scale) is made to fit in it, frame and all, and its client area
    // scrolls; it moves into it too, where the window system placed it over
    // the edge. Asked as it is shown, and again, once the events at hand
    // are all taken, whenever it moves, changes size or screen, or its
    // screen's work area changes: the window system's frame is known only
    // once it has put the window in it, and a window that the window system
    // moves to a screen of another scale is told of the move before the
    // window has taken that screen's scale. On a screen that holds the
    // window nothing is done: it stays where it was put, at its own size.
    // (Only where the toolkit has kept its size in the screen's pixels
    // across a change of scale, as on X11, is it given its size back.)
    // Whether it has is told by its size and scale at the fit before: the
    // toolkit tells of the new size before the new screen (Qt 6.8) or
    // after it (Qt 6.4), and both come before the fit.
    void fitScreen()
    {
        fitTimer_.stop();
        QWindow *handle = window_->windowHandle();
        const qreal scale = handle ? handle->devicePixelRatio() : 0;
        fit(handle, scale != lastScale_ && lastScale_ != 0 && window_->size() != lastSize_);
        lastSize_ = window_->size();
        lastScale_ = scale;
    }

    void fit(QWindow *handle, bool rescaled)
    {
        const bool forTests = !workAreaForTests.isEmpty();
        if (!handle || !handle->screen() || window_->isMinimized() ||
            !(forTests || fitsForTests || platform::WindowsFitTheScreen()))
            return;
        const QRect work = forTests ? workAreaForTests : handle->screen()->availableGeometry();
        // The frame in whole logical pixels, rounded up: at a fractional
        // scale a pixel of the frame would otherwise round to nothing.
        const int part = handle->devicePixelRatio() > 1 ? 1 : 0;
        const QMargins frame = handle->frameMargins() + QMargins(part, part, part, part);
        const QSize room(work.width() - frame.left() - frame.right(),
                         work.height() - frame.top() - frame.bottom());
        const QSize own = client_->size() + QSize(0, bar_ ? TitleBarHeight : 0);
        if (room.width() <= 0 || room.height() <= 0)
            return;
        // Cut one way, the window keeps room the other way for the scroll
        // bar, where the work area has it, so that only one bar shows.
        QSize size = own.boundedTo(room);
        const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
        if (size.height() < own.height())
            size.setWidth(std::min(own.width() + bar, room.width()));
        if (size.width() < own.width())
            size.setHeight(std::min(own.height() + bar, room.height()));
        if (!rescaled && (size == fitted_ || (!fitted_.isValid() && size == own)))
            return;
        fitted_ = size;
        window_->setMinimumSize(size);
        if (!bar_)
            window_->setMaximumSize(size);
        window_->resize(size);
        // Where the window is now, and moved, on this screen's scale: the
        // widget's own position and frame may still be those it had on the
        // old screen.
        const QPoint from = handle->framePosition();
        const QSize outer = size.grownBy(frame);
        const QPoint at(
            std::clamp(from.x(), work.left(), std::max(work.left(), work.right() + 1 - outer.width())),
            std::clamp(from.y(), work.top(), std::max(work.top(), work.bottom() + 1 - outer.height())));
        // Moved by its client area, as the window system moves it: a window
        // placed by its frame would take the window system's moves by its
        // frame from then on.
        if (at != from)
            handle->setPosition(handle->position() + (at - from));
    }

    void place()
    {
        const int top = bar_ ? TitleBarHeight : 0;
        if (bar_)
            bar_->setGeometry(0, 0, window_->width(), TitleBarHeight);
        const QRect area(0, top, window_->width(), window_->height() - top);
        if (!scroller_ && (area.width() < client_->width() || area.height() < client_->height())) {
            // The client area moves into it with the focus it holds.
            QWidget *focused = window_->focusWidget();
            scroller_ = new ClientScroller(client_, window_);
            scroller_->setGeometry(area);
            scroller_->show();
            if (focused)
                focused->setFocus();
        }
        if (scroller_)
            scroller_->setGeometry(area);
        else
            client_->move(area.topLeft());
    }

    QWidget *window_;
    ClientArea *client_;
    TitleBar *bar_ = nullptr;
    QScrollArea *scroller_ = nullptr;
    QSize fitted_; // the size fitted to the screen, once the window did not fit
    QTimer fitTimer_;
    QWindow *handle_ = nullptr;             // whose screen is followed
    QMetaObject::Connection workAreaWatch_; // to the screen's work area
    QSize lastSize_;                        // the window's size at the last fit
    qreal lastScale_ = 0;                   // and its scale then
};

// On Wayland a compositor that draws window frames says so (xdg-decoration),
// and the toolkit then leaves the frame to it. Where none is offered the
// toolkit draws a frame of its own, which offers to maximise, and its
// margins show: the window then takes the program's own title bar instead.
// The frame is settled by the compositor's first configure, which comes
// before the window is first exposed, so the window is never painted with
// the toolkit's frame; a later change of mind is caught as well.
class OwnTitleBarWhenFrameless : public QObject {
public:
    explicit OwnTitleBarWhenFrameless(QWidget *window) : QObject(window), window_(window)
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

// A hidden window cannot be closed by the user. Asked to close all the
// same, the program is being told to end (Windows asks every window of a
// program it ends), and it does, whichever window is asked first.
class QuitWhenClosedHidden : public QObject {
public:
    explicit QuitWhenClosedHidden(QWidget *window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window_ || event->type() != QEvent::Close || window_->isVisible())
            return false;
        QCoreApplication::quit();
        return true;
    }

private:
    QWidget *window_;
};

} // namespace

void SetDrawsOwnTitleBar(bool own)
{
    framelessWaylandForTests = own;
}

void SetWorkAreaForTests(QRect workArea)
{
    workAreaForTests = workArea;
}

void SetFitsScreensForTests(bool fits)
{
    fitsForTests = fits;
}

ClientArea *SetUpWindow(QWidget *window, const char *name, const QString &title, QSize clientSize,
                        QAccessible::Role role)
{
    GiveRole(window, role);
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(title);
    window->setWindowIcon(platform::ProgramIcon());
    window->setFont(DefaultWindowFont());
    window->setWindowFlags(FrameFlags);

    auto *client = new ClientArea(clientSize, window);
    new BarAndClientLayout(window, client);
    window->setFixedSize(clientSize);
    new SizeKeeper(window, framelessWaylandForTests || platform::SizesAreOnlyOffered());
    new QuitWhenClosedHidden(window);
    if (framelessWaylandForTests)
        UseOwnTitleBar(window);
    else if (platform::FrameMayBeLeftToTheWindow())
        new OwnTitleBarWhenFrameless(window);
    return client;
}

void UseOwnTitleBar(QWidget *window)
{
    auto *frame = static_cast<BarAndClientLayout *>(
        window->findChild<QObject *>(BarAndClientLayout::Name, Qt::FindDirectChildrenOnly));
    if (!frame || frame->hasBar())
        return;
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
    frame->addBar();
}

} // namespace ui

#include "frame/window_hiding.hpp"

#include <QBasicTimer>
#include <QEvent>
#include <QTimerEvent>
#include <QWindow>

#include <utility>

namespace ui {

namespace {

// The name of the helper a window waits with, so that a second request
// finds it.
constexpr char Waiting[] = "vellixWaitingToHide";
constexpr int MaxWaitMs = 250;

// Waits for the window's next update request, then hides the window. The
// request is taken here, not passed on: the window would repaint itself
// for it, and hand the window system the very frame that is waited out.
class HideAtUpdate : public QObject {
public:
    HideAtUpdate(QWidget *window, std::function<void()> then)
        : QObject(window), window_(window), then_(std::move(then))
    {
        setObjectName(QLatin1String(Waiting));
        window->windowHandle()->installEventFilter(this);
        timer_.start(MaxWaitMs, this);
        window->windowHandle()->requestUpdate();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QObject::eventFilter(watched, event);
        hide();
        return true;
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() == timer_.timerId())
            hide();
    }

private:
    void hide()
    {
        timer_.stop();
        if (QWindow *handle = window_->windowHandle())
            handle->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
        window_->hide();
        if (then_)
            std::exchange(then_, {})();
    }

    QWidget *window_;
    std::function<void()> then_;
    QBasicTimer timer_;
};

} // namespace

void HideWindow(QWidget *window, std::function<void()> then, bool waitForTheFrame)
{
    if (window->findChild<QObject *>(QLatin1String(Waiting), Qt::FindDirectChildrenOnly))
        return;
    if (waitForTheFrame && window->isVisible() && window->windowHandle()) {
        new HideAtUpdate(window, std::move(then));
        return;
    }
    window->hide();
    if (then)
        then();
}

} // namespace ui

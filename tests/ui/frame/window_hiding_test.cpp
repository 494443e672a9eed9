// Hiding a window once the window system has taken its last frame: the
// window waits for its next update request, or a short while at most, and
// what follows the hiding runs once.
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "frame/window_hiding.hpp"
#include "test_support.hpp"

namespace {

// Takes every update request the window is sent before anyone else sees it,
// as a compositor that sends a hidden-away window no frames would.
class EatUpdateRequests : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::UpdateRequest; }
};

} // namespace

class WindowHidingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void atOnceWhereNothingIsWaitedFor()
    {
        int after = 0;
        const auto then = [&after] { ++after; };
        ui::HideWindow(window.get(), then, false);
        QVERIFY(!window->isVisible());
        QCOMPARE(after, 1);
    }

    void atTheNextUpdateRequestAndThenOnlyOnce()
    {
        int after = 0, second = 0, repaints = 0;
        const auto then = [&after] { ++after; };
        const auto thenAgain = [&second] { ++second; };
        ui::HideWindow(window.get(), then, true);
        QVERIFY(window->isVisible());
        QCOMPARE(after, 0);
        // Asked again while it waits (a second Escape): still one hiding,
        // and one "then".
        ui::HideWindow(window.get(), thenAgain, true);
        struct CountPaints : QObject {
            int &count;
            explicit CountPaints(int &c) : count(c) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                count += event->type() == QEvent::Paint;
                return false;
            }
        } countPaints(repaints);
        window->installEventFilter(&countPaints);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(after, 1);
        QCOMPARE(second, 0);
        // The request was the hiding's: the window did not paint for it.
        QCOMPARE(repaints, 0);
        window->removeEventFilter(&countPaints);

        // Shown again, it can be hidden again.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ui::HideWindow(window.get(), thenAgain, true);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(second, 1);
    }

    void afterAQuarterOfASecondWhenNoUpdateComes()
    {
        int after = 0;
        const auto then = [&after] { ++after; };
        QElapsedTimer waited;
        waited.start();
        ui::HideWindow(window.get(), then, true);
        EatUpdateRequests eat; // installed after, so it sees the requests first
        window->windowHandle()->installEventFilter(&eat);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 5000);
        QVERIFY(waited.elapsed() >= 250);
        QCOMPARE(after, 1);
    }
};

REGISTER_UI_TEST(WindowHidingTest);

#include "window_hiding_test.moc"

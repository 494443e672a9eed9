// The windows' frame: what it offers the window system, how a window that
// the window system maximises or makes full screen comes back to its one
// size, and the program's own title bar as it draws it on Wayland.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>

#include "frame/title_bar.hpp"
#include "frame/window_frame.hpp"
#include "test_support.hpp"
#include "windows/about_window.hpp"
#include "windows/control_roles.hpp"
#include "windows/main_window.hpp"

using namespace ui::roles;

using test_support::Child;

namespace {

const QSize MainSize(673, 443);
const QSize AboutSize(353, 193);
using ui::TitleBarHeight;

using Request = std::function<void(QWindow *)>;

// Windows made while one lives draw their own title bar, as on Wayland.
struct OwnTitleBar {
    OwnTitleBar() { ui::SetDrawsOwnTitleBar(true); }
    ~OwnTitleBar() { ui::SetDrawsOwnTitleBar(false); }
};

// Windows shown while one lives are fitted in this work area, as if their
// screen had it.
struct WorkArea {
    explicit WorkArea(QRect area) { ui::SetWorkAreaForTests(area); }
    ~WorkArea() { ui::SetWorkAreaForTests(QRect()); }
};

// Notes whether a window was ever maximised or full screen, or given
// another size than its own.
struct StateRecorder : QObject {
    explicit StateRecorder(QWidget *window) : size(window->size()) { window->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange &&
            window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            sawEnlarged = true;
        if (event->type() == QEvent::Resize && window->size() != size)
            sawOtherSize = true;
        return false;
    }
    QSize size;
    bool sawEnlarged = false;
    bool sawOtherSize = false;
};

// Notes every size a window is given.
struct SizeRecorder : QObject {
    explicit SizeRecorder(QWidget *window) { window->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            sizes << static_cast<QWidget *>(watched)->size();
        return false;
    }
    QList<QSize> sizes;
};

} // namespace

Q_DECLARE_METATYPE(Request)

// Each function makes the windows it needs: some before the program's own
// title bar is asked for, some after.
class WindowFrameTest : public QObject {
    Q_OBJECT

    // The window system gives the window a size, and a larger one, asked
    // back, again: the window keeps it. (A smaller size, which the window
    // system forces, and its own size it keeps at once.)
    static void ForceSize(QWidget &window, QSize size)
    {
        SizeRecorder given(&window);
        const QSize own = window.minimumSize();
        if (size != own && size.width() >= own.width() && size.height() >= own.height()) {
            window.windowHandle()->resize(size);
            QTRY_VERIFY(given.sizes.contains(size));
            QTRY_COMPARE(window.size(), window.minimumSize());
        }
        window.windowHandle()->resize(size);
        QTRY_COMPARE(window.size(), size);
        QTest::qWait(20); // nothing is asked for after it
        QCOMPARE(window.size(), size);
    }

    // None at all, or none shown (a window that was smaller once keeps its
    // scroll area).
    static void VerifyNoScrollBars(const QWidget &window)
    {
        auto *scroller = window.findChild<QScrollArea *>(QStringLiteral("ClientScroller"));
        if (!scroller)
            return;
        QTRY_VERIFY(!scroller->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(!scroller->verticalScrollBar()->isVisible());
        QCOMPARE(scroller->horizontalScrollBar()->value(), 0);
        QCOMPARE(scroller->verticalScrollBar()->value(), 0);
    }

    // Whether a control is in a view of that size: whole where it fits, and
    // from its top left corner on where it does not.
    static bool InView(const QRect &control, QSize view)
    {
        const auto along = [](int from, int length, int viewLength) {
            return length <= viewLength ? from >= 0 && from + length <= viewLength
                                        : from >= 0 && from < viewLength;
        };
        return along(control.x(), control.width(), view.width()) &&
               along(control.y(), control.height(), view.height());
    }

private slots:
    void neitherWindowOffersToMaximise()
    {
        ui::MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QWidget *about = test_support::OpenAbout(main);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        for (QWidget *window : {static_cast<QWidget *>(&main), about}) {
            const Qt::WindowFlags flags = window->windowFlags();
            QVERIFY(flags & Qt::CustomizeWindowHint);
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
            QVERIFY(!(flags & Qt::WindowFullscreenButtonHint));
            QCOMPARE(window->minimumSize(), window->maximumSize());
        }
    }

    // However the window system enlarges a window, it comes back to its
    // own size, shown normally, with its texts as they were: with the
    // window system's frame, and with the program's own title bar, where
    // the window's largest size is left open as on Wayland.
    void anEnlargedWindowComesBack_data()
    {
        QTest::addColumn<bool>("ownTitleBar");
        QTest::addColumn<bool>("about");
        QTest::addColumn<Request>("request");
        QTest::addColumn<bool>("enlarges"); // the state changes, or else only the size
        const Request maximise = [](QWindow *w) { w->showMaximized(); };
        const Request fullScreen = [](QWindow *w) { w->showFullScreen(); };
        const Request resize = [](QWindow *w) { w->resize(900, 700); };
        for (const bool own : {false, true}) {
            const char *frame = own ? "own title bar" : "system frame";
            QTest::addRow("%s, main window maximised", frame) << own << false << maximise << true;
            QTest::addRow("%s, main window full screen", frame) << own << false << fullScreen << true;
            if (own) // a fixed-size window cannot be given another size at all
                QTest::addRow("%s, main window resized", frame) << own << false << resize << false;
            QTest::addRow("%s, About maximised", frame) << own << true << maximise << true;
            QTest::addRow("%s, About full screen", frame) << own << true << fullScreen << true;
        }
    }

    void anEnlargedWindowComesBack()
    {
        QFETCH(bool, ownTitleBar);
        QFETCH(bool, about);
        QFETCH(Request, request);
        QFETCH(bool, enlarges);
        std::optional<OwnTitleBar> own;
        if (ownTitleBar)
            own.emplace();
        ui::MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        test_support::Type(Child(main, LocationBox), "kept");
        QWidget *window = &main;
        if (about) {
            window = test_support::OpenAbout(main);
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        const QSize size = window->size();
        StateRecorder states(window);

        request(window->windowHandle());
        if (enlarges)
            QTRY_VERIFY(states.sawEnlarged);
        else
            QTRY_VERIFY(states.sawOtherSize);
        QTRY_VERIFY(!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
        QTRY_COMPARE(window->size(), size);
        QVERIFY(window->isVisible());
        QCOMPARE(Child<QLineEdit>(main, LocationBox)->text(), QStringLiteral("kept"));
    }

    // From the start, or taken once the window is shown, as a window does
    // on Wayland when the compositor draws no frame.
    void ownTitleBarSitsAboveTheClientArea_data()
    {
        QTest::addColumn<bool>("onceShown");
        QTest::newRow("from the start") << false;
        QTest::newRow("once shown") << true;
    }

    void ownTitleBarSitsAboveTheClientArea()
    {
        QFETCH(bool, onceShown);
        std::optional<OwnTitleBar> own;
        if (!onceShown)
            own.emplace();
        ui::MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        test_support::Type(Child(main, LocationBox), "kept");
        if (onceShown) {
            ui::UseOwnTitleBar(&main);
            ui::UseOwnTitleBar(&main); // only once
        }

        QVERIFY(main.isVisible());
        QVERIFY(main.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(main.windowHandle()->flags() & Qt::FramelessWindowHint);
        QVERIFY(!(main.windowHandle()->flags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(main.minimumSize(), MainSize + QSize(0, TitleBarHeight));
        QCOMPARE(main.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QTRY_COMPARE(main.windowHandle()->size(), MainSize + QSize(0, TitleBarHeight));
        QCOMPARE(Child<QLineEdit>(main, LocationBox)->text(), QStringLiteral("kept"));
        auto *bar = Child(main, "TitleBar");
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry(), QRect(0, 0, MainSize.width(), TitleBarHeight));
        QCOMPARE(main.size(), MainSize + QSize(0, TitleBarHeight));
        // The client area lies beneath it, whole, its controls in their
        // places in it.
        QWidget *client = test_support::ClientOf(main);
        QCOMPARE(QRect(client->mapTo(&main, QPoint(0, 0)), client->size()),
                 QRect(QPoint(0, TitleBarHeight), MainSize));
        QCOMPARE(Child(main, NameBox)->geometry(), QRect(40, 144, 337, 25));
        QCOMPARE(Child(main, "Label20")->geometry(), QRect(536, 0, 129, 25));
        // Its close button takes no focus: Tab walks the controls alone.
        QCOMPARE(bar->findChild<QAbstractButton *>()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(bar->focusPolicy(), Qt::NoFocus);

        // A double click on it changes nothing.
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(main.size(), MainSize + QSize(0, TitleBarHeight));
        QCOMPARE(main.windowState(), Qt::WindowNoState);
    }

    // A window system that gives another size again insists, as GNOME's
    // half-screen tiling does: the window is asked back once, then keeps the
    // size it is given, with its controls where they are and its own title
    // bar across the top, and asks for nothing more, so the two never fight.
    void aSizeGivenAgainIsKept()
    {
        const OwnTitleBar own;
        ui::MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const QSize size = main.size();
        const QRect text1 = Child(main, NameBox)->geometry();
        // (As the window system gives it: the toolkit sends the window the
        // size it is given.)
        main.resize(700, 900);
        QTRY_COMPARE(main.size(), size);

        main.resize(700, 900);
        QCOMPARE(main.size(), QSize(700, 900));
        QTest::qWait(50); // nothing is asked for after it
        QCOMPARE(main.size(), QSize(700, 900));
        QCOMPARE(main.windowHandle()->size(), QSize(700, 900));
        QCOMPARE(Child(main, NameBox)->geometry(), text1);
        QWidget *bar = Child(main, "TitleBar");
        QCOMPARE(bar->geometry(), QRect(0, 0, 700, TitleBarHeight));
        QCOMPARE(bar->findChild<QAbstractButton *>()->geometry().right(), 700 - 3 - 1);
        // The client area stays at the top left, whole, with nothing to
        // scroll.
        QCOMPARE(test_support::ClientOf(main)->mapTo(&main, QPoint(0, 0)), QPoint(0, TitleBarHeight));
        VerifyNoScrollBars(main);
    }

    // Where sizes are only offered (Wayland, here with the program's own
    // title bar), a size smaller than the window's own in either direction
    // is never kept, however often it is offered, and whatever larger size
    // was kept before.
    void aSmallerSizeIsNeverKeptWhereSizesAreOffered_data()
    {
        QTest::addColumn<QSize>("offered");
        QTest::newRow("narrower") << QSize(512, 768);
        QTest::newRow("lower") << QSize(900, 300);
        QTest::newRow("smaller both ways") << QSize(510, 440);
        QTest::newRow("one pixel narrower") << QSize(672, 469);
    }

    void aSmallerSizeIsNeverKeptWhereSizesAreOffered()
    {
        QFETCH(QSize, offered);
        const OwnTitleBar own;
        ui::MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const QSize size = main.size();
        // A larger size kept first, as on GNOME.
        ForceSize(main, QSize(900, 900));

        for (int time = 0; time < 3; ++time) {
            SizeRecorder given(&main);
            main.windowHandle()->resize(offered);
            QTRY_VERIFY(given.sizes.contains(offered));
            QTRY_COMPARE(main.size(), size);
        }
        VerifyNoScrollBars(main);
    }

    // Where the window system forces a smaller size (an X11 tiling window
    // manager does), the window keeps it without asking for its own, and no
    // control is out of reach: the client area scrolls, and each control
    // that Tab gives the focus to is scrolled into view.
    // Given its own size again, the window shows as before, with no scroll
    // bars and nothing scrolled.
    void everyControlIsReachableInAForcedSmallerSize_data()
    {
        QTest::addColumn<bool>("ownTitleBar");
        QTest::addColumn<QSize>("forced");
        QTest::newRow("a narrow column") << false << QSize(529, 443);
        QTest::newRow("a third of a screen") << false << QSize(400, 700);
        QTest::newRow("small both ways") << false << QSize(300, 200);
        QTest::newRow("own title bar") << true << QSize(400, 300);
    }

    void everyControlIsReachableInAForcedSmallerSize()
    {
        QFETCH(bool, ownTitleBar);
        QFETCH(QSize, forced);
        ui::MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        if (ownTitleBar) // (taken once shown: sizes are forced here all the same)
            ui::UseOwnTitleBar(&main);
        QTRY_COMPARE(main.windowHandle()->size(), main.minimumSize());
        const QSize size = main.size();
        VerifyNoScrollBars(main);

        ForceSize(main, forced);
        auto *scroller = Child<QScrollArea>(main, "ClientScroller");
        QWidget *viewport = scroller->viewport();
        QVERIFY(scroller->horizontalScrollBar()->isVisible() || scroller->verticalScrollBar()->isVisible());
        QCOMPARE(scroller->horizontalScrollBar()->isVisible(), forced.width() < size.width());

        const int focusable = test_support::MainWindowFocusableCount();
        QStringList visited;
        for (int i = 0; i <= focusable; ++i) {
            const QString name = test_support::FocusedControlName();
            QWidget *control = Child(main, qPrintable(name));
            const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
            QVERIFY2(InView(shown, viewport->size()), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                                                     .arg(name)
                                                                     .arg(shown.x())
                                                                     .arg(shown.y())
                                                                     .arg(shown.width())
                                                                     .arg(shown.height())
                                                                     .arg(viewport->width())
                                                                     .arg(viewport->height())));
            visited << name;
            if (i < focusable)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited.size(), focusable + 1);
        QCOMPARE(QSet<QString>(visited.begin(), visited.end()).size(), focusable);
        QCOMPARE(visited.first(), QString::fromLatin1(NameBox));
        QCOMPARE(visited.last(), QString::fromLatin1(NameBox)); // round again
        // And back by Shift+Tab from the first to the last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget *last = Child(main, SmileyFaceBox);
        QCOMPARE(test_support::FocusedControlName(), QString::fromLatin1(SmileyFaceBox));
        QVERIFY(InView(QRect(last->mapTo(viewport, QPoint(0, 0)), last->size()), viewport->size()));

        ForceSize(main, size);
        VerifyNoScrollBars(main);
        QCOMPARE(test_support::ClientOf(main)->mapTo(&main, QPoint(0, 0)),
                 QPoint(0, ownTitleBar ? TitleBarHeight : 0));
    }

    // A window larger than its screen's work area (a small screen, a large
    // scale, a panel) opens within it, frame and all, and its client area
    // scrolls: each control that Tab gives the focus to is scrolled into
    // view, and the window keeps the size it was fitted to.
    void aWindowLargerThanItsScreenFitsInIt_data()
    {
        QTest::addColumn<bool>("ownTitleBar");
        QTest::addColumn<QRect>("work");
        QTest::addColumn<QString>("bars"); // the scroll bars that show
        QTest::newRow("640x480") << false << QRect(0, 0, 640, 480) << "across";
        QTest::newRow("too narrow alone") << false << QRect(0, 0, 600, 900) << "across";
        QTest::newRow("too low alone") << false << QRect(0, 0, 1000, 400) << "down";
        QTest::newRow("a panel above, away from the corner") << false << QRect(100, 40, 500, 360) << "both";
        QTest::newRow("own title bar") << true << QRect(0, 0, 640, 460) << "both";
    }

    void aWindowLargerThanItsScreenFitsInIt()
    {
        QFETCH(bool, ownTitleBar);
        QFETCH(QRect, work);
        QFETCH(QString, bars);
        const WorkArea area(work);
        std::optional<OwnTitleBar> bar;
        if (ownTitleBar)
            bar.emplace();
        ui::MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTRY_VERIFY(work.contains(main.frameGeometry()));
        const QSize fitted = main.size();
        const QSize own = MainSize + QSize(0, ownTitleBar ? TitleBarHeight : 0);
        QVERIFY(fitted.width() < own.width() || fitted.height() < own.height());
        // As large as the work area lets it be (less a pixel of the frame
        // each side at a scale), where the bars need room.
        const QSize room = work.size().shrunkBy(main.windowHandle()->frameMargins());
        QVERIFY(fitted.width() >= room.width() - 2 || fitted.width() > own.width());
        QVERIFY(fitted.height() >= room.height() - 2 || fitted.height() > own.height());

        auto *scroller = Child<QScrollArea>(main, "ClientScroller");
        QWidget *viewport = scroller->viewport();
        const bool across = scroller->horizontalScrollBar()->isVisible();
        const bool down = scroller->verticalScrollBar()->isVisible();
        QCOMPARE(across && down ? QStringLiteral("both")
                 : across       ? QStringLiteral("across")
                                : QStringLiteral("down"),
                 bars);
        const int focusable = test_support::MainWindowFocusableCount();
        for (int i = 0; i < focusable; ++i) {
            const QString name = test_support::FocusedControlName();
            QWidget *control = Child(main, qPrintable(name));
            QVERIFY2(InView(QRect(control->mapTo(viewport, QPoint(0, 0)), control->size()), viewport->size()),
                     qPrintable(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::qWait(20); // nothing is asked for after it
        QCOMPARE(main.size(), fitted);
    }

    // On a screen that holds the window nothing changes: its own size, no
    // scroll area, the client area at the top left.
    void aScreenThatHoldsTheWindowChangesNothing()
    {
        const WorkArea area(QRect(0, 0, 800, 600));
        ui::MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::qWait(20);
        QCOMPARE(main.size(), MainSize);
        QCOMPARE(main.minimumSize(), MainSize);
        QCOMPARE(main.maximumSize(), MainSize);
        QVERIFY(!main.findChild<QScrollArea *>(QStringLiteral("ClientScroller")));
        QCOMPARE(test_support::ClientOf(main)->mapTo(&main, QPoint(0, 0)), QPoint(0, 0));
    }

    // The bar shows whether its window is the active one: at start, when
    // another window takes the focus, and when the focus comes back.
    void ownTitleBarShowsTheActiveState()
    {
        const OwnTitleBar own;
        ui::MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QWidget *bar = Child(main, "TitleBar");
        const QPalette palette = bar->palette();
        // What the window has drawn on its screen, not a fresh drawing of it.
        const auto shown = [&main, bar] {
            QCoreApplication::processEvents();
            const QImage image = main.screen()->grabWindow(main.winId()).toImage();
            return image.pixel(bar->width() / 2, 3);
        };
        QTRY_COMPARE(shown(), palette.color(QPalette::Mid).rgb());

        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_COMPARE(shown(), palette.color(QPalette::Button).rgb());

        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTRY_COMPARE(shown(), palette.color(QPalette::Mid).rgb());
    }

    void ownTitleBarCloseIsTheFrameClose()
    {
        const OwnTitleBar own;
        auto main = std::make_unique<ui::MainWindow>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QWidget *about = test_support::OpenAbout(*main);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(test_support::ClientOf(*about)->mapTo(about, QPoint(0, 0)), QPoint(0, TitleBarHeight));
        QCOMPARE(Child(*about, AboutCloseButton)->geometry().top(), 168);

        // On About it is Close: the main window comes back.
        QTest::mouseClick(Child(*about, "TitleBar")->findChild<QAbstractButton *>(), Qt::LeftButton);
        QTRY_VERIFY(main->isVisible());
        QVERIFY(!about->isVisible());

        // On the main window it closes it.
        QTest::mouseClick(Child(*main, "TitleBar")->findChild<QAbstractButton *>(), Qt::LeftButton);
        QTRY_VERIFY(!main->isVisible());
    }
};

REGISTER_UI_TEST(WindowFrameTest);

#include "window_frame_test.moc"

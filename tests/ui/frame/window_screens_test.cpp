// The windows on two screens side by side, LEFT at the scale 1 and RIGHT
// at 2 (two_screens.json, QT_SCREEN_SCALE_FACTORS), fitted to their
// screens as on a desktop: put on a screen that holds it, a window stays
// where it is put at its own size; on one that does not, it is fitted into
// it; and it is fitted again when its screen's work area changes.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "frame/window_frame.hpp"
#include "test_support.hpp"
#include "windows/main_window.hpp"

namespace {

const QSize MainSize(673, 443);

// Windows shown while one lives are fitted to their screens, as on a
// desktop.
struct FitsScreens {
    FitsScreens() { ui::SetFitsScreensForTests(true); }
    ~FitsScreens()
    {
        ui::SetFitsScreensForTests(false);
        ui::SetWorkAreaForTests(QRect());
    }
};

QScreen *ScreenNamed(const char *name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    qFatal("no screen %s: the test runs on two_screens.json's", name);
}

} // namespace

class WindowScreensTest : public QObject {
    Q_OBJECT

    // Puts a window's frame at a place, as a user does, and waits for the
    // window to have taken its screen.
    static void Put(QWidget &window, QPoint at, QScreen *screen)
    {
        window.move(at);
        QTRY_COMPARE(window.windowHandle()->screen(), screen);
        QTest::qWait(20); // the fit comes once the move is taken
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(ScreenNamed("LEFT")->geometry(), QRect(0, 0, 1280, 1600));
        QCOMPARE(ScreenNamed("RIGHT")->geometry(), QRect(1280, 0, 640, 800));
    }

    // LEFT holds the window, RIGHT at 2 is too narrow for it: there it is
    // fitted into RIGHT, its top where it was put, and back on LEFT it is
    // where it is put, at its own size again; each time as a plain window
    // of its size put at the same places.
    void aWindowLandsWhereItIsPut()
    {
        const FitsScreens fits;
        ui::MainWindow main;
        QWidget plain;
        plain.setFixedSize(MainSize);
        for (QWidget *window : {static_cast<QWidget *>(&main), &plain}) {
            window->move(100, 100);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        QScreen *left = ScreenNamed("LEFT");
        QScreen *right = ScreenNamed("RIGHT");
        QCOMPARE(main.windowHandle()->screen(), left);
        QCOMPARE(main.size(), MainSize);

        Put(main, QPoint(1300, 100), right);
        Put(plain, QPoint(1300, 100), right);
        QTRY_VERIFY(right->availableGeometry().contains(main.frameGeometry()));
        QVERIFY(main.width() < MainSize.width());
        QCOMPARE(main.height(), MainSize.height() + main.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        QCOMPARE(main.frameGeometry().top(), plain.frameGeometry().top());

        Put(main, QPoint(100, 100), left);
        Put(plain, QPoint(100, 100), left);
        QTRY_COMPARE(main.size(), MainSize);
        QCOMPARE(main.frameGeometry().topLeft(), plain.frameGeometry().topLeft());
    }

    // When the work area of the window's screen changes (as a panel comes
    // and goes), the window is fitted again; a change on another screen,
    // the one it was on before, changes nothing.
    void aChangedWorkAreaFitsTheWindowAgain()
    {
        const FitsScreens fits;
        ui::MainWindow main;
        main.move(100, 100);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QScreen *left = ScreenNamed("LEFT");
        QScreen *right = ScreenNamed("RIGHT");
        Put(main, QPoint(1300, 100), right);
        Put(main, QPoint(100, 100), left);
        QTRY_COMPARE(main.size(), MainSize);

        const QRect panelled(0, 300, 1280, 300);
        ui::SetWorkAreaForTests(panelled);
        emit right->availableGeometryChanged(right->availableGeometry());
        QTest::qWait(20);
        QCOMPARE(main.size(), MainSize);
        emit left->availableGeometryChanged(panelled);
        QTRY_VERIFY(panelled.contains(main.frameGeometry()));
        QVERIFY(main.height() < MainSize.height());

        ui::SetWorkAreaForTests(QRect());
        emit left->availableGeometryChanged(left->availableGeometry());
        QTRY_COMPARE(main.size(), MainSize);
    }
};

REGISTER_UI_TEST(WindowScreensTest);

#include "window_screens_test.moc"

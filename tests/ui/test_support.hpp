// Shared pieces of the window tests: the test class registry, finding a
// named control, what a screen reader speaks, opening About, and a fixture
// with a fresh main window.
#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "build_config.hpp"
#include "windows/control_roles.hpp"

#include "windows/about_window.hpp"
#include "windows/main_window.hpp"

namespace test_support {

using Factory = std::function<std::unique_ptr<QObject>()>;

// Qt Test stops a test function after five minutes. A class whose length
// is set by its caller, such as a long random walk, runs without that.
enum class Watchdog { On, Off };

struct RegisteredClass {
    Factory factory;
    Watchdog watchdog;
};

inline std::map<std::string, RegisteredClass> &Registry()
{
    static std::map<std::string, RegisteredClass> registry;
    return registry;
}

struct Registration {
    Registration(const char *name, Factory factory, Watchdog watchdog = Watchdog::On)
    {
        Registry().emplace(name, RegisteredClass{std::move(factory), watchdog});
    }
};

// A window's control (or other part) by its name, wherever it lies in the
// window.
template <typename T = QWidget>
T *Child(const QWidget &window, const char *name)
{
    T *child = window.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control %s of the expected kind on %s", name, qPrintable(window.objectName()));
    return child;
}

// What a screen reader speaks for a control or window: its name, or
// another of its texts.
inline QString Spoken(QObject *object, QAccessible::Text text = QAccessible::Name)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(text) : QString();
}

// Opens the About window as a user does, with a click on About, and
// returns it.
inline ui::AboutWindow *OpenAbout(const ui::MainWindow &main)
{
    QTest::mouseClick(Child<QPushButton>(main, ui::roles::AboutButton), Qt::LeftButton);
    return main.aboutWindow();
}

// Replaces a box's or list's text by typing, as a user would: select all,
// type.
inline void Type(QWidget *control, const QString &text)
{
    QLineEdit *target = ui::FieldOf(control);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(target, Qt::Key_Delete);
    else
        QTest::keyClicks(target, text);
}

// The window's client area, which holds its controls and lines.
inline QWidget *ClientOf(const QWidget &window)
{
    return Child(window, "ClientArea");
}

// Whether a font asks for the design's face: by name where it is
// installed; where it is not, the font asks for its look-alikes alone.
inline bool AsksForFace(const QFont &font, const QString &face)
{
    if (QFontDatabase::hasFamily(face))
        return font.families().value(0) == face;
    return !font.families().isEmpty() && !font.families().contains(face);
}

// One row of a window's design, as a test writes it out: the control's
// name, its class, its rectangle in twips and its caption or initial text.
struct ExpectedControl {
    const char *name;
    const char *kind;
    int left, top, width, height;
    QString text;

    QRect twips() const { return {left, top, width, height}; }
};

// A window's design as a table of test rows, one row a control: its kind,
// its rectangle in twips and its text, tagged by its name.
inline void AddControlRows(std::span<const ExpectedControl> controls)
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");
    for (const ExpectedControl &c : controls)
        QTest::newRow(c.name) << c.kind << c.twips() << c.text;
}

// The program's name as the windows give it: a fixed text, whatever
// version the build has.
inline QString ProgramTitle()
{
    return QStringLiteral("Dovrik's Profile Vellix v. 1.1");
}

// How many of the main window's controls take the focus: every row of its
// table but the labels.
inline int MainWindowFocusableCount()
{
    const auto rows = ui::MainWindowControls();
    return static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const ui::ControlRow &row) { return row.kind != ui::Kind::Label; }));
}

// A design rectangle in logical pixels: 15 twips to the pixel.
inline QRect Pixels(const QRect &twips)
{
    return {twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15};
}

// The control that holds the focus, named as the window names it: a list's
// edit field counts as the list.
inline QString FocusedControlName()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused->parentWidget() && focused->parentWidget()->inherits("QComboBox"))
        focused = focused->parentWidget();
    return focused ? focused->objectName() : QString();
}

// A fresh main window for every test function, shown and active, and the
// ways a user drives it.
class MainWindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<ui::MainWindow> form;

    QLineEdit *box(const char *name) const { return Child<QLineEdit>(*form, name); }
    QComboBox *list(const char *name) const { return Child<QComboBox>(*form, name); }

    void press(const char *button) const
    {
        QTest::mouseClick(Child<QPushButton>(*form, button), Qt::LeftButton);
    }

    ui::AboutWindow *openAbout() const { return OpenAbout(*form); }

    // The text field of a box or of a list, as the window finds it.
    static QLineEdit *FieldOf(QWidget *control) { return ui::FieldOf(control); }

    void type(QWidget *control, const QString &text) const { Type(control, text); }

    // Opens a list's drop-down with the mouse and clicks the entry.
    void choose(const char *listName, const QString &entry) const
    {
        QComboBox *combo = list(listName);
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 5, combo->height() / 2));
        QAbstractItemView *view = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const int row = combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(row >= 0, qPrintable(entry));
        const QModelIndex index = combo->model()->index(row, 0);
        view->scrollTo(index);
        // The list ignores a release that comes sooner than a double click
        // after it opened, as a user's hand never does. Nothing shows when
        // that guard ends, so this is a wait on the clock; initTestCase
        // makes the interval short.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        const QPoint centre = view->visualRect(index).center();
        QTest::mouseMove(view->viewport(), centre);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(!view->window()->isVisible());
        QCOMPARE(combo->currentText(), entry);
    }

private slots:
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(60); }
    void init()
    {
        form = std::make_unique<ui::MainWindow>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }
};

} // namespace test_support

#define REGISTER_UI_TEST(Class, ...)                                                                         \
    static const test_support::Registration Class##Registration(                                             \
        #Class, [] { return std::make_unique<Class>(); } __VA_OPT__(, ) __VA_ARGS__)

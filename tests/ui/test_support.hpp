// Shared pieces of the window tests: the test class registry and a way to
// find a named control.
#pragma once

#include <QApplication>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "form1.hpp"

namespace test_support {

using Factory = std::function<std::unique_ptr<QObject>()>;

inline std::map<std::string, Factory> &Registry()
{
    static std::map<std::string, Factory> registry;
    return registry;
}

struct Registration {
    Registration(const char *name, Factory factory) { Registry().emplace(name, std::move(factory)); }
};

template <typename T = QWidget>
T *Child(const QWidget &window, const char *name)
{
    T *child = window.findChild<T *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!child)
        qFatal("no control %s of the expected kind on %s", name, qPrintable(window.objectName()));
    return child;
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

// A fresh main window for every test function, shown and active.
class MainWindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<ui::Form1> form;

private slots:
    void init()
    {
        form = std::make_unique<ui::Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }
};

} // namespace test_support

#define REGISTER_UI_TEST(Class)                                                                              \
    static const test_support::Registration Class##Registration(#Class,                                      \
                                                                [] { return std::make_unique<Class>(); })

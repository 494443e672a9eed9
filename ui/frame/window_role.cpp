/*
 * Keeps a window's accessible role in a dynamic property, and answers Qt's accessibility look-ups
 * for such windows with a plain widget interface in that role. GiveRole installs the factory on
 * its first call.
 */
#include "frame/window_role.hpp"

#include <QAccessibleWidget>
#include <QWidget>

namespace ui {

namespace {

// The property that carries a window's role.
constexpr char RoleProperty[] = "vellixAccessibleRole";

QAccessibleInterface *WindowWithRole(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType() || !static_cast<QWidget *>(object)->isWindow())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QVariant role = widget->property(RoleProperty);
    // Qt asks again with each base class's name; only the object's own class is answered here.
    if (!role.isValid() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void GiveRole(QWidget *window, QAccessible::Role role)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&WindowWithRole);
        return true;
    }();
    (void)factoryInstalled;
    window->setProperty(RoleProperty, static_cast<int>(role));
}

} // namespace ui

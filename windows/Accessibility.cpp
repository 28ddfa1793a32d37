/*
 * Gives top-level plain widgets the accessible role of a window, and returns null for the rest so
 * that Qt looks further.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace zvonkopad {

namespace {

QAccessibleInterface *windowInterface(const QString &className, QObject *object)
{
    // Qt retries with base class names, so subclasses can arrive as QWidget.
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) {
        return nullptr;
    }
    auto *widget = static_cast<QWidget *>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(windowInterface);
}

} // namespace zvonkopad

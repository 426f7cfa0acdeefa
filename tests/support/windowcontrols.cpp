#include "support/windowcontrols.h"

#include <QMenu>
#include <QWidget>

namespace {

// A widget that is a window of its own (a dialog, the search window), other than a menu.
bool isOtherWindow(const QObject* o)
{
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && w->isWindow() && !qobject_cast<const QMenu*>(w);
}

QObject* find(const QObject& parent, const QString& name)
{
    for (QObject* child : parent.children())
        if (child->objectName() == name)
            return child;
    for (QObject* child : parent.children()) {
        if (isOtherWindow(child))
            continue;
        if (QObject* found = find(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

QObject* findControl(const QObject& window, const QString& name)
{
    QObject* found = find(window, name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

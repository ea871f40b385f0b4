/*
 * Keeps a widget's control id in a dynamic property; reading gives 0 for a null widget or an unset
 * id, and find returns the first matching direct child.
 */
#include "controls/ControlId.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char kProperty[] = "pyroControlId";
}

namespace controlid {

void set(QWidget *widget, int id)
{
    if (widget)
        widget->setProperty(kProperty, id);
}

int of(const QWidget *widget)
{
    return widget ? widget->property(kProperty).toInt() : 0;
}

QWidget *find(const QWidget *parent, int id)
{
    if (!parent)
        return nullptr;
    // Nested children are skipped, and asking for id 0 also matches a child that never got an id.
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (of(child) == id)
            return child;
    return nullptr;
}

} // namespace controlid

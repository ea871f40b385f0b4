/*
 * Each builder creates the widget as a child of the given parent, which owns it, places it at
 * fixed geometry and returns it for callers that need to keep it.
 */
#include "recipes/ProductsControls.h"

#include "recipes/core/RecipeRules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace productcontrols {

QLabel *label(QWidget *parent, const QString &text, const QRect &r)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

QLabel *picture(QWidget *parent, const QPixmap &pm, QPoint at)
{
    auto *l = new QLabel(parent);
    l->setPixmap(pm);
    // The label takes the pixmap's own size, so callers give only the top-left corner.
    l->setGeometry(QRect(at, pm.size()));
    return l;
}

QGroupBox *group(QWidget *parent, const QString &title, const QRect &r)
{
    auto *g = new QGroupBox(title, parent);
    g->setGeometry(r);
    return g;
}

} // namespace productcontrols

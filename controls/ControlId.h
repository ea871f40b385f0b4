#pragma once
// Control ids of child widgets, as dialogs number their controls. A widget
// without one has id 0.

class QWidget;

namespace controlid {

void set(QWidget *widget, int id);
int of(const QWidget *widget);
// The direct child of `parent` with that id, or nullptr.
QWidget *find(const QWidget *parent, int id);

} // namespace controlid

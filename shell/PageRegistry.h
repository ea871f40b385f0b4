#pragma once
// Page factories by command id: the hub's buttons (1000-1007) and the menu
// commands that open pages (32782, 32783, 32793) look their page up here, so
// each subsystem plugs its pages in without the hub knowing them.

#include <functional>
#include <vector>

class QWidget;

namespace pages {

// Opens the page for one command; `parent` is the hub view.
using Factory = std::function<void(QWidget *parent)>;

void registerPage(int commandId, Factory factory);
// Runs the command's page; false (and nothing happens) when none is registered.
bool openPage(int commandId, QWidget *parent);
// The commands that have a page, in id order.
std::vector<int> commands();
// Removes every registration (tests).
void clear();

} // namespace pages

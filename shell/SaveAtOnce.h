#pragma once
// Controls that store what the operator sets the moment it is set (a check
// box, a channel's colour or show flag): a save the database refuses stores
// nothing, so the control shows again what it showed before, the stored
// value, and never a value that was never stored. Nothing is read back:
// the database that refused the save may refuse the read as well.

#include <functional>

class QAbstractButton;

namespace saveatonce {

// Runs `store`, the save of what a control shows now; when it is refused
// (false), `showBefore` puts back into the control what it showed before,
// and only then are the save's boxes shown. Whether the value was stored.
bool run(const std::function<bool()> &store, const std::function<void()> &showBefore);

// For a check box just clicked: `store` saves the state it shows now;
// refused, the box shows the state from before the click again (without
// a signal of its own).
bool checkBox(QAbstractButton *box, const std::function<bool(bool on)> &store);

} // namespace saveatonce

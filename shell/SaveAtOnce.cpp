#include "shell/SaveAtOnce.h"

#include "shell/core/MessageBox.h"

#include <QAbstractButton>
#include <QSignalBlocker>

namespace saveatonce {

bool run(const std::function<bool()> &store, const std::function<void()> &showBefore)
{
    // The refusal is told once the control shows the stored value again,
    // so the operator never reads it beside a value that was not stored.
    msg::HeldBoxes told;
    const bool stored = store();
    const QList<msg::HeldBoxes::Held> boxes = told.end();
    if (!stored && showBefore)
        showBefore();
    for (const msg::HeldBoxes::Held &box : boxes)
        msg::showHeld(box);
    return stored;
}

bool checkBox(QAbstractButton *box, const std::function<bool(bool on)> &store)
{
    const bool on = box->isChecked();
    return run([&] { return store(on); },
               [box, on] {
                   const QSignalBlocker quiet(box);
                   box->setChecked(!on);
               });
}

} // namespace saveatonce

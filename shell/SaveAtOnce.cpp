#include "shell/SaveAtOnce.h"

#include <QAbstractButton>
#include <QSignalBlocker>

namespace saveatonce {

bool run(const std::function<bool()> &store, const std::function<void()> &showBefore)
{
    if (store())
        return true;
    if (showBefore)
        showBefore();
    return false;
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

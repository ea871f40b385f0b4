#pragma once
// The message sink the program's windows use: each box is a QMessageBox.
// The application installs it at start-up; tests keep their recorder.

#include "shell/core/MessageBox.h"

namespace msg {

void installWidgetSink();

} // namespace msg

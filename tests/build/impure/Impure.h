#pragma once
// A core file that includes a widget header: the purity check must refuse it.
#include <QtWidgets/QWidget>

#pragma once
// The oven page's pictures, drawn in code: the six maker and model buttons
// (add, change, delete), the signal tower on the sketch, the oven in the
// model group and the picture of the maker and model dialogs.

#include <QPixmap>

namespace machinepictures {

enum class Action { Add, Change, Delete };

// A button picture: the action's sign on a tile, a factory for makers, an
// oven for models.
QPixmap makerButton(Action action);
QPixmap modelButton(Action action);
QPixmap ovenPicture();   // the oven in the model group
QPixmap dialogPicture(); // the maker and model dialogs' picture

} // namespace machinepictures

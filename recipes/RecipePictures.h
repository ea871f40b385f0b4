#pragma once
// The recipe pages' pictures, drawn from code: the new, rename and delete
// buttons, the signal tower on the machine outline, the recipe, oven and
// solder group pictures, and the name picture of the two recipe dialogs.

#include <QPixmap>

namespace recipepictures {

QPixmap newButton();    // a sheet with a green plus
QPixmap renameButton(); // a sheet with a pencil
QPixmap deleteButton(); // a sheet with a red cross
QPixmap recipeGroup();  // a clipboard with a list
QPixmap ovenGroup();    // a wave-soldering machine
QPixmap solderGroup();  // two solder bars
QPixmap recipeName();   // a small clipboard

} // namespace recipepictures

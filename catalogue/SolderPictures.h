#pragma once
// Pictures of the solder paste page, its supplier dialog and the paste
// wizard, drawn in code: the six picture-button faces, the paste jar beside
// a name, and the tall picture on the left of each wizard page.

#include <QPixmap>

namespace solderpictures {

enum class Button {
    AddSupplier,    // a supplier building with a plus
    RenameSupplier, // the building with a pencil
    RemoveSupplier, // the building with a cross
    NewPaste,       // a paste jar with a plus
    EditPaste,      // the jar with a pencil
    RemovePaste,    // the jar with a cross
};

inline constexpr int kButtonSize = 32;

QPixmap button(Button which);
// A paste jar, 32 x 32.
QPixmap pasteJar();
// The picture on the left of wizard page 1 to 5, 120 x 220: a board riding
// over a solder wave, the part the page is about in red.
QPixmap wizardPicture(int page);

} // namespace solderpictures

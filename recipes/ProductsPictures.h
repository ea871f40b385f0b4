#pragma once
// The small pictures of the product pages, drawn from code: the new, modify
// and delete buttons, the board beside the product list and the details
// name, and the photo beside the picture buttons.

#include <QPixmap>

namespace productpictures {

constexpr int kButtonSize = 32;

QPixmap newButton();    // a board with a green plus
QPixmap modifyButton(); // a board with a pencil
QPixmap deleteButton(); // a board with a red cross
QPixmap board();        // a circuit board with chips and probes
QPixmap photo();        // a framed photo with a mountain and a sun

} // namespace productpictures

#pragma once
// The signal tower the oven pages stand on the right end of their oven
// sketch: red, yellow and green lamps on a post, 8 x 50, drawn in code.

#include <QPixmap>

QPixmap signalTowerPicture();

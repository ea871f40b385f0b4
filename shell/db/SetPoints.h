#pragma once
// The zone set-points of a recipe, as every page that shows them reads
// them: the `RecipeSettings` rows of the recipe in table order, each taken
// only while its `Zone` is the next one expected (1, 2, ...), up to `zones`
// pairs. Zones without an accepted row stay empty texts.

#include "shell/db/Scan.h"

#include <QString>
#include <QStringList>

namespace db {

struct ZoneSetPoints {
    QStringList top;    // "Top Heater" of zone 1, 2, ... (`zones` entries)
    QStringList bottom; // "Bottom Heater"
    ScanResult result;  // stopped() when RecipeSettings was empty (the message has been shown)
};

ZoneSetPoints readZoneSetPoints(const QString &recipeId, int zones, QObject *parent = nullptr);

} // namespace db

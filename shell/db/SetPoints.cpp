/*
 * Reads up to `zones` heater text pairs of one recipe from RecipeSettings through eachMatch, into
 * lists pre-sized so each zone has an entry.
 */
#include "shell/db/SetPoints.h"

#include "shell/core/TextConv.h"

namespace db {

ZoneSetPoints readZoneSetPoints(const QString &recipeId, int zones, QObject *parent)
{
    ZoneSetPoints sp;
    zones = qMax(0, zones);
    for (int j = 0; j < zones; ++j) {
        sp.top << QString();
        sp.bottom << QString();
    }
    int next = 0;
    sp.result = eachMatch(
        "RecipeSettings", "RecipeID", recipeId,
        [&](Recordset &row) {
            if (next >= zones)
                return;
            QString zone;
            row.GetText("Zone", zone);
            // Out-of-order rows are skipped: with Zone rows 1, 3, 2 only zones 1 and 2 are filled,
            // since 3 arrived while 2 was expected.
            if (conv::asciiToInt(zone) != next + 1)
                return;
            row.GetText("Top Heater", sp.top[next]);
            row.GetText("Bottom Heater", sp.bottom[next]);
            ++next;
        },
        parent);
    return sp;
}

} // namespace db

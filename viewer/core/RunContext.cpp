/*
 * Reads the open run's context from the master tables into OvenContext, PasteWindow and
 * ChannelSettings. The single lookups go through firstValue and return noKeyText() for an empty
 * argument or an empty table. loadRecipe is the main path: it resets the context, reads the Recipe
 * row, and sets zoneCount before it calls loadZoneLengths and loadZoneSetPoints. The order matters
 * because both derive the zone count N from context.zoneCount through ovenZones.
 * loadChannelSettings and channelSwatchRect supply the colours and the geometry that the legend
 * uses.
 */
#include "viewer/core/RunContext.h"

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Scan.h"
#include "shell/db/SetPoints.h"

#include <QRgb>

#include <algorithm>

namespace viewer {

namespace {

// The text of `column` in the first row whose `keyColumn` equals `key`
// ("" for no row or NULL); `empty` says whether the table was empty.
QString firstValue(const char *table, const char *keyColumn, const QString &key, const char *column, QObject *parent,
                   bool *empty, bool *read = nullptr)
{
    db::ScanResult result;
    // `empty` means the lookup stopped on an empty table; `read` is false only when the lookup
    // failed.
    const QString value =
        db::lookup(QLatin1String(table), keyColumn, key, column, parent, db::EmptyTest::Stop, &result);
    *empty = result.stopped();
    if (read)
        *read = !result.failed();
    return value;
}

int colourComponent(const QString &text)
{
    // The double modulo keeps the result in 0..255 also for negatives: "300" gives 44, "-1" gives
    // 255.
    return ((conv::asciiToInt(text) % 256) + 256) % 256;
}

// The oven's zone count N as the lists take it.
int ovenZones(const OvenContext &context)
{
    // N is zoneCount minus the lead-in and lead-out positions, clamped so that index N + 2 stays
    // inside the lists: zoneCount 2 gives 0, zoneCount 7 gives 5.
    return std::clamp(context.zoneCount - 2, 0, kMaxOvenZones);
}

} // namespace

QString noKeyText()
{
    return QString(QChar(1));
}

QString runProductId(const QString &runId, QObject *parent, bool *read)
{
    // Set before the early return, so an empty runId counts as read.
    if (read)
        *read = true;
    if (runId.isEmpty())
        return noKeyText();
    bool empty = false;
    const QString id = firstValue("RunData", "RunID", runId, "ProductID", parent, &empty, read);
    // Only an empty table gives the no-key text; a missing row or NULL passes on what lookup
    // returned.
    return empty ? noKeyText() : id;
}

QString runRecipeId(const QString &runId, QObject *parent)
{
    if (runId.isEmpty())
        return noKeyText();
    bool empty = false;
    const QString id = firstValue("RunData", "RunID", runId, "RecipeID", parent, &empty);
    return empty ? noKeyText() : id;
}

QByteArray storedProductName(const QString &productId, QObject *parent)
{
    if (productId.isEmpty())
        return noKeyText().toUtf8();
    QByteArray name;
    const db::ScanResult result = db::firstMatch(
        QStringLiteral("Products"), "ProductID", productId,
        [&](db::Recordset &row) { name = row.TextBytes("ProductName"); }, parent);
    // The name is read as stored bytes; an empty Products table gives the no-key text encoded as
    // UTF-8.
    return result.stopped() ? noKeyText().toUtf8() : name;
}

QString runUserName(const QString &runId, QObject *parent)
{
    bool empty = false;
    // There is no empty-argument check here, so an empty runId is still looked up.
    const QString name = firstValue("RunData", "RunID", runId, "User Name", parent, &empty);
    return empty ? noKeyText() : name;
}

int zoneCount(const QString &ovenId, QObject *parent)
{
    bool empty = false;
    const QString zones = firstValue("OvenModels", "OvenID", ovenId, "Number Zones", parent, &empty);
    // An empty OvenModels table gives 1 zone before loadRecipe adds its clamp and the 2 end
    // positions.
    return empty ? 1 : conv::asciiToInt(zones);
}

void resetRunContext(OvenContext &context, PasteWindow &window)
{
    context.beltSpeed.clear();
    for (auto *list : {&context.topHeater, &context.bottomHeater, &context.runZoneLength})
        for (QString &entry : *list)
            entry.clear();
    // zoneCount 2 means N = 0, so [0] and [1] are the two "50" ends and lengths [1] and [2] hold
    // "31" and "38", the same layout a real oven uses.
    context.zoneCount = 2;
    context.topHeater[0] = context.topHeater[1] = QStringLiteral("50");
    context.bottomHeater[0] = context.bottomHeater[1] = QStringLiteral("50");
    context.runZoneLength[1] = QStringLiteral("31");
    context.runZoneLength[2] = QStringLiteral("38");
    for (QString *field :
         {&window.liquidousTemp, &window.targetPeakTemp, &window.soakStartT, &window.soakEndT, &window.targetRampRate,
          &window.minRampRate, &window.maxRampRate, &window.minSoakTime, &window.maxSoakTime, &window.minTAL,
          &window.maxTAL, &window.minPeakTemp, &window.maxPeakTemp, &window.minCoolRate, &window.maxCoolRate,
          &window.maxSoakRate, &window.minSoakRate, &window.maxReflowRate, &window.minReflowRate})
        field->clear();
}

QString recipeNotFoundText()
{
    return QStringLiteral("找不到本曲线的工艺,输送速度、设定温度和工艺窗口不能显示.");
}

RecipeKeys loadRecipe(OvenContext &context, PasteWindow &window, const QString &recipeId, PasteReference *loaded,
                      QObject *parent)
{
    // The reset comes first so that nothing of the previous run survives when the recipe is
    // missing or the table is empty.
    resetRunContext(context, window);
    RecipeKeys keys;
    const db::ScanResult recipe = db::firstMatch(
        QStringLiteral("Recipe"), "RecipeID", recipeId,
        [&](db::Recordset &row) {
            row.GetText("RecipeID", keys.recipeId);
            row.GetText("OvenID", keys.ovenId);
            row.GetText("PasteID", keys.pasteId);
            row.GetText("BeltSpeed", context.beltSpeed);
        },
        parent);
    keys.found = recipe.found();
    // An empty Recipe table returns before any oven, set-point or paste step runs.
    if (recipe.stopped())
        return keys;
    // A missing key is reported only when the scan completed, and the later steps then run with
    // empty keys.
    if (!keys.found && recipe.outcome == db::Outcome::Done)
        msg::show(parent, recipeNotFoundText());
    // For example, 5 zones in OvenModels gives zoneCount 7, and an empty OvenModels gives 1 + 2 =
    // 3. This assignment must come before the two loads below.
    context.zoneCount = std::clamp(zoneCount(keys.ovenId, parent), 0, kMaxOvenZones) + 2;
    loadZoneLengths(context, keys.ovenId, parent);
    loadZoneSetPoints(context, keys.recipeId, parent);
    loadPasteLimits(window, keys.pasteId, loaded, parent);
    return keys;
}

void loadZoneLengths(OvenContext &context, const QString &ovenId, QObject *parent)
{
    const int zones = ovenZones(context);
    // A zone without a row (or with a NULL length) has no length: nothing of
    // an earlier oven's lengths is kept.
    ZoneTexts lengths;
    // Rows are accepted only in strict sequence: numbers 1, 3, 2 in table order take zone 1, skip
    // 3, then take 2, so zone 3 stays "". Zone k lands in [k + 1].
    int next = 1;
    const db::ScanResult result = db::eachMatch(
        QStringLiteral("OvenZones"), "OvenID", ovenId,
        [&](db::Recordset &row) {
            if (next > zones || conv::asciiToInt(row.Text("Number")) != next)
                return;
            lengths[next + 1] = row.Text("Length");
            ++next;
        },
        parent);
    // An empty OvenZones table keeps the context's lengths as they were.
    if (result.stopped())
        return;
    // The whole list is replaced, so positions beyond this oven's zones are blank; the two fixed
    // ends are then written. With N = 5 they are [1] = "31" and [7] = "38".
    context.runZoneLength = lengths;
    context.runZoneLength[1] = QStringLiteral("31");
    context.runZoneLength[zones + 2] = QStringLiteral("38");
}

void loadZoneSetPoints(OvenContext &context, const QString &recipeId, QObject *parent)
{
    const int zones = ovenZones(context);
    const db::ZoneSetPoints sp = db::readZoneSetPoints(recipeId, zones, parent);
    if (sp.result.stopped())
        return;
    // With N = 5, entries [0] and [6] are "50", and entries [1] to [5] come from sp.top[0] to
    // sp.top[4].
    context.topHeater[0] = context.topHeater[zones + 1] = QStringLiteral("50");
    context.bottomHeater[0] = context.bottomHeater[zones + 1] = QStringLiteral("50");
    for (int k = 1; k <= zones; ++k) {
        context.topHeater[k] = sp.top[k - 1];
        context.bottomHeater[k] = sp.bottom[k - 1];
    }
}

bool loadPasteLimits(PasteWindow &window, const QString &pasteId, PasteReference *loaded, QObject *parent)
{
    // The result is whether a paste row was found; every field is cleared inside the row callback,
    // so with no row the window keeps its earlier values.
    return db::firstMatch(
               QStringLiteral("SolderPastes"), "PasteID", pasteId,
               [&](db::Recordset &row) {
                   // A NULL limit reads as empty, never as the previous paste's.
                   for (QString *field :
                        {&window.liquidousTemp, &window.targetPeakTemp, &window.soakStartT, &window.soakEndT,
                         &window.targetRampRate, &window.minRampRate, &window.maxRampRate, &window.minSoakTime,
                         &window.maxSoakTime, &window.minTAL, &window.maxTAL, &window.minPeakTemp, &window.maxPeakTemp,
                         &window.minCoolRate, &window.maxCoolRate, &window.maxSoakRate, &window.minSoakRate,
                         &window.maxReflowRate, &window.minReflowRate})
                       field->clear();
                   row.GetText("Liquidous Temp", window.liquidousTemp);
                   row.GetText("Target Peak Temp", window.targetPeakTemp);
                   row.GetText("Soak StartT", window.soakStartT);
                   row.GetText("Soak EndT", window.soakEndT);
                   // This is taken right after the four reference columns are read, so it holds
                   // exactly those values of this paste.
                   if (loaded)
                       *loaded = {window.liquidousTemp, window.targetPeakTemp, window.soakStartT, window.soakEndT};
                   row.GetText("Target Ramp Rate", window.targetRampRate);
                   row.GetText("Min Ramp Rate", window.minRampRate);
                   row.GetText("Max Ramp Rate", window.maxRampRate);
                   row.GetText("Min Soak Time", window.minSoakTime);
                   row.GetText("Max Soak Time", window.maxSoakTime);
                   row.GetText("Min TAL", window.minTAL);
                   row.GetText("Max TAL", window.maxTAL);
                   row.GetText("Min Peak Temp", window.minPeakTemp);
                   row.GetText("Max Peak Temp", window.maxPeakTemp);
                   row.GetText("Min Cool Rate", window.minCoolRate);
                   row.GetText("Max Cool Rate", window.maxCoolRate);
                   row.GetText("Max Soak  Rate", window.maxSoakRate);
                   row.GetText("Min Soak Rate", window.minSoakRate);
                   row.GetText("Max Reflow Rate", window.maxReflowRate);
                   row.GetText("Min Reflow Rate", window.minReflowRate);
               },
               parent)
        .found();
}

SmallSwatches loadChannelSettings(ChannelSettings &channels, const QString &productId, QObject *parent)
{
    // Show flags and labels are reset, but colours are not, so an input without a row keeps its
    // previous colour.
    channels.show.fill(false);
    for (QString &label : channels.channelLabel)
        label.clear();
    SmallSwatches small{};
    // Each row is read on its own: a NULL component is 0 and a NULL Show is
    // empty, never the previous row's value.
    db::eachMatch(
        QStringLiteral("ProductLoggerSettings"), "ProductID", productId,
        [&](db::Recordset &row) {
            const QString name = row.Text("Name");
            const QString red = row.Text("ColourR");
            const QString green = row.Text("ColourG");
            const QString blue = row.Text("ColourB");
            const QString show = row.Text("Show");
            const QString label = row.Text("ChannelLabel");
            for (int n = 1; n <= kChannels; ++n) {
                // Matching is by exact name only; a later row with the same name overwrites an
                // earlier one.
                if (name != conv::format("Channel %d", n))
                    continue;
                channels.channelColour[n - 1] =
                    qRgb(colourComponent(red), colourComponent(green), colourComponent(blue));
                // A Show of "-1" marks the channel shown and "0" marks it small; any other value
                // does neither.
                channels.show[n - 1] = show == QLatin1String("-1");
                channels.channelLabel[n - 1] = label;
                small[n - 1] = show == QLatin1String("0");
                break;
            }
        },
        parent);
    return small;
}

QRect channelSwatchRect(int input, bool small)
{
    // A small swatch shares the normal cell's right and bottom edges: for input 2 the normal
    // rectangle is (1251, 90, 16, 16) and the small one is (1256, 95, 11, 11).
    return small ? QRect(1256, 55 + 20 * input, 11, 11) : QRect(1251, 50 + 20 * input, 16, 16);
}

} // namespace viewer

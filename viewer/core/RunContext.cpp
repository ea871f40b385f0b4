#include "viewer/core/RunContext.h"

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/DbOperation.h"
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
                   bool *empty)
{
    db::ScanResult result;
    const QString value =
        db::lookup(QLatin1String(table), keyColumn, key, column, parent, db::EmptyTest::Stop, &result);
    *empty = result.stopped();
    return value;
}

int colourComponent(const QString &text)
{
    return ((conv::asciiToInt(text) % 256) + 256) % 256;
}

// The oven's zone count N as the lists take it.
int ovenZones(const RunState &state)
{
    return std::clamp(state.zoneCount - 2, 0, kMaxOvenZones);
}

} // namespace

QString noKeyText()
{
    return QString(QChar(1));
}

QString runProductId(const QString &runId, QObject *parent)
{
    if (runId.isEmpty())
        return noKeyText();
    bool empty = false;
    const QString id = firstValue("RunData", "RunID", runId, "ProductID", parent, &empty);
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
    return result.stopped() ? noKeyText().toUtf8() : name;
}

QString runUserName(const QString &runId, QObject *parent)
{
    bool empty = false;
    const QString name = firstValue("RunData", "RunID", runId, "User Name", parent, &empty);
    return empty ? noKeyText() : name;
}

int zoneCount(const QString &ovenId, QObject *parent)
{
    bool empty = false;
    const QString zones = firstValue("OvenModels", "OvenID", ovenId, "Number Zones", parent, &empty);
    return empty ? 1 : conv::asciiToInt(zones);
}

void resetRunContext(RunState &state)
{
    state.beltSpeed.clear();
    for (auto *list : {&state.topHeater, &state.bottomHeater, &state.runZoneLength})
        for (QString &entry : *list)
            entry.clear();
    state.zoneCount = 2;
    state.topHeater[0] = state.topHeater[1] = QStringLiteral("50");
    state.bottomHeater[0] = state.bottomHeater[1] = QStringLiteral("50");
    state.runZoneLength[1] = QStringLiteral("31");
    state.runZoneLength[2] = QStringLiteral("38");
    for (QString *field :
         {&state.liquidousTemp, &state.targetPeakTemp, &state.soakStartT, &state.soakEndT, &state.targetRampRate,
          &state.minRampRate, &state.maxRampRate, &state.minSoakTime, &state.maxSoakTime, &state.minTAL, &state.maxTAL,
          &state.minPeakTemp, &state.maxPeakTemp, &state.minCoolRate, &state.maxCoolRate, &state.maxSoakRate,
          &state.minSoakRate, &state.maxReflowRate, &state.minReflowRate})
        field->clear();
}

QString recipeNotFoundText()
{
    return QStringLiteral("找不到本曲线的工艺,输送速度、设定温度和工艺窗口不能显示.");
}

RecipeKeys loadRecipe(RunState &state, const QString &recipeName, PasteReference *loaded, QObject *parent)
{
    resetRunContext(state);
    RecipeKeys keys;
    const db::ScanResult recipe = db::firstMatch(
        QStringLiteral("Recipe"), "Recipe Name", recipeName,
        [&](db::Recordset &row) {
            row.GetText("RecipeID", keys.recipeId);
            row.GetText("OvenID", keys.ovenId);
            row.GetText("PasteID", keys.pasteId);
            row.GetText("BeltSpeed", state.beltSpeed);
        },
        parent);
    keys.found = recipe.found();
    if (recipe.stopped())
        return keys;
    if (!keys.found && recipe.outcome == db::Outcome::Done)
        msg::show(parent, recipeNotFoundText());
    state.zoneCount = std::clamp(zoneCount(keys.ovenId, parent), 0, kMaxOvenZones) + 2;
    loadZoneLengths(state, keys.ovenId, parent);
    loadZoneSetPoints(state, keys.recipeId, parent);
    loadPasteLimits(state, keys.pasteId, loaded, parent);
    return keys;
}

void loadZoneLengths(RunState &state, const QString &ovenId, QObject *parent)
{
    const int zones = ovenZones(state);
    // A zone without a row (or with a NULL length) has no length: nothing of
    // an earlier oven's lengths is kept.
    ZoneTexts lengths;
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
    if (result.stopped())
        return;
    state.runZoneLength = lengths;
    state.runZoneLength[1] = QStringLiteral("31");
    state.runZoneLength[zones + 2] = QStringLiteral("38");
}

void loadZoneSetPoints(RunState &state, const QString &recipeId, QObject *parent)
{
    const int zones = ovenZones(state);
    const db::ZoneSetPoints sp = db::readZoneSetPoints(recipeId, zones, parent);
    if (sp.result.stopped())
        return;
    state.topHeater[0] = state.topHeater[zones + 1] = QStringLiteral("50");
    state.bottomHeater[0] = state.bottomHeater[zones + 1] = QStringLiteral("50");
    for (int k = 1; k <= zones; ++k) {
        state.topHeater[k] = sp.top[k - 1];
        state.bottomHeater[k] = sp.bottom[k - 1];
    }
}

bool loadPasteLimits(RunState &state, const QString &pasteId, PasteReference *loaded, QObject *parent)
{
    return db::firstMatch(
               QStringLiteral("SolderPastes"), "PasteID", pasteId,
               [&](db::Recordset &row) {
                   // A NULL limit reads as empty, never as the previous paste's.
                   for (QString *field :
                        {&state.liquidousTemp, &state.targetPeakTemp, &state.soakStartT, &state.soakEndT,
                         &state.targetRampRate, &state.minRampRate, &state.maxRampRate, &state.minSoakTime,
                         &state.maxSoakTime, &state.minTAL, &state.maxTAL, &state.minPeakTemp, &state.maxPeakTemp,
                         &state.minCoolRate, &state.maxCoolRate, &state.maxSoakRate, &state.minSoakRate,
                         &state.maxReflowRate, &state.minReflowRate})
                       field->clear();
                   row.GetText("Liquidous Temp", state.liquidousTemp);
                   row.GetText("Target Peak Temp", state.targetPeakTemp);
                   row.GetText("Soak StartT", state.soakStartT);
                   row.GetText("Soak EndT", state.soakEndT);
                   if (loaded)
                       *loaded = {state.liquidousTemp, state.targetPeakTemp, state.soakStartT, state.soakEndT};
                   row.GetText("Target Ramp Rate", state.targetRampRate);
                   row.GetText("Min Ramp Rate", state.minRampRate);
                   row.GetText("Max Ramp Rate", state.maxRampRate);
                   row.GetText("Min Soak Time", state.minSoakTime);
                   row.GetText("Max Soak Time", state.maxSoakTime);
                   row.GetText("Min TAL", state.minTAL);
                   row.GetText("Max TAL", state.maxTAL);
                   row.GetText("Min Peak Temp", state.minPeakTemp);
                   row.GetText("Max Peak Temp", state.maxPeakTemp);
                   row.GetText("Min Cool Rate", state.minCoolRate);
                   row.GetText("Max Cool Rate", state.maxCoolRate);
                   row.GetText("Max Soak  Rate", state.maxSoakRate);
                   row.GetText("Min Soak Rate", state.minSoakRate);
                   row.GetText("Max Reflow Rate", state.maxReflowRate);
                   row.GetText("Min Reflow Rate", state.minReflowRate);
               },
               parent)
        .found();
}

SmallSwatches loadChannelSettings(RunState &state, const QString &productId, QObject *parent)
{
    state.show.fill(QStringLiteral("0"));
    for (QString &label : state.channelLabel)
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
                if (name != conv::format("Channel %d", n))
                    continue;
                state.channelColour[n - 1] = qRgb(colourComponent(red), colourComponent(green), colourComponent(blue));
                state.show[n - 1] = show;
                state.channelLabel[n - 1] = label;
                small[n - 1] = show == QLatin1String("0");
                break;
            }
        },
        parent);
    return small;
}

QRect channelSwatchRect(int input, bool small)
{
    return small ? QRect(1256, 55 + 20 * input, 11, 11) : QRect(1251, 50 + 20 * input, 16, 16);
}

} // namespace viewer

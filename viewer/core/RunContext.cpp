#include "viewer/core/RunContext.h"

#include "shell/core/MessageBox.h"
#include "shell/db/DbOperation.h"
#include "shell/db/Recordset.h"
#include "shell/db/TextConv.h"

#include <QColor>

#include <algorithm>

namespace viewer {

namespace {

// One scan of `table`: opens it, shows the empty-table text when it holds
// no row, and runs `rows` on the open recordset. Returns the outcome of the
// working block (Stopped for an empty table).
template <class Rows>
db::Outcome scan(const char *table, QObject *parent, Rows rows)
{
    db::Recordset rs;
    const auto opened = db::block(parent, [&] { rs.Open(QStringLiteral("SELECT * FROM ") + QLatin1String(table)); });
    if (opened != db::Outcome::Done)
        return opened;
    return db::block(parent, [&] {
        db::stopIfEmpty(rs, parent);
        rows(rs);
    });
}

// The text of `column` in the first row whose `keyColumn` equals `key`;
// NULL or no row gives "". `empty` says whether the table was empty.
QString firstValue(const char *table, const char *keyColumn, const QString &key, const char *column,
                   QObject *parent, bool *empty)
{
    QString value;
    const auto outcome = scan(table, parent, [&](db::Recordset &rs) {
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            if (rs.Matches(keyColumn, key)) {
                rs.GetText(column, value);
                break;
            }
        }
    });
    *empty = outcome == db::Outcome::Stopped;
    return value;
}

// Rows of `key` taken in ascending zone number without gaps: row Number k
// (k = 1, 2, ... up to kMaxOvenZones) is handed to `take`; the others are
// passed over.
template <class Take>
void zoneRows(db::Recordset &rs, const char *keyColumn, const QString &key, const char *numberColumn,
              Take take)
{
    int expected = 1;
    for (rs.MoveFirst(); !rs.IsEOF() && expected <= kMaxOvenZones; rs.MoveNext()) {
        if (!rs.Matches(keyColumn, key))
            continue;
        if (conv::asciiToInt(rs.Text(numberColumn)) != expected)
            continue;
        take(rs, expected);
        ++expected;
    }
}

int colourComponent(const QString &text) { return ((conv::asciiToInt(text) % 256) + 256) % 256; }

} // namespace

QString noKeyText() { return QString(QChar(1)); }

QString runProductId(const QString &runId, QObject *parent)
{
    if (runId.isEmpty())
        return noKeyText();
    bool empty = false;
    const QString id = firstValue("RunData", "RunID", runId, "ProductID", parent, &empty);
    return empty ? noKeyText() : id;
}

QString productName(const QString &productId, QObject *parent)
{
    if (productId.isEmpty())
        return noKeyText();
    bool empty = false;
    const QString name = firstValue("Products", "ProductID", productId, "ProductName", parent, &empty);
    return empty ? noKeyText() : name;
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
         {&state.liquidousTemp, &state.targetPeakTemp, &state.soakStartT, &state.soakEndT,
          &state.targetRampRate, &state.minRampRate, &state.maxRampRate, &state.minSoakTime,
          &state.maxSoakTime, &state.minTAL, &state.maxTAL, &state.minPeakTemp, &state.maxPeakTemp,
          &state.minCoolRate, &state.maxCoolRate, &state.maxSoakRate, &state.minSoakRate,
          &state.maxReflowRate, &state.minReflowRate})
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
    const auto outcome = scan("Recipe", parent, [&](db::Recordset &rs) {
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            if (rs.Matches("Recipe Name", recipeName)) {
                keys.found = true;
                rs.GetText("RecipeID", keys.recipeId);
                rs.GetText("OvenID", keys.ovenId);
                rs.GetText("PasteID", keys.pasteId);
                rs.GetText("BeltSpeed", state.beltSpeed);
                break;
            }
        }
    });
    if (outcome == db::Outcome::Stopped)
        return keys;
    if (!keys.found && outcome == db::Outcome::Done)
        msg::show(parent, recipeNotFoundText());
    state.zoneCount = std::clamp(zoneCount(keys.ovenId, parent), 0, kMaxOvenZones) + 2;
    loadZoneLengths(state, keys.ovenId, parent);
    loadZoneSetPoints(state, keys.recipeId, parent);
    loadPasteLimits(state, keys.pasteId, loaded, parent);
    return keys;
}

void loadZoneLengths(RunState &state, const QString &ovenId, QObject *parent)
{
    const int z = std::clamp(state.zoneCount, 2, kMaxOvenZones + 2);
    scan("OvenZones", parent, [&](db::Recordset &rs) {
        state.runZoneLength[1] = QStringLiteral("31");
        state.runZoneLength[z] = QStringLiteral("38");
        zoneRows(rs, "OvenID", ovenId, "Number", [&](db::Recordset &row, int k) {
            row.GetText("Length", state.runZoneLength[k + 1]);
        });
    });
}

void loadZoneSetPoints(RunState &state, const QString &recipeId, QObject *parent)
{
    const int z = std::clamp(state.zoneCount, 2, kMaxOvenZones + 2);
    scan("RecipeSettings", parent, [&](db::Recordset &rs) {
        state.topHeater[0] = state.topHeater[z - 1] = QStringLiteral("50");
        state.bottomHeater[0] = state.bottomHeater[z - 1] = QStringLiteral("50");
        zoneRows(rs, "RecipeID", recipeId, "Zone", [&](db::Recordset &row, int k) {
            row.GetText("Top Heater", state.topHeater[k]);
            row.GetText("Bottom Heater", state.bottomHeater[k]);
        });
    });
}

bool loadPasteLimits(RunState &state, const QString &pasteId, PasteReference *loaded, QObject *parent)
{
    bool found = false;
    scan("SolderPastes", parent, [&](db::Recordset &rs) {
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            if (!rs.Matches("PasteID", pasteId))
                continue;
            found = true;
            rs.GetText("Liquidous Temp", state.liquidousTemp);
            rs.GetText("Target Peak Temp", state.targetPeakTemp);
            rs.GetText("Soak StartT", state.soakStartT);
            rs.GetText("Soak EndT", state.soakEndT);
            if (loaded)
                *loaded = {state.liquidousTemp, state.targetPeakTemp, state.soakStartT, state.soakEndT};
            rs.GetText("Target Ramp Rate", state.targetRampRate);
            rs.GetText("Min Ramp Rate", state.minRampRate);
            rs.GetText("Max Ramp Rate", state.maxRampRate);
            rs.GetText("Min Soak Time", state.minSoakTime);
            rs.GetText("Max Soak Time", state.maxSoakTime);
            rs.GetText("Min TAL", state.minTAL);
            rs.GetText("Max TAL", state.maxTAL);
            rs.GetText("Min Peak Temp", state.minPeakTemp);
            rs.GetText("Max Peak Temp", state.maxPeakTemp);
            rs.GetText("Min Cool Rate", state.minCoolRate);
            rs.GetText("Max Cool Rate", state.maxCoolRate);
            rs.GetText("Max Soak  Rate", state.maxSoakRate);
            rs.GetText("Min Soak Rate", state.minSoakRate);
            rs.GetText("Max Reflow Rate", state.maxReflowRate);
            rs.GetText("Min Reflow Rate", state.minReflowRate);
            break;
        }
    });
    return found;
}

SmallSwatches loadChannelSettings(RunState &state, const QString &productId, QObject *parent)
{
    state.show.fill(QStringLiteral("0"));
    for (QString &label : state.channelLabel)
        label.clear();
    SmallSwatches small{};
    scan("ProductLoggerSettings", parent, [&](db::Recordset &rs) {
        // NULL components and Show keep the product's previous row's value.
        QString red, green, blue, show;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            if (!rs.Matches("ProductID", productId))
                continue;
            const QString name = rs.Text("Name");
            rs.GetText("ColourR", red);
            rs.GetText("ColourG", green);
            rs.GetText("ColourB", blue);
            rs.GetText("Show", show);
            const QString label = rs.Text("ChannelLabel");
            for (int n = 1; n <= kChannels; ++n) {
                if (name != conv::format("Channel %d", n))
                    continue;
                state.channelColour[n - 1] =
                    qRgb(colourComponent(red), colourComponent(green), colourComponent(blue));
                state.show[n - 1] = show;
                state.channelLabel[n - 1] = label;
                small[n - 1] = show == QLatin1String("0");
                break;
            }
        }
    });
    return small;
}

QRect channelSwatchRect(int input, bool small)
{
    return small ? QRect(1256, 55 + 20 * input, 11, 11) : QRect(1251, 50 + 20 * input, 16, 16);
}

} // namespace viewer

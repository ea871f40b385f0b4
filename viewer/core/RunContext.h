#pragma once
// The context of the open run, read from the master data into the run
// state: the run's product, the product's channel settings, the recipe with
// its conveyor speed, the oven's zone count and zone lengths, the recipe's
// zone set-points and the paste's process window; and two single lookups
// for the run details (product name, operator).
//
// Each operation is one scan of one table; keys are compared as text,
// exactly; an empty table shows "表内数据为空" and ends that operation; a
// NULL value reads as empty. Nothing here writes the database.
// Messages go through msg:: with `parent` as their parent.
//
// Zone positions: zoneCount z = the oven's zones N + 2; position 0 is the
// lead-in, 1 .. N the heater zones, z - 1 the stretch after the oven.
//   topHeater / bottomHeater: [0] = [z-1] = "50", [k] = zone k's set-point;
//   runZoneLength: [1] = "31" (lead-in, the chart replaces it), [k+1] =
//   zone k's length, [z] = "38".
// Zone rows are taken only for the oven's N zones, so the lead-in and
// lead-out entries keep their values; ovens of more than kMaxOvenZones zones
// are taken as kMaxOvenZones, so every entry stays inside its list.

#include "viewer/core/RunState.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <array>

class QObject;

namespace viewer {

inline constexpr int kMaxOvenZones = kZoneSlots - 3; // the lengths need entry N + 2

// A text equal to no key of any table (one character of code 1).
QString noKeyText();

// ProductID of run `runId` (RunData). Empty argument: noKeyText() without
// reading; empty table: message and noKeyText(); no row or NULL: "".
// `read`, when given, is false when the database refused the read (told).
QString runProductId(const QString &runId, QObject *parent = nullptr, bool *read = nullptr);
// RecipeID of run `runId` (RunData), by the same rules: the run's recipe
// is found by its key, never by a name another recipe may show alike.
QString runRecipeId(const QString &runId, QObject *parent = nullptr);
// ProductName of `productId` (Products) as stored (db::Recordset::TextBytes),
// as the run lists know the product; the same rules, the no-key text in UTF-8.
QByteArray storedProductName(const QString &productId, QObject *parent = nullptr);
// "User Name" of run `runId` (RunData); reads also for an empty argument;
// empty table: message and noKeyText(); no row or NULL: "".
QString runUserName(const QString &runId, QObject *parent = nullptr);
// atoi of "Number Zones" of `ovenId` (OvenModels); empty table: message
// and 1; no row or NULL: 0.
int zoneCount(const QString &ovenId, QObject *parent = nullptr);

// The paste's four reference temperatures as loaded with the run (the
// chart's reference lines; the run-state copies may later be moved by the
// threshold markers). The page keeps them (m_str...Loaded).
struct PasteReference {
    QString liquidousTemp;  // m_strLiquidousTempLoaded
    QString targetPeakTemp; // m_strTargetPeakTempLoaded
    QString soakStartT;     // m_strSoakStartTLoaded
    QString soakEndT;       // m_strSoakEndTLoaded
    bool operator==(const PasteReference &) const = default;
};

// The keys the recipe load found (empty when not found).
struct RecipeKeys {
    bool found = false;
    QString recipeId, ovenId, pasteId;
};

// The context of no recipe: conveyor speed, set-points, lengths and the
// whole process window empty; zoneCount 2 with set-points [0] = [1] = "50"
// and lengths [1] = "31", [2] = "38".
void resetRunContext(OvenContext &context, PasteWindow &window);

// "找不到本曲线的工艺,输送速度、设定温度和工艺窗口不能显示."
QString recipeNotFoundText();

// Resets the context (resetRunContext), then finds the Recipe row whose
// "RecipeID" is `recipeId` (the open run's, runRecipeId) and reads its keys
// and "BeltSpeed"; zoneCount =
// zoneCount(ovenId) + 2; then loadZoneLengths, loadZoneSetPoints and
// loadPasteLimits. An empty Recipe table ends it after its message; a key
// that is not found is told (recipeNotFoundText()) and the steps run with
// empty keys. `loaded` (when given) receives the reference temperatures.
RecipeKeys loadRecipe(OvenContext &context, PasteWindow &window, const QString &recipeId,
                      PasteReference *loaded = nullptr, QObject *parent = nullptr);

// Zone lengths of `ovenId` (OvenZones) for context.zoneCount: [1] = "31",
// [z] = "38", and the oven's rows, in table order, each taken while its
// "Number" is the next one expected (1, 2, ... up to N; other rows passed
// over), into [Number + 1]; a zone without a row, or with a NULL length, has
// no length (""). An empty table changes nothing.
void loadZoneLengths(OvenContext &context, const QString &ovenId, QObject *parent = nullptr);
// Set-points of `recipeId` (RecipeSettings, db::readZoneSetPoints):
// [0] = [z-1] = "50", zones 1 .. N by "Zone" as above into [Zone] (a zone
// without a row gets ""). An empty table changes nothing.
void loadZoneSetPoints(OvenContext &context, const QString &recipeId, QObject *parent = nullptr);
// The 19 process-window columns of paste `pasteId` (SolderPastes); false
// when the table is empty or no row has the key (nothing changed then).
bool loadPasteLimits(PasteWindow &window, const QString &pasteId, PasteReference *loaded = nullptr,
                     QObject *parent = nullptr);

// Which channel swatches the page draws small (a channel row whose Show is
// "0"); every other swatch is at its normal place.
using SmallSwatches = std::array<bool, kChannels>;

// Channel settings of `productId` (ProductLoggerSettings): every show flag
// "0" and label "" first; then each row of the product named exactly
// "Channel n" (n = 1..16) sets colour (atoi mod 256 of ColourR/G/B), show
// flag and label of input n - 1; later rows override earlier ones; a NULL
// colour component or Show takes the product's previous row's value, a NULL
// label gives "". Colours of inputs without a row stay. The page then gives
// swatch n and row n - 1 of the cursor table channels.channelColour[n - 1] and
// places the swatches with channelSwatchRect, and repaints the page.
SmallSwatches loadChannelSettings(ChannelSettings &channels, const QString &productId, QObject *parent = nullptr);

// Swatch of input 0..15 in design units: normal at x 1251, y 50 + 20 x
// input, 16 x 16; small at x 1256, y 55 + 20 x input, 11 x 11.
QRect channelSwatchRect(int input, bool small);

} // namespace viewer

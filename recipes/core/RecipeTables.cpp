#include "recipes/core/RecipeTables.h"

#include "recipes/core/RecipeRules.h"
#include "recipes/core/SetPointLayout.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"
#include "shell/db/SetPoints.h"
#include "shell/db/Wording.h"

namespace recipes {

namespace {

// The texts of `column` on the rows whose `keyColumn` equals `key`, as list
// fills read them (a NULL reads as empty).
QStringList columnWhere(const QString &table, const char *column, const char *keyColumn, const QString &key,
                        QObject *parent)
{
    QStringList names;
    db::eachMatch(
        table, keyColumn, key, [&](db::Recordset &row) { names << row.Text(column); }, parent);
    return names;
}

const QString kRecipe = QStringLiteral("Recipe");
const QString kRecipeSettings = QStringLiteral("RecipeSettings");

// The columns a copy takes over, in the order they are written, each read as
// text and written back as its kind (a yes/no column takes -1 or 0).
enum class Kind { Long, Double, Text };
struct CopiedColumn {
    const char *name;
    Kind kind;
};
const CopiedColumn kCopied[] = {
    {"OvenID", Kind::Long},
    {"Beltspeed", Kind::Double},
    {"TopAndBottomSame", Kind::Long},
    {"PasteID", Kind::Long},
    {"DeltaTMax", Kind::Double},
    {"MaxPosSlope", Kind::Double},
    {"MaxNegSlope", Kind::Double},
    {"Preheat Data", Kind::Text},
    {"Soak Entry Temp", Kind::Double},
    {"Soak Exit Temp", Kind::Double},
    {"Soak Min Time", Kind::Double},
    {"Soak Max Time", Kind::Double},
    {"Dwell Time Min", Kind::Double},
    {"Dwell Time Max", Kind::Double},
    {"Topside Peak Max", Kind::Double},
    {"Topside Peak Min", Kind::Double},
    {"Topside At Wave Max", Kind::Double},
    {"Topside At Wave Min", Kind::Double},
    {"Parallelism Max", Kind::Double},
    {"Parallelism Min", Kind::Double},
    {"Beltspeed Min", Kind::Double},
    {"Beltspeed Max", Kind::Double},
    {"Beltspeed Datum", Kind::Double},
    {"AIR Or N2", Kind::Long},
    {"Wave Checker Type", Kind::Long},
};
constexpr int kCopiedCount = int(sizeof kCopied / sizeof kCopied[0]);

void putCopied(db::Recordset &rs, const CopiedColumn &c, const QString &text)
{
    switch (c.kind) {
    case Kind::Long:
        rs.PutLong(c.name, conv::asciiToLong(text));
        break;
    case Kind::Double:
        rs.PutDouble(c.name, conv::asciiToDouble(text));
        break;
    case Kind::Text:
        rs.PutText(c.name, text);
        break;
    }
}

// Adds one set-point row per zone; the recordset is open on RecipeSettings.
// Adds one row per zone, zone 1 first. `stored` holds the recipe's removed
// values of zone 1, 2, ... as read: a text that is the stored one's is
// written as that value, byte for byte.
void addSetPoints(db::Recordset &rs, qint32 recipeId, const QStringList &top, const QStringList &bottom, int zones,
                  const std::vector<std::pair<QVariant, QVariant>> &stored = {})
{
    rs.MoveLast();
    for (int z = 1; z <= zones; ++z) {
        const std::size_t i = std::size_t(z - 1);
        const bool has = i < stored.size();
        rs.AddNew();
        rs.PutLong("RecipeID", recipeId);
        rs.PutLong("Zone", z);
        rs.PutKept("Top Heater", has ? std::optional(stored[i].first) : std::nullopt, top.value(z - 1),
                   conv::asciiToLong(top.value(z - 1)));
        rs.PutKept("Bottom Heater", has ? std::optional(stored[i].second) : std::nullopt, bottom.value(z - 1),
                   conv::asciiToLong(bottom.value(z - 1)));
        rs.Update();
    }
}

// Inside an atomic block, where a database error must reach the block so
// that it undoes everything: stands on the first row whose `column` equals
// `text`; false when none does.
bool moveToFirst(db::Recordset &rs, const char *column, const QString &text)
{
    if (rs.IsBOF())
        return false;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        if (rs.Matches(column, text))
            return true;
    return false;
}

// Ends an atomic block without a message when a step finds nothing to
// write to; everything written in the block is undone.
struct NothingToWrite {};

Result outcomeOf(db::Outcome o)
{
    return o == db::Outcome::Done ? Result::Saved : Result::Failed;
}

} // namespace

// ---- Lists -------------------------------------------------------------------

std::optional<QStringList> recipeNames(QObject *parent)
{
    db::ScanResult read;
    QStringList names = db::columnOf(kRecipe, "Recipe Name", parent, db::EmptyTest::Stop, &read);
    if (read.failed())
        return std::nullopt;
    return names;
}

QList<names::Keyed> makers(QObject *parent)
{
    return db::keyedColumn(QStringLiteral("OvenManufacturers"), "ManufacturerName", "ManufacturerID", parent);
}

QList<names::Keyed> suppliers(QObject *parent)
{
    return db::keyedColumn(QStringLiteral("SolderSuppliers"), "SupplierName", "SolderSupplierID", parent);
}

QStringList modelNames(QObject *parent, const QString &makerId)
{
    return columnWhere(QStringLiteral("OvenModels"), "Model", "ManufacturerID", makerId, parent);
}

QStringList pasteNames(QObject *parent, const QString &supplierId)
{
    return columnWhere(QStringLiteral("SolderPastes"), "PasteName", "SolderSupplierID", supplierId, parent);
}

// ---- Lookups -------------------------------------------------------------------

QStringList recipeValues(QObject *parent, const QString &name, const QStringList &columns, Match match)
{
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i)
        values << QString();
    // Each row read replaces every value: a NULL reads as empty, never as
    // an earlier match's value.
    const auto read = [&](db::Recordset &row) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            values[i] = row.Text(columns[i]);
    };
    if (match == Match::First)
        db::firstMatch(kRecipe, "Recipe Name", name, read, parent);
    else
        db::eachMatch(kRecipe, "Recipe Name", name, read, parent);
    return values;
}

std::optional<bool> recipeNameExists(QObject *parent, const QString &name)
{
    const db::ScanResult r = db::firstMatch(
        kRecipe, "Recipe Name", name, [](db::Recordset &) {}, parent, db::EmptyTest::Skip);
    if (r.failed())
        return std::nullopt;
    return r.found();
}

OvenRow ovenByKey(QObject *parent, const QString &ovenId)
{
    OvenRow row;
    row.found = db::firstMatch(
                    QStringLiteral("Available_Ovens_Query"), "OvenID", ovenId,
                    [&](db::Recordset &rs) {
                        rs.GetText("ManufacturerID", row.makerId);
                        rs.GetText("Model", row.model);
                        rs.GetText("Number Zones", row.zones);
                    },
                    parent)
                    .found();
    return row;
}

PasteRow pasteByKey(QObject *parent, const QString &pasteId)
{
    PasteRow row;
    row.found = db::firstMatch(
                    QStringLiteral("Solder_Pastes_Query"), "PasteID", pasteId,
                    [&](db::Recordset &rs) {
                        rs.GetText("SolderSupplierID", row.supplierId);
                        rs.GetText("SupplierName", row.supplierName);
                        rs.GetText("PasteName", row.pasteName);
                    },
                    parent)
                    .found();
    return row;
}

QString makerIdOf(QObject *parent, const QString &makerId)
{
    return db::lookup(QStringLiteral("OvenManufacturers"), "ManufacturerID", makerId, "ManufacturerID", parent);
}

QString supplierIdOf(QObject *parent, const QString &supplierId)
{
    return db::lookup(QStringLiteral("SolderSuppliers"), "SolderSupplierID", supplierId, "SolderSupplierID", parent);
}

ModelChoice modelOf(QObject *parent, const QString &makerId, const QString &model)
{
    ModelChoice choice;
    bool found = false;
    const db::ScanResult r = db::eachMatch(
        QStringLiteral("OvenModels"), "ManufacturerID", makerId,
        [&](db::Recordset &row) {
            if (found || !row.Matches("Model", model))
                return;
            found = true;
            row.GetText("OvenID", choice.ovenId);
            choice.zones = conv::asciiToInt(row.Text("Number Zones"));
        },
        parent);
    if (r.stopped())
        choice.zones = 1;
    choice.read = !r.failed();
    return choice;
}

QString pasteIdOf(QObject *parent, const QString &supplierId, const QString &pasteName, bool *read)
{
    QString pasteId;
    bool found = false;
    const db::ScanResult r = db::eachMatch(
        QStringLiteral("SolderPastes"), "SolderSupplierID", supplierId,
        [&](db::Recordset &row) {
            if (found || !row.Matches("PasteName", pasteName))
                return;
            found = true;
            row.GetText("PasteID", pasteId);
        },
        parent);
    if (read)
        *read = !r.failed();
    return pasteId;
}

// ---- Writes ------------------------------------------------------------------

namespace {

// The end of a save: a refusal the database gave any of its steps is told
// once, nothing of it is kept, and the save failed.
Result told(db::Save &save, Result r)
{
    return save.finish() ? r : Result::Failed;
}

Result saveRecipeSteps(QObject *parent, const QString &name, const RecipeEdits &edits)
{
    const ModelChoice model = modelOf(parent, edits.makerId, edits.model);
    bool pasteRead = true;
    const QString pasteId = pasteIdOf(parent, edits.supplierId, edits.pasteName, &pasteRead);
    // A read the database refused tells nothing about the choice.
    if (!model.read || !pasteRead)
        return Result::Failed;
    // Without an oven model the save would replace the set-points by none,
    // and without a paste the recipe would point at nothing.
    if (model.ovenId.isEmpty() || model.zones < 1 || pasteId.isEmpty()) {
        msg::show(parent, noOvenOrPasteText());
        return Result::Refused;
    }
    const int zones = setPointPairs(model.zones);
    QStringList bottom = edits.same ? edits.top : edits.bottom;

    try {
        return outcomeOf(db::atomicBlock(parent, [&] {
            db::Recordset rs;
            rs.Open(kRecipe);
            db::stopIfEmpty(rs, parent);
            // A recipe no row has (gone since the list was filled): set-point
            // rows of no recipe must never be written.
            if (!moveToFirst(rs, "Recipe Name", name))
                throw NothingToWrite();
            const QString recipeId = rs.Text("RecipeID");
            const RecipeEdits::Changed &c = edits.changed;
            if (c.speed)
                rs.PutText("Beltspeed", formatSpeed(edits.speed));
            if (c.air)
                rs.PutLong("AIR Or N2", atmosphereValue(edits.air));
            if (c.same)
                rs.PutText("TopAndBottomSame", sameFlagText(edits.same));
            if (c.oven)
                rs.PutText("OvenID", model.ovenId);
            if (c.paste)
                rs.PutText("PasteID", pasteId);
            const bool recipeChanged = c.speed || c.air || c.same || c.oven || c.paste;
            if (recipeChanged)
                rs.Update();
            if (!recipeChanged && !c.setPoints)
                return;

            // Any change lays down the set-point rows again, one per zone of
            // the model chosen. A set-point the page shows as stored keeps
            // its stored bytes: the rows the page read it from (the same
            // rule as db::readZoneSetPoints) give it back.
            db::Recordset settings;
            settings.Open(kRecipeSettings);
            db::stopIfEmpty(settings, parent);
            std::vector<std::pair<QVariant, QVariant>> stored; // zone z's Top and Bottom Heater
            for (settings.MoveFirst(); !settings.IsEOF(); settings.MoveNext()) {
                if (!settings.Matches("RecipeID", recipeId))
                    continue;
                if (int(stored.size()) < zones && conv::asciiToInt(settings.Text("Zone")) == int(stored.size()) + 1)
                    stored.emplace_back(settings.GetValue("Top Heater"), settings.GetValue("Bottom Heater"));
                settings.Delete();
            }
            addSetPoints(settings, conv::asciiToLong(recipeId), edits.top, bottom, zones, stored);
        }));
    } catch (const NothingToWrite &) {
        return Result::Failed;
    }
}

Result copyRecipeSteps(QObject *parent, const QString &sourceName, const QString &newName)
{
    if (newName.isEmpty()) {
        msg::show(parent, emptyNameText());
        return Result::Refused;
    }
    const std::optional<bool> exists = recipeNameExists(parent, newName);
    if (!exists)
        return Result::Failed;
    if (*exists) {
        msg::show(parent, nameInUseText());
        return Result::Refused;
    }

    // Nothing to copy from: the recipe list is empty.
    if (sourceName.isEmpty()) {
        msg::show(parent, db::emptyTableText());
        return Result::Refused;
    }

    // The source's row, as texts.
    QString sourceId;
    QStringList values;
    for (int i = 0; i < kCopiedCount; ++i)
        values << QString();
    const db::ScanResult source = db::firstMatch(
        kRecipe, "Recipe Name", sourceName,
        [&](db::Recordset &row) {
            row.GetText("RecipeID", sourceId);
            for (int i = 0; i < kCopiedCount; ++i)
                row.GetText(kCopied[i].name, values[i]);
        },
        parent, db::EmptyTest::Skip);
    if (source.outcome != db::Outcome::Done)
        return Result::Failed;
    if (!source.found()) {
        msg::show(parent, db::emptyTableText());
        return Result::Refused;
    }

    // The zones of the source's oven, and its set-points in zone order.
    db::ScanResult models;
    int zones = conv::asciiToInt(db::lookup(QStringLiteral("OvenModels"), "OvenID", values[0], "Number Zones", parent,
                                            db::EmptyTest::Stop, &models));
    if (models.failed())
        return Result::Failed;
    if (models.stopped())
        zones = 1;
    zones = setPointPairs(zones);
    const db::ZoneSetPoints sp = db::readZoneSetPoints(sourceId, zones, parent);
    // Set-points that could not be read are never copied as none.
    if (sp.result.failed())
        return Result::Failed;

    try {
        return outcomeOf(db::atomicBlock(parent, [&] {
            db::Recordset rs;
            rs.Open(kRecipe);
            db::stopIfEmpty(rs, parent);
            rs.MoveLast();
            rs.AddNew();
            putCopied(rs, kCopied[0], values[0]);
            rs.PutText("Recipe Name", newName);
            for (int i = 1; i < kCopiedCount; ++i)
                putCopied(rs, kCopied[i], values[i]);
            rs.Update();
            // The stored row is current now: its key is the new recipe's.
            const QString newId = rs.Text("RecipeID");
            if (newId.isEmpty())
                throw NothingToWrite();

            // An empty RecipeSettings was reported when the source was read.
            if (sp.result.stopped())
                return;
            db::Recordset settings;
            settings.Open(kRecipeSettings);
            addSetPoints(settings, conv::asciiToLong(newId), sp.top, sp.bottom, zones);
        }));
    } catch (const NothingToWrite &) {
        return Result::Failed;
    }
}

} // namespace

// The lookups and the writes of each save are one db::Save: the lock is
// waited for once, before the first of them.
Result saveRecipe(QObject *parent, const QString &name, const RecipeEdits &edits)
{
    db::Save save(parent);
    return told(save, save.ok() ? saveRecipeSteps(parent, name, edits) : Result::Failed);
}

Result copyRecipe(QObject *parent, const QString &sourceName, const QString &newName)
{
    db::Save save(parent);
    return told(save, save.ok() ? copyRecipeSteps(parent, sourceName, newName) : Result::Failed);
}

Result renameRecipe(QObject *parent, const QString &oldName, const QString &newName)
{
    if (newName == oldName)
        return Result::Unchanged;
    if (newName.isEmpty()) {
        msg::show(parent, emptyNameText());
        return Result::Refused;
    }
    db::Save save(parent);
    if (!save.ok())
        return told(save, Result::Failed);
    // Runs and the data-import page find a recipe by its name.
    const std::optional<bool> exists = recipeNameExists(parent, newName);
    if (!exists)
        return told(save, Result::Failed);
    if (*exists) {
        msg::show(parent, nameInUseText());
        return Result::Refused;
    }
    return told(save, outcomeOf(db::firstMatch(
                                    kRecipe, "Recipe Name", oldName,
                                    [&](db::Recordset &row) {
                                        row.PutText("Recipe Name", newName);
                                        row.Update();
                                    },
                                    parent, db::EmptyTest::Skip)
                                    .outcome));
}

Result refuseLastRecipe(QObject *parent)
{
    // New recipes are made by copying one, so the last one stays: without
    // it no recipe could ever be made again.
    int rows = 0;
    const db::ScanResult count = db::eachRow(
        kRecipe, [&](db::Recordset &) { ++rows; }, parent, db::EmptyTest::Skip);
    if (count.outcome == db::Outcome::Failed)
        return Result::Failed;
    if (rows <= 1) {
        msg::show(parent, lastRecipeText());
        return Result::Refused;
    }
    return Result::Unchanged;
}

Result deleteRecipe(QObject *parent, const QString &name)
{
    // The count and the delete are one save: refused, it is told once.
    db::Save save(parent);
    save.setNotSavedText(db::notDeletedText());
    if (!save.ok())
        return told(save, Result::Failed);
    if (const Result last = refuseLastRecipe(parent); last != Result::Unchanged)
        return told(save, last);
    db::firstMatch(
        kRecipe, "Recipe Name", name, [](db::Recordset &row) { row.Delete(); }, parent, db::EmptyTest::Skip);
    return told(save, Result::Saved);
}

QString lastRecipeText()
{
    return QStringLiteral("不能删除最后一组数据!");
}

} // namespace recipes

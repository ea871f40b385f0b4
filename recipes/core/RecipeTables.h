#pragma once
// The recipe pages' database steps, one function each: the list fills and
// lookups the recipe page shows a recipe with, and the four writes (save,
// new by copy, rename, delete). Each reads the tables afresh through the
// shared connection; messages (the empty table, database errors, refused
// names) go to `parent`.

#include "shell/core/Names.h"

#include <QString>
#include <QStringList>

#include <optional>

class QObject;

namespace recipes {

// ---- Lists -------------------------------------------------------------------
// The names of every row, in table order (the list sorts them); an empty
// table shows its message and gives none; nothing when the database
// refused the read (told).
std::optional<QStringList> recipeNames(QObject *parent);
// The makers and suppliers with their keys, by which a chosen one is found
// again: two names may read alike (a name that is not UTF-8 shows U+FFFD).
QList<names::Keyed> makers(QObject *parent);
QList<names::Keyed> suppliers(QObject *parent);
// The models of one maker and the pastes of one supplier (by key text).
QStringList modelNames(QObject *parent, const QString &makerId);
QStringList pasteNames(QObject *parent, const QString &supplierId);

// ---- Lookups -------------------------------------------------------------------
// Columns of the recipe named `name`: of its first row, or of its last
// (read to the table's end). Empty texts when no row has the name.
enum class Match { First, Last };
QStringList recipeValues(QObject *parent, const QString &name, const QStringList &columns, Match match);
inline QString recipeValue(QObject *parent, const QString &name, const QString &column, Match match)
{
    return recipeValues(parent, name, {column}, match).value(0);
}
// Whether a row has that name; nothing when the database refused the read.
std::optional<bool> recipeNameExists(QObject *parent, const QString &name);

// The `Available_Ovens_Query` row of an oven key.
struct OvenRow {
    bool found = false;
    QString makerId;
    QString model;
    QString zones;
};
OvenRow ovenByKey(QObject *parent, const QString &ovenId);

// The `Solder_Pastes_Query` row of a paste key.
struct PasteRow {
    bool found = false;
    QString supplierId;
    QString supplierName;
    QString pasteName;
};
PasteRow pasteByKey(QObject *parent, const QString &pasteId);

// The key of a listed maker or supplier while its row is there; "" when it
// has gone.
QString makerIdOf(QObject *parent, const QString &makerId);
QString supplierIdOf(QObject *parent, const QString &supplierId);

// The oven model a maker's model list shows: found by maker key and model
// name together (two makers may name a model alike). `zones` is its
// `Number Zones` as a number, 0 when no row matches; an empty `OvenModels`
// shows its message and gives 1 zone and no key.
struct ModelChoice {
    QString ovenId;
    int zones = 0;
    bool read = true; // false: the database refused the read (told)
};
ModelChoice modelOf(QObject *parent, const QString &makerId, const QString &model);
// The paste a supplier's paste list shows, by supplier key and paste name.
// `read`, when given, is false when the database refused the read (told).
QString pasteIdOf(QObject *parent, const QString &supplierId, const QString &pasteName, bool *read = nullptr);

// ---- Writes ------------------------------------------------------------------
enum class Result {
    Saved,     // written (and committed)
    Unchanged, // nothing to write
    Refused,   // a check failed; its message was shown; nothing written
    Failed,    // the database refused; its message was shown; nothing written
};

// What the recipe page saves for the recipe shown.
struct RecipeEdits {
    QString makerId;    // the maker whose models list the model list
    QString model;      // the model chosen ("" when none)
    QString supplierId; // the supplier whose pastes the paste list shows
    QString pasteName;  // the paste chosen ("" when none)
    float speed = 0;    // cm/min, checked by the page
    bool air = false;   // "空气炉" set
    bool same = false;  // "上下设定相同" set: the bottoms are saved as the tops
    QStringList top;    // the edits' texts, zone 1 first; missing ones are empty
    QStringList bottom;
    // What the operator changed: only those columns of the Recipe row are
    // written; any change writes the set-point rows again, nothing changed
    // writes nothing.
    struct Changed {
        bool oven = true;  // OvenID
        bool paste = true; // PasteID
        bool speed = true; // Beltspeed
        bool air = true;   // AIR Or N2
        bool same = true;  // TopAndBottomSame
        bool setPoints = true;
    } changed;
};

// Saves the recipe named `name`: of its oven, paste, speed, atmosphere and
// flag those changed on its first `Recipe` row, and, when anything changed,
// its set-points replaced by one row per zone of the chosen model (a
// set-point shown as stored keeps its stored bytes). All of it lands or
// none: without a chosen model (one with zones) and paste nothing is
// written and the operator is told.
// The saves below read what they need first. A read or write the database
// refuses ends a save with nothing written and one message
// (db::refusedSaveText of the database's text): Failed.
Result saveRecipe(QObject *parent, const QString &name, const RecipeEdits &edits);

// Adds `newName` as a copy of the recipe `sourceName`: its row with every
// column but the name, and its set-points for the zones of its oven model.
// Refuses an empty name and a name in use.
Result copyRecipe(QObject *parent, const QString &sourceName, const QString &newName);

// Renames the first row named `oldName`; refuses an empty name and one
// another recipe has. The key stays, so set-points and runs stay with it.
Result renameRecipe(QObject *parent, const QString &oldName, const QString &newName);

// Removes the first `Recipe` row named `name` (its set-points and runs stay).
// The last recipe is never removed (lastRecipeText() is shown): every new
// recipe is a copy of one.
Result deleteRecipe(QObject *parent, const QString &name);
// The test deleteRecipe makes first, for asking before the delete: Refused
// (lastRecipeText() shown) when at most one recipe is stored, Failed on a
// database error, Unchanged when one may go.
Result refuseLastRecipe(QObject *parent);
QString lastRecipeText(); // "不能删除最后一组数据!"

} // namespace recipes

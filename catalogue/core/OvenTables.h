#pragma once
// The oven page's and its dialogs' database steps on OvenManufacturers,
// OvenModels and OvenZones, as functions of the values the page holds.
// Each shows its own messages (owned by `owner`): the empty-table text, the
// refusals of the dialogs, database errors. Saves that write more than one
// row run in one transaction: they land whole or leave the tables as they
// were.

#include "catalogue/core/OvenRules.h"
#include "shell/core/Names.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QObject;

namespace catalogue {

// ---- Reads of the page ----------------------------------------------------

// Every maker's ManufacturerName with its ManufacturerID, in table order:
// the page's list, whose chosen maker is known by its key.
QList<names::Keyed> makers(QObject *owner);
// The key of the first maker with that name; empty when none.
// `read`, when given, is false when the database refused the read (told):
// the "" then is no key at all, and nothing may be written with it.
QString makerKey(QObject *owner, const QString &name, bool *read = nullptr);
// The same by a key the page's list holds: that key while the maker's row is
// there, "" when it has gone (or `makerId` is "").
QString makerKeyOf(QObject *owner, const QString &makerId, bool *read = nullptr);
// Every model of the maker, its Model with its OvenID, in table order: the
// page's list, whose chosen model is known by its key (two names may read
// alike).
QList<names::Keyed> models(QObject *owner, const QString &makerId);

// The oven of the model with the key (its OvenID).
struct Oven {
    bool stopped = false; // the scan ended early: OvenModels empty, or an error (shown)
    bool found = false;
    QString ovenId;
    QString zoneCount;
};
Oven findOven(QObject *owner, const QString &ovenId);

// The Length texts of the oven's zone rows in table order (zone 1 first),
// empty past its rows; nothing when OvenZones is empty.
std::optional<ZoneTexts> zoneLengths(QObject *owner, const QString &ovenId);

// ---- Writes of the page ---------------------------------------------------

// Stores the lengths (zone 1 first) on the oven's zone rows in table order,
// adding rows for zones that have none; all or nothing. True when stored.
// With `changed` given, only the zones it marks are written: the others
// keep their rows as stored (or have none).
bool saveLengths(QObject *owner, const QString &ovenId, const std::vector<qint32> &lengths,
                 const std::vector<bool> &changed = {});

// Removes every maker row with the key (its models stay). Each delete is
// one save: refused, it is told once and removes nothing. True when done.
bool deleteMaker(QObject *owner, const QString &makerId);
// Removes the model row with the key (its zones stay).
bool deleteModel(QObject *owner, const QString &ovenId);

// ---- The maker and model dialogs -----------------------------------------

enum class Save {
    Saved,
    Refused, // a rule or the empty test refused it; its message has been shown
    Failed,  // a database error; shown, and nothing was written
    Gone,    // the row to change is no longer there; shown, and nothing was written
};

// A new maker with its default model (name + "-New", 4 zones) and that
// model's four zone rows of length 0. Refused for an empty name or a maker
// name in use; a "<name>-New" of a deleted maker stays beside the new one.
Save addMaker(QObject *owner, const QString &name);
// A new name for the maker with the key. Refused for an empty name or a
// name in use (its present name too).
Save renameMaker(QObject *owner, const QString &makerId, const QString &name);

// The zone count of the model with the key: 0 when none, nothing when
// OvenModels is empty.
std::optional<int> modelZoneCount(QObject *owner, const QString &ovenId);

// A new model of the maker with `zones` zone rows; zone i takes the whole
// value of lengths[i - 1]. Refused for an empty name or a model name in use
// by any maker.
Save addModel(QObject *owner, const QString &makerId, const QString &name, int zones, const ZoneTexts &lengths);
// Gives the model with the key (shown as `oldName`) the name `name` and the
// zone count `zones`, each only when it differs from the stored one, and
// then lays down its zone rows again: zones 1 to `zones` with the lengths
// the page holds (a length the page shows as stored keeps its stored bytes),
// no row past them. A model left as it was is not written. Refused for an
// empty name or a name another model has; Gone when no model has the key.
Save editModel(QObject *owner, const QString &ovenId, const QString &oldName, const QString &name, int zones,
               const ZoneTexts &lengths);

} // namespace catalogue

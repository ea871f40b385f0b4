#pragma once
// The database steps of the solder catalogue: suppliers and pastes listed,
// looked up, added, renamed, changed and removed, each as one function over
// the default connection. Every step keeps the table-access rules (table
// order, exact text compare, the empty test with "表内数据为空" where the
// step has it, database errors shown and the step ended). Writes that touch
// more than one row, and every paste write, land whole or not at all.

#include "catalogue/core/PasteRecord.h"
#include "shell/core/Names.h"

#include <QString>
#include <QStringList>

#include <optional>

class QObject;

namespace catalogue {

// `SupplierName` of every supplier in table order; empty (after the
// message) when the table is.
QStringList supplierNames(QObject *parent);
// Every supplier's `SupplierName` with its `SolderSupplierID`, in table
// order: the page's list, whose chosen supplier is known by its key.
QList<names::Keyed> suppliers(QObject *parent);
// The `SolderSupplierID` text of the first supplier with that name; "" when
// none has it or the table is empty (after the message).
// `read`, when given, is false when the database refused the read (told):
// the "" then is no key at all, and nothing may be written with it.
QString supplierId(QObject *parent, const QString &name, bool *read = nullptr);
// The same by a key the page's list holds: that key while the supplier's
// row is there, "" when it has gone (or `key` is "").
QString supplierIdOf(QObject *parent, const QString &key, bool *read = nullptr);
// Every paste of the supplier, its `PasteName` with its `PasteID`, in table
// order: the page's list, whose chosen paste is known by its key.
QList<names::Keyed> pastes(QObject *parent, const QString &supplierId);

// What the profile chart shows of a paste, as the database gives it.
struct PasteChartValues {
    bool found = false; // a row with that key exists
    QString dip;        // `Liquidous Temp`
    QString soakStart;  // `Soak StartT`
    QString soakEnd;    // `Soak EndT`
    QString peak;       // `Target Peak Temp`
};
// Nothing when `SolderPastes` is empty (after the message) or the database
// refused the read.
std::optional<PasteChartValues> pasteChartValues(QObject *parent, const QString &pasteId);

// Removes every supplier row with the key (its pastes stay). False when a
// database error stopped it (nothing is removed then).
bool removeSupplier(QObject *parent, const QString &supplierId);
// Removes the paste row with the key. False when the table was empty or an
// error stopped it.
bool removePaste(QObject *parent, const QString &pasteId);

enum class NameCheck { Free, Taken, Unusable };
// Whether any supplier already carries exactly this name (Unusable: the
// table was empty or could not be read; the message has been shown).
NameCheck checkSupplierName(QObject *parent, const QString &name);
// The refusal of a supplier name in use.
QString supplierInUseText(); // "厂商名字已存在,请重新输入!"
// Adds the supplier and its default paste ("<name>-New", type 4, the
// preset window) together; neither lands without the other. Refused (told,
// nothing written) for a name in use, tested within the save. False when
// it was refused, a table was empty or an error stopped it.
bool addSupplier(QObject *parent, const QString &name);
// Sets `SupplierName` of the first supplier with the key, refused as the
// add is for a name in use (its present name too). False when it was
// refused, the table was empty or an error stopped it.
bool renameSupplier(QObject *parent, const QString &supplierId, const QString &name);

// The paste with the key: its `PasteTypeID` text and its
// window (texts converted as atof does). Nothing when the table is empty
// (after the message) or no row matches.
struct StoredPaste {
    QString typeId;
    PasteWindow window{};
};
std::optional<StoredPaste> loadPaste(QObject *parent, const QString &pasteId);
// Whether a paste of the supplier carries exactly this name (Unusable: the
// table was empty or could not be read).
NameCheck checkPasteName(QObject *parent, const QString &supplierId, const QString &pasteName);

// Adds a paste with its window written as singles. False when the table
// was empty or an error stopped it (nothing is added then).
bool insertPaste(QObject *parent, const QString &supplierId, const QString &pasteName, int typeCode,
                 const PasteWindow &window);
// Changes the paste with the key, shown as `oldName`: of its name, its
// type (kept as stored when `typeCode` is empty) and its window, each value
// that differs from the row as loadPaste reads it (the rest keep their
// stored bytes). True also when no row matches (nothing is written then).
bool updatePaste(QObject *parent, const QString &pasteId, const QString &oldName, const QString &newName,
                 std::optional<int> typeCode, const PasteWindow &window);

} // namespace catalogue

#include "catalogue/core/SolderStore.h"

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"
#include "shell/db/Wording.h"

namespace catalogue {

namespace {

const QString kSuppliers = QStringLiteral("SolderSuppliers");
const QString kPastes = QStringLiteral("SolderPastes");

// Runs `onRow` on the paste row with the key (its PasteID). Two pastes of
// one supplier may have names that read alike; the key is the row's own.
db::ScanResult pasteRow(const QString &pasteId, const db::RowFn &onRow, QObject *parent)
{
    return db::firstMatch(kPastes, "PasteID", pasteId, onRow, parent);
}

// Keeps the writes of a scan that ended well; false (the writes undone, a
// refusal told once) otherwise, or when they could not be kept.
bool commitIf(db::Save &save, const db::ScanResult &scan)
{
    if (scan.outcome != db::Outcome::Done)
        return false;
    return save.finish();
}

void putWindow(db::Recordset &rs, const PasteWindow &window)
{
    for (int v = 0; v < kPasteValueCount; ++v)
        rs.PutSingle(pasteColumn(PasteValue(v)), window[std::size_t(v)]);
}

} // namespace

QStringList supplierNames(QObject *parent)
{
    return db::columnOf(kSuppliers, "SupplierName", parent);
}

QList<names::Keyed> suppliers(QObject *parent)
{
    return db::keyedColumn(kSuppliers, "SupplierName", "SolderSupplierID", parent);
}

QString supplierId(QObject *parent, const QString &name, bool *read)
{
    return db::lookup(kSuppliers, "SupplierName", name, "SolderSupplierID", parent, read);
}

QString supplierIdOf(QObject *parent, const QString &key, bool *read)
{
    return db::lookup(kSuppliers, "SolderSupplierID", key, "SolderSupplierID", parent, read);
}

QList<names::Keyed> pastes(QObject *parent, const QString &supplierId)
{
    return db::keyedMatches(kPastes, "SolderSupplierID", supplierId, "PasteName", "PasteID", parent);
}

std::optional<PasteChartValues> pasteChartValues(QObject *parent, const QString &pasteId)
{
    PasteChartValues values;
    const db::ScanResult scan = pasteRow(
        pasteId,
        [&](db::Recordset &row) {
            values.found = true;
            row.GetText("Liquidous Temp", values.dip);
            row.GetText("Soak StartT", values.soakStart);
            row.GetText("Soak EndT", values.soakEnd);
            row.GetText("Target Peak Temp", values.peak);
        },
        parent);
    // A refused read is no paste without a row: nothing is drawn from it.
    if (scan.stopped() || scan.failed())
        return std::nullopt;
    return values;
}

bool removeSupplier(QObject *parent, const QString &supplierId)
{
    db::Save save(parent);
    save.setNotSavedText(db::notDeletedText());
    if (!save.ok())
        return save.finish();
    const db::ScanResult scan = db::eachMatch(
        kSuppliers, "SolderSupplierID", supplierId, [](db::Recordset &row) { row.Delete(); }, parent,
        db::EmptyTest::Skip);
    return commitIf(save, scan);
}

bool removePaste(QObject *parent, const QString &pasteId)
{
    db::Save save(parent);
    save.setNotSavedText(db::notDeletedText());
    if (!save.ok())
        return save.finish();
    const db::ScanResult scan = pasteRow(
        pasteId, [](db::Recordset &row) { row.Delete(); }, parent);
    return commitIf(save, scan);
}

NameCheck checkSupplierName(QObject *parent, const QString &name)
{
    const db::ScanResult scan = db::firstMatch(
        kSuppliers, "SupplierName", name, [](db::Recordset &) {}, parent);
    if (scan.outcome != db::Outcome::Done)
        return NameCheck::Unusable;
    return scan.found() ? NameCheck::Taken : NameCheck::Free;
}

QString supplierInUseText()
{
    return QStringLiteral("厂商名字已存在,请重新输入!");
}

bool addSupplier(QObject *parent, const QString &name)
{
    db::Recordset suppliers, pastes;
    bool taken = false;
    const db::Outcome o = db::atomicBlock(parent, [&] {
        // The name is tested within the save: a read the database refuses
        // is told as the save's refusal, and nothing is added.
        switch (checkSupplierName(parent, name)) {
        case NameCheck::Unusable:
            throw db::EmptyStop();
        case NameCheck::Taken:
            taken = true;
            msg::show(parent, supplierInUseText());
            return;
        case NameCheck::Free:
            break;
        }
        suppliers.Open(kSuppliers);
        db::stopIfEmpty(suppliers, parent);
        suppliers.AddNew();
        suppliers.PutText("SupplierName", name);
        suppliers.Update();
        // The row just added is the current one: its key is the new supplier's.
        const QString key = suppliers.Text("SolderSupplierID");

        pastes.Open(kPastes);
        db::stopIfEmpty(pastes, parent);
        pastes.AddNew();
        pastes.PutLong("SolderSupplierID", conv::asciiToLong(key));
        pastes.PutText("PasteName", defaultPasteName(name));
        pastes.PutLong("PasteTypeID", kLeadFreePasteType);
        for (const PastePreset &p : supplierPresetWindow())
            pastes.PutDouble(pasteColumn(p.value), p.number);
        pastes.Update();
    });
    return o == db::Outcome::Done && !taken;
}

bool renameSupplier(QObject *parent, const QString &supplierId, const QString &name)
{
    db::Save save(parent);
    if (!save.ok())
        return save.finish();
    // Left without finish(), the save is undone and a refused read told.
    switch (checkSupplierName(parent, name)) {
    case NameCheck::Unusable:
        return false;
    case NameCheck::Taken:
        msg::show(parent, supplierInUseText());
        return false;
    case NameCheck::Free:
        break;
    }
    const db::ScanResult scan = db::firstMatch(
        kSuppliers, "SolderSupplierID", supplierId,
        [&](db::Recordset &row) {
            // A name that reads as the stored one was left as it was: not
            // written, so stored bytes that are not UTF-8 stay.
            if (row.Text("SupplierName") == name)
                return;
            row.PutText("SupplierName", name);
            row.Update();
        },
        parent);
    return commitIf(save, scan);
}

std::optional<StoredPaste> loadPaste(QObject *parent, const QString &pasteId)
{
    std::optional<StoredPaste> found;
    pasteRow(
        pasteId,
        [&](db::Recordset &row) {
            StoredPaste p;
            p.typeId = row.Text("PasteTypeID");
            for (int v = 0; v < kPasteValueCount; ++v)
                p.window[std::size_t(v)] = float(conv::asciiToDouble(row.Text(pasteColumn(PasteValue(v)))));
            found = p;
        },
        parent);
    return found;
}

NameCheck checkPasteName(QObject *parent, const QString &supplierId, const QString &pasteName)
{
    bool taken = false;
    const db::ScanResult scan = db::eachMatch(
        kPastes, "SolderSupplierID", supplierId,
        [&](db::Recordset &row) { taken = taken || row.Matches("PasteName", pasteName); }, parent);
    if (scan.outcome != db::Outcome::Done)
        return NameCheck::Unusable;
    return taken ? NameCheck::Taken : NameCheck::Free;
}

bool insertPaste(QObject *parent, const QString &supplierId, const QString &pasteName, int typeCode,
                 const PasteWindow &window)
{
    db::Recordset rs;
    return db::atomicBlock(parent,
                           [&] {
                               rs.Open(kPastes);
                               db::stopIfEmpty(rs, parent);
                               rs.AddNew();
                               rs.PutLong("SolderSupplierID", conv::asciiToLong(supplierId));
                               rs.PutText("PasteName", pasteName);
                               rs.PutLong("PasteTypeID", typeCode);
                               putWindow(rs, window);
                               rs.Update();
                           })
           == db::Outcome::Done;
}

bool updatePaste(QObject *parent, const QString &pasteId, const QString &oldName, const QString &newName,
                 std::optional<int> typeCode, const PasteWindow &window)
{
    db::Save save(parent);
    if (!save.ok())
        return save.finish();
    const db::ScanResult scan = pasteRow(
        pasteId,
        [&](db::Recordset &row) {
            // Only what differs from the row as the wizard loaded it is
            // written: a value left as it was keeps its stored bytes.
            bool changed = false;
            if (newName != oldName) {
                row.PutText("PasteName", newName);
                changed = true;
            }
            if (typeCode && *typeCode != conv::asciiToInt(row.Text("PasteTypeID"))) {
                row.PutLong("PasteTypeID", *typeCode);
                changed = true;
            }
            for (int v = 0; v < kPasteValueCount; ++v) {
                const QString column = pasteColumn(PasteValue(v));
                const float value = window[std::size_t(v)];
                if (float(conv::asciiToDouble(row.Text(column))) != value) {
                    row.PutSingle(column, value);
                    changed = true;
                }
            }
            if (changed)
                row.Update();
        },
        parent);
    return commitIf(save, scan);
}

} // namespace catalogue

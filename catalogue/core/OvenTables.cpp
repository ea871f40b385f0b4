#include "catalogue/core/OvenTables.h"

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"

namespace catalogue {

namespace {

const QString kMakers = QStringLiteral("OvenManufacturers");
const QString kModels = QStringLiteral("OvenModels");
const QString kZones = QStringLiteral("OvenZones");

// Inside an atomic block: a scan that did not run through (its message has
// been shown) ends the block, so that what was written before is undone.
const db::ScanResult &require(const db::ScanResult &r)
{
    if (r.outcome != db::Outcome::Done)
        throw db::EmptyStop();
    return r;
}

// The model row with the key (its OvenID): `onRow` runs on it. Two models
// of one maker may have names that read alike; the key is the row's own.
db::ScanResult modelRow(db::Recordset &rs, const QString &ovenId, const db::RowFn &onRow, QObject *owner)
{
    return db::firstMatch(rs, kModels, "OvenID", ovenId, onRow, owner);
}

// Opens a table for adding, with the empty test the adds make.
void openForAdd(db::Recordset &rs, const QString &table, QObject *owner)
{
    rs.Open(table);
    db::stopIfEmpty(rs, owner);
}

void putModelValues(db::Recordset &rs, const QString &name, int zones)
{
    rs.PutText("Model", name);
    rs.PutLong("Number Zones", zones);
    rs.PutLong("Units", 1);
    rs.PutLong("Type", 0);
    rs.PutLong("Length Units", 0);
    rs.PutLong("Setpoint Units", 0);
}

// Adds the oven's zone rows, zone 1 first, so that table order is zone order.
// `stored` holds the Lengths of the rows removed for them, as read, the k-th
// for zone k + 1: a length the page shows (`shown`) as that one keeps its
// stored bytes.
void addZoneRows(db::Recordset &zones, const QString &ovenId, const std::vector<qint32> &lengths,
                 const ZoneTexts &shown = {}, const std::vector<QVariant> &stored = {})
{
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        zones.AddNew();
        zones.PutText("OvenID", ovenId);
        zones.PutLong("Number", qint32(i + 1));
        const std::optional<QVariant> kept = i < stored.size() ? std::optional(stored[i]) : std::nullopt;
        zones.PutKept("Length", kept, i < shown.size() ? shown[i] : QString(), lengths[i]);
        zones.Update();
    }
}

std::vector<qint32> newZoneLengths(const ZoneTexts &shown, int count)
{
    std::vector<qint32> v;
    for (int i = 0; i < count; ++i)
        v.push_back(i < kZoneEntries ? newZoneLength(shown[std::size_t(i)]) : 0);
    return v;
}

Save outcomeOf(db::Outcome o, bool refused)
{
    if (o == db::Outcome::Failed)
        return Save::Failed;
    return o == db::Outcome::Stopped || refused ? Save::Refused : Save::Saved;
}

Save refuse(QObject *owner, const QString &text)
{
    msg::show(owner, text);
    return Save::Refused;
}

} // namespace

// ---- Reads of the page ----------------------------------------------------

QList<names::Keyed> makers(QObject *owner)
{
    return db::keyedColumn(kMakers, "ManufacturerName", "ManufacturerID", owner);
}

QString makerKey(QObject *owner, const QString &name, bool *read)
{
    return db::lookup(kMakers, "ManufacturerName", name, "ManufacturerID", owner, read);
}

QString makerKeyOf(QObject *owner, const QString &makerId, bool *read)
{
    return db::lookup(kMakers, "ManufacturerID", makerId, "ManufacturerID", owner, read);
}

QList<names::Keyed> models(QObject *owner, const QString &makerId)
{
    return db::keyedMatches(kModels, "ManufacturerID", makerId, "Model", "OvenID", owner);
}

Oven findOven(QObject *owner, const QString &ovenId)
{
    Oven oven;
    db::Recordset rs;
    const db::ScanResult r = modelRow(
        rs, ovenId,
        [&](db::Recordset &row) {
            // A NULL reads as empty.
            oven.found = true;
            oven.ovenId = row.Text("OvenID");
            oven.zoneCount = row.Text("Number Zones");
        },
        owner);
    oven.stopped = r.outcome != db::Outcome::Done;
    return oven;
}

std::optional<ZoneTexts> zoneLengths(QObject *owner, const QString &ovenId)
{
    ZoneTexts lengths;
    std::size_t k = 0;
    const db::ScanResult r = db::eachMatch(
        kZones, "OvenID", ovenId,
        [&](db::Recordset &row) {
            if (k < lengths.size())
                row.GetText("Length", lengths[k++]);
        },
        owner);
    if (r.stopped())
        return std::nullopt;
    return lengths;
}

// ---- Writes of the page ---------------------------------------------------

bool saveLengths(QObject *owner, const QString &ovenId, const std::vector<qint32> &lengths,
                 const std::vector<bool> &changed)
{
    const auto write = [&](std::size_t k) { return changed.empty() || (k < changed.size() && changed[k]); };
    if (ovenId.isEmpty())
        return false;
    const db::Outcome o = db::atomicBlock(owner, [&] {
        // The oven's k-th row in table order holds zone k + 1.
        db::Recordset rs;
        std::size_t k = 0;
        require(db::eachMatch(
            rs, kZones, "OvenID", ovenId,
            [&](db::Recordset &row) {
                if (k >= lengths.size())
                    return;
                if (write(k)) {
                    row.PutLong("Length", lengths[k]);
                    row.Update();
                }
                ++k;
            },
            owner));
        // Zones without a row get one, so no typed length is dropped, up to
        // the last one to be written: the k-th row in table order is zone
        // k + 1's.
        std::size_t end = lengths.size();
        while (end > k && !write(end - 1))
            --end;
        for (; k < end; ++k) {
            rs.AddNew();
            rs.PutText("OvenID", ovenId);
            rs.PutLong("Number", qint32(k + 1));
            rs.PutLong("Length", lengths[k]);
            rs.Update();
        }
    });
    return o == db::Outcome::Done;
}

bool deleteMaker(QObject *owner, const QString &makerId)
{
    return db::deleteBlock(owner,
                           [&] {
                               db::eachMatch(
                                   kMakers, "ManufacturerID", makerId, [](db::Recordset &row) { row.Delete(); }, owner,
                                   db::EmptyTest::Skip);
                           })
           == db::Outcome::Done;
}

bool deleteModel(QObject *owner, const QString &ovenId)
{
    return db::deleteBlock(owner,
                           [&] {
                               db::Recordset rs;
                               db::firstMatch(
                                   rs, kModels, "OvenID", ovenId, [](db::Recordset &row) { row.Delete(); }, owner,
                                   db::EmptyTest::Skip);
                           })
           == db::Outcome::Done;
}

// ---- The maker dialog -----------------------------------------------------

Save addMaker(QObject *owner, const QString &name)
{
    if (name.isEmpty())
        return refuse(owner, makerEmptyText());
    bool refused = false;
    const db::Outcome o = db::atomicBlock(owner, [&] {
        auto nothing = [](db::Recordset &) {};
        if (require(db::firstMatch(kMakers, "ManufacturerName", name, nothing, owner)).found()) {
            refused = true;
            refuse(owner, makerInUseText());
            return;
        }
        // The default model's name is not tested: a "<name>-New" left behind
        // by a deleted maker of this name stays beside the new one, and the
        // models are looked up by maker key and name.
        db::Recordset makers, models, zones;
        openForAdd(zones, kZones, owner);
        makers.Open(kMakers);
        models.Open(kModels);

        makers.AddNew();
        makers.PutText("ManufacturerName", name);
        makers.Update();
        const QString makerId = makers.Text("ManufacturerID");

        models.AddNew();
        models.PutText("ManufacturerID", makerId);
        putModelValues(models, defaultModelName(name), kNewModelZones);
        models.Update();
        const QString ovenId = models.Text("OvenID");

        addZoneRows(zones, ovenId, std::vector<qint32>(kNewModelZones, 0));
    });
    return outcomeOf(o, refused);
}

Save renameMaker(QObject *owner, const QString &makerId, const QString &name)
{
    if (name.isEmpty())
        return refuse(owner, makerEmptyText());
    bool refused = false;
    const db::Outcome o = db::atomicBlock(owner, [&] {
        if (require(db::firstMatch(
                        kMakers, "ManufacturerName", name, [](db::Recordset &) {}, owner))
                .found()) {
            refused = true;
            refuse(owner, makerInUseText());
            return;
        }
        require(db::firstMatch(
            kMakers, "ManufacturerID", makerId,
            [&](db::Recordset &row) {
                // A name that reads as the stored one was left as it was:
                // not written, so stored bytes that are not UTF-8 stay.
                if (row.Text("ManufacturerName") == name)
                    return;
                row.PutText("ManufacturerName", name);
                row.Update();
            },
            owner));
    });
    return outcomeOf(o, refused);
}

// ---- The model dialog -----------------------------------------------------

std::optional<int> modelZoneCount(QObject *owner, const QString &ovenId)
{
    db::Recordset rs;
    int zones = 0;
    const db::ScanResult r = modelRow(
        rs, ovenId, [&](db::Recordset &row) { zones = conv::asciiToInt(row.Text("Number Zones")); }, owner);
    if (r.stopped())
        return std::nullopt;
    return zones;
}

Save addModel(QObject *owner, const QString &makerId, const QString &name, int zones, const ZoneTexts &lengths)
{
    if (name.isEmpty())
        return refuse(owner, modelEmptyText());
    bool refused = false;
    const db::Outcome o = db::atomicBlock(owner, [&] {
        if (require(db::firstMatch(
                        kModels, "Model", name, [](db::Recordset &) {}, owner))
                .found()) {
            refused = true;
            refuse(owner, modelInUseText());
            return;
        }
        db::Recordset models, zoneRows;
        openForAdd(zoneRows, kZones, owner);
        models.Open(kModels);

        models.AddNew();
        models.PutLong("ManufacturerID", conv::asciiToLong(makerId));
        putModelValues(models, name, zones);
        models.Update();
        const QString ovenId = models.Text("OvenID");

        addZoneRows(zoneRows, ovenId, newZoneLengths(lengths, zones));
    });
    return outcomeOf(o, refused);
}

Save editModel(QObject *owner, const QString &ovenId, const QString &oldName, const QString &name, int zones,
               const ZoneTexts &lengths)
{
    // The rule checks what the operator typed: a stored empty name left as
    // it was is not refused.
    if (name.isEmpty() && name != oldName)
        return refuse(owner, modelEmptyText());
    bool refused = false;
    bool gone = false;
    const db::Outcome o = db::atomicBlock(owner, [&] {
        db::Recordset model;
        int storedZones = 0;
        if (!require(modelRow(
                         model, ovenId,
                         [&](db::Recordset &row) { storedZones = conv::asciiToInt(row.Text("Number Zones")); }, owner))
                 .found()) {
            // The model is gone: there is nothing to change.
            gone = true;
            msg::show(owner, modelGoneText());
            return;
        }
        // Only what the operator changed is written on the model row: a name
        // left as it was keeps its stored bytes. A model left as it was is
        // not written at all.
        const bool renamed = name != oldName;
        const bool rezoned = zones != storedZones;
        if (!renamed && !rezoned)
            return;
        // A name another model has would make the lookups by name ambiguous.
        bool taken = false;
        if (renamed)
            require(db::eachMatch(
                kModels, "Model", name, [&](db::Recordset &row) { taken = taken || row.Text("OvenID") != ovenId; },
                owner));
        if (taken) {
            refused = true;
            refuse(owner, modelInUseText());
            return;
        }
        // Any edit lays down the model's zone rows again, zones 1 to the new
        // count with the lengths the page held; rows past it are gone. The
        // empty test comes before the oven's rows are removed, so the add
        // that follows can never find the table emptied by them.
        db::Recordset zoneRows;
        std::vector<QVariant> stored; // the k-th row's Length, as the page read it for zone k + 1
        require(db::eachMatch(
            zoneRows, kZones, "OvenID", ovenId,
            [&](db::Recordset &row) {
                stored.push_back(row.GetValue("Length"));
                row.Delete();
            },
            owner));
        addZoneRows(zoneRows, ovenId, newZoneLengths(lengths, zones), lengths, stored);

        require(modelRow(
            model, ovenId,
            [&](db::Recordset &row) {
                if (renamed)
                    row.PutText("Model", name);
                if (rezoned)
                    row.PutLong("Number Zones", zones);
                row.Update();
            },
            owner));
    });
    if (gone && o == db::Outcome::Done)
        return Save::Gone;
    return outcomeOf(o, refused);
}

} // namespace catalogue

/*
 * Gives the import page its geometry and its database reads and writes. The oven sketch and the
 * zone set-point edits are placed from the zone count, around a centre near x 400. Recipes,
 * products, pastes, oven models, manufacturers and product channels are looked up by key. The last
 * recipe and product chosen are kept in the first row of SystemSettings. Each lookup reports
 * through a found flag, a read flag or a stopped scan, and callers tell these apart.
 */
#include "logger/core/ImportPage.h"

#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"

#include <algorithm>

namespace logger::importpage {

OvenSketch ovenSketch(int zones)
{
    // Capped as the set-point edits are: a stored zone count of any size
    // keeps the sketch on the page.
    const int a = 20 * (std::clamp(zones, 0, kMaxZoneEdits) - 2);
    OvenSketch s;
    s.body = QRect(QPoint(355 - a, 160), QPoint(445 + a - 1, 210 - 1));
    s.base = QRect(QPoint(383 - a, 209), QPoint(417 + a - 1, 227 - 1));
    s.roof = QPolygon({QPoint(383 - a, 160), QPoint(400 - a, 140), QPoint(399 + a, 140), QPoint(417 + a, 160)});
    s.lamp = QRect(430 + a, 110, 8, 50);
    return s;
}

QRect zoneEditRect(int zones, int k, bool top)
{
    // The edits step by 40 pixels and are 35 wide, which leaves a 5-pixel gap. With 5 zones they
    // start at 303 for k = 0 and at 463 for k = 4. The zone count here is not clamped.
    const int left = 403 - 20 * zones + 40 * k;
    const int y = top ? 165 : 185;
    return QRect(left, y, 35, 20);
}

QList<names::Keyed> recipes(QObject *parent)
{
    return db::keyedColumn("Recipe", "Recipe Name", "RecipeID", parent);
}

QList<names::Keyed> products(QObject *parent)
{
    return db::keyedColumn("Products", "ProductName", "ProductID", parent);
}

QString recipeValue(const QString &recipeId, const QString &column, QObject *parent, bool *read)
{
    return db::lookup("Recipe", "RecipeID", recipeId, column, parent, read);
}

QString productId(const QString &key, QObject *parent, bool *read)
{
    return db::lookup("Products", "ProductID", key, "ProductID", parent, read);
}

Remembered remembered(QObject *parent)
{
    Remembered r;
    r.stopped = db::firstRow(
                    "SystemSettings",
                    [&](db::Recordset &row) {
                        row.GetText("Last RecipeID", r.recipeId);
                        row.GetText("Last ProductID", r.productId);
                    },
                    parent)
                    .stopped();
    return r;
}

bool remember(const QString &recipeId, const QString &productId, QObject *parent)
{
    // The IDs are written only if the save starts. The result of finish is what the caller gets,
    // whether or not the row was written.
    db::Save save(parent);
    if (save.ok())
        db::firstRow(
            "SystemSettings",
            [&](db::Recordset &row) {
                // The keys are stored as numbers, converted from their text by asciiToLong.
                row.PutLong("Last RecipeID", conv::asciiToLong(recipeId));
                row.PutLong("Last ProductID", conv::asciiToLong(productId));
                row.Update();
            },
            parent);
    return save.finish();
}

bool rememberChoice(const QString &recipeKey, const QString &productKey, QObject *parent)
{
    // The lookups and the write are one save: a refusal of any is told once.
    db::Save save(parent);
    if (!save.ok())
        return save.finish();
    // One read flag serves both lookups: the product is looked up only when the recipe ID was
    // read, and the choice is written only when both were read.
    bool read = false;
    const QString recipeId = recipeValue(recipeKey, QStringLiteral("RecipeID"), parent, &read);
    if (read) {
        const QString product = productId(productKey, parent, &read);
        if (read)
            remember(recipeId, product, parent);
    }
    return save.finish();
}

namespace {

QString nameByKey(const QString &table, const char *keyColumn, const char *nameColumn, const QString &key,
                  QObject *parent, bool *stopped)
{
    db::ScanResult r;
    // EmptyTest::Stop is passed to the lookup. Whether the scan stopped reaches the caller only
    // when it passes a pointer; manufacturerName passes none.
    const QString name = db::lookup(table, keyColumn, key, nameColumn, parent, db::EmptyTest::Stop, &r);
    if (stopped)
        *stopped = r.stopped();
    return name;
}

} // namespace

QString recipeName(const QString &recipeId, QObject *parent, bool *stopped)
{
    return nameByKey("Recipe", "RecipeID", "Recipe Name", recipeId, parent, stopped);
}

QString productName(const QString &productId, QObject *parent, bool *stopped)
{
    return nameByKey("Products", "ProductID", "ProductName", productId, parent, stopped);
}

QString manufacturerName(const QString &manufacturerId, QObject *parent)
{
    return nameByKey("OvenManufacturers", "ManufacturerID", "ManufacturerName", manufacturerId, parent, nullptr);
}

OvenModel ovenModel(const QString &ovenId, QObject *parent)
{
    OvenModel m;
    db::firstMatch(
        "OvenModels", "OvenID", ovenId,
        [&](db::Recordset &row) {
            row.GetText("ManufacturerID", m.manufacturerId);
            row.GetText("Model", m.model);
            QString zones;
            row.GetText("Number Zones", zones);
            m.zones = conv::asciiToInt(zones);
            // found is set only when a row matched. zones is parsed from the text column and stays
            // as parsed.
            m.found = true;
        },
        parent);
    return m;
}

std::optional<QString> pasteText(const QString &pasteId, QObject *parent)
{
    QString supplier, paste;
    if (db::firstMatch(
            "Solder_Pastes_Query", "PasteID", pasteId,
            [&](db::Recordset &row) {
                row.GetText("SupplierName", supplier);
                row.GetText("PasteName", paste);
            },
            parent)
            .stopped())
        return std::nullopt;
    // Unless the scan stopped, the two texts are joined by a hyphen, with either one left empty if
    // no row filled it.
    return supplier + QStringLiteral("-") + paste;
}

Product product(const QString &productId, QObject *parent)
{
    Product p;
    p.stopped = db::firstMatch(
                    "Products", "ProductID", productId,
                    [&](db::Recordset &row) {
                        row.GetText("ProductID", p.id);
                        p.found = true;
                        // The picture is read on its own: its failure is silent and
                        // does not undo the key read above.
                        db::block(
                            parent,
                            [&] {
                                // A positive size reads the picture, and it is kept only if the
                                // chunk comes back as a byte array. A size of zero marks the
                                // product as blank. A negative size sets neither.
                                const qint64 size = row.ActualSize("Picture");
                                if (size > 0) {
                                    const QVariant v = row.GetChunk("Picture", size);
                                    if (v.typeId() == QMetaType::QByteArray)
                                        p.picture = v.toByteArray();
                                } else if (size == 0) {
                                    p.blank = true;
                                }
                            },
                            db::Report::Silent);
                    },
                    parent)
                    .stopped();
    return p;
}

QList<Channel> channels(const QString &productId, QObject *parent)
{
    QList<Channel> out;
    db::eachMatch(
        "ProductLoggerSettings", "ProductID", productId,
        [&](db::Recordset &row) {
            QString name, enabled;
            row.GetText("Name", name);
            row.GetText("Enabled", enabled);
            // A row is kept only if its name is "Channel N", where N is one more than the number
            // of rows kept so far. Rows that do not match are skipped, but the scan goes on:
            // Channel 1, Channel 3, Channel 2 keeps Channel 1 and Channel 2 and loses Channel 3.
            if (name != QStringLiteral("Channel %1").arg(out.size() + 1))
                return;
            // A channel counts as enabled only when the text of its Enabled field is "-1".
            out.append({name, enabled == QLatin1String("-1")});
        },
        parent);
    return out;
}

} // namespace logger::importpage

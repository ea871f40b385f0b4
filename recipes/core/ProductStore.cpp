/*
 * Carries out the product pages' reads and writes through the db helpers. Reads return an optional
 * that is empty when the scan did not finish, and writes return whether anything was stored. A
 * single product is read or written only through its ProductID. Each product's channel rows live
 * in ProductLoggerSettings, keyed by the same id and named by channelName. Single-row writes run
 * inside a db::Save and check ok() before writing; addProduct and updateProduct run inside
 * db::atomicBlock, where must and thrown errors undo the product row and its channel rows
 * together.
 */
#include "recipes/core/ProductStore.h"

#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"

namespace recipes {

namespace {

const QString kProducts = QStringLiteral("Products");
const QString kChannels = QStringLiteral("ProductLoggerSettings");

// Inside a transaction: a step that did not run to its end (its message has
// been shown) undoes the whole save without a second message.
void must(const db::ScanResult &r)
{
    // Any outcome other than Done throws, whether the table was empty or the scan failed.
    if (r.outcome != db::Outcome::Done)
        throw db::EmptyStop();
}

// Runs `write` on the product with that key.
bool onProduct(QObject *parent, const QString &productId, const db::RowFn &write)
{
    return db::firstMatch(kProducts, "ProductID", productId, write, parent).found();
}

std::optional<QStringList> column(QObject *parent, const QString &table, const char *name)
{
    db::ScanResult r;
    QStringList values = db::columnOf(table, name, parent, db::EmptyTest::Stop, &r);
    // An empty table that stops the scan returns nothing here, just as a failed read does.
    if (r.outcome != db::Outcome::Done)
        return std::nullopt;
    return values;
}

// Only addProduct calls this, so a new row always gets all four values.
void putProduct(db::Recordset &rs, const ProductValues &v)
{
    rs.PutText("ProductName", v.name);
    // A new product always starts with a Sample Period of 0, and updateProduct never writes this
    // column.
    rs.PutLong("Sample Period", 0);
    rs.PutLong("LoggerTypeID", v.loggerTypeId);
    rs.PutLong("X Size", v.width);
    rs.PutLong("Y Size", v.height);
}

// Adds the channel rows of a product after the rows in the table; an empty
// table takes them too.
void addChannels(const QString &productId, const QList<ChannelValues> &channels)
{
    db::Recordset rs;
    rs.Open(kChannels);
    rs.MoveLast();
    for (int i = 0; i < channels.size(); ++i) {
        const ChannelValues &c = channels[i];
        rs.AddNew();
        // The name comes from the entry's position in the list, so the list's first entry is
        // always stored as Channel 1.
        rs.PutText("Name", channelName(i + 1));
        rs.PutLong("ProductID", conv::asciiToLong(productId));
        // A kept value is written back as the exact QVariant that was read, so a value the page
        // left unchanged keeps its stored bytes; otherwise the page's value is written.
        const auto put = [&](const char *column, const std::optional<QVariant> &kept, const QVariant &value) {
            rs.PutValue(column, kept ? *kept : value);
        };
        // Enabled is stored as -1 for on and 0 for off; channelRows reads it back by comparing
        // with the text "-1".
        put("Enabled", c.kept.enabled, c.enabled ? -1 : 0);
        put("ColourR", c.kept.r, c.r);
        put("ColourG", c.kept.g, c.g);
        put("ColourB", c.kept.b, c.b);
        // Show is reset to -1 on every write, which is how a rewrite clears what the viewer set.
        rs.PutLong("Show", -1);
        put("XPos", c.kept.x, c.x);
        put("YPos", c.kept.y, c.y);
        rs.Update();
    }
}

} // namespace

std::optional<QList<names::Keyed>> products(QObject *parent)
{
    db::ScanResult r;
    QList<names::Keyed> out = db::keyedColumn(kProducts, "ProductName", "ProductID", parent, &r);
    // Only failed() drops the result here, so a scan stopped by an empty table still returns its
    // list.
    if (r.failed())
        return std::nullopt;
    return out;
}

std::optional<QStringList> loggerTypeNames(QObject *parent)
{
    return column(parent, QStringLiteral("LoggerTypes"), "Name");
}

std::optional<ProductRecord> findProduct(QObject *parent, const QString &productId)
{
    std::optional<ProductRecord> found;
    db::firstMatch(
        kProducts, "ProductID", productId,
        [&](db::Recordset &rs) {
            ProductRecord p;
            p.name = rs.Text("ProductName");
            // The numeric columns are read as text, so the pages convert them themselves.
            rs.GetText("ProductID", p.id);
            rs.GetText("Sample Period", p.samplePeriod);
            rs.GetText("LoggerTypeID", p.loggerTypeId);
            rs.GetText("X Size", p.xSize);
            rs.GetText("Y Size", p.ySize);
            rs.GetText("ShowPic", p.showPic);
            // A picture that cannot be read is passed over without a message.
            db::block(
                parent,
                [&] {
                    // The size is read first so that GetChunk asks for exactly the stored length;
                    // a size of 0 leaves picture empty.
                    p.pictureSize = rs.ActualSize("Picture");
                    if (p.pictureSize > 0) {
                        const QVariant v = rs.GetChunk("Picture", p.pictureSize);
                        // Anything other than a byte array leaves picture empty, while pictureSize
                        // keeps the stored size.
                        if (v.typeId() == QMetaType::QByteArray)
                            p.picture = v.toByteArray();
                    }
                },
                db::Report::Silent);
            // This is set only after the whole row has been read, so a product that is not found
            // leaves found empty.
            found = p;
        },
        parent);
    return found;
}

std::optional<QList<ChannelRecord>> channelRows(QObject *parent, const QString &productId)
{
    QList<ChannelRecord> rows;
    const db::ScanResult r = db::eachMatch(
        kChannels, "ProductID", productId,
        [&](db::Recordset &rs) {
            // Each row is read on its own: a NULL reads as empty, never as
            // the row before's value. The values are kept as read, for a save
            // that writes the row again as it was shown.
            ChannelRecord c;
            c.channel = channelNumber(rs.Text("Name"));
            // A name that is not exactly Channel 1..16 gives 0, so that row never reaches the
            // page.
            if (c.channel == 0)
                return;
            // The raw GetValue results are kept unconverted so that a later save can hand them to
            // addChannels as kept values.
            c.stored = {rs.GetValue("Enabled"), rs.GetValue("ColourR"), rs.GetValue("ColourG"),
                        rs.GetValue("ColourB"), rs.GetValue("XPos"),    rs.GetValue("YPos")};
            // The optionals were filled on the line above, so dereferencing them here is always
            // valid.
            const auto text = [](const std::optional<QVariant> &v) { return conv::variantToText(*v); };
            const QString enabled = text(c.stored.enabled);
            c.r = text(c.stored.r);
            c.g = text(c.stored.g);
            c.b = text(c.stored.b);
            c.x = text(c.stored.x);
            c.y = text(c.stored.y);
            // Only the exact text "-1" counts as enabled; any other text reads as disabled.
            c.enabled = enabled == QLatin1String("-1");
            c.colour = colourFromTexts(c.r, c.g, c.b);
            rows << c;
        },
        parent);
    // Any outcome other than Done, including a stop on an empty table, returns nothing rather than
    // an empty list.
    if (r.outcome != db::Outcome::Done)
        return std::nullopt;
    return rows;
}

bool setShowPic(QObject *parent, const QString &productId, bool on)
{
    db::Save save(parent);
    // finish() is still called when the save could not begin, and its result is returned.
    if (!save.ok())
        return save.finish();
    const bool found = onProduct(parent, productId, [&](db::Recordset &rs) {
        // ShowPic uses the same -1 or 0 yes/no form as Enabled.
        rs.PutDouble("ShowPic", on ? -1.0 : 0.0);
        rs.Update();
    });
    // finish() is evaluated before found, so a save that was refused returns false even when the
    // row was found.
    return save.finish() && found;
}

bool setPicture(QObject *parent, const QString &productId, const QByteArray &bytes)
{
    db::Save save(parent);
    if (!save.ok())
        return save.finish();
    const bool found = onProduct(parent, productId, [&](db::Recordset &rs) {
        if (bytes.isEmpty())
            rs.PutText("Picture", QStringLiteral(""));
        else
            rs.AppendChunk("Picture", bytes);
        rs.Update();
    });
    return save.finish() && found;
}

bool deleteProduct(QObject *parent, const QString &productId, bool *refused)
{
    bool found = false;
    // found is written inside the block, so it is read only after deleteBlock has returned.
    const db::Outcome o =
        db::deleteBlock(parent, [&] { found = onProduct(parent, productId, [](db::Recordset &rs) { rs.Delete(); }); });
    if (refused)
        *refused = o == db::Outcome::Failed;
    return o == db::Outcome::Done && found;
}

std::optional<bool> nameTaken(QObject *parent, const QString &name, const QString &ownId)
{
    bool taken = false;
    const db::ScanResult r = db::eachMatch(
        kProducts, "ProductName", name,
        [&](db::Recordset &rs) {
            // When ownId is given, the product's own row is skipped, so keeping a product's
            // current name is not reported as taken.
            if (ownId.isEmpty() || !rs.Matches("ProductID", ownId))
                taken = true;
        },
        parent);
    if (r.outcome != db::Outcome::Done)
        return std::nullopt;
    return taken;
}

std::optional<QString> addProduct(QObject *parent, const ProductValues &values, const QList<ChannelValues> &channels)
{
    QString key;
    // Everything inside the block is one transaction, so a failure in addChannels also removes the
    // product row just added.
    const db::Outcome outcome = db::atomicBlock(parent, [&] {
        db::Recordset rs;
        rs.Open(kProducts);
        rs.MoveLast();
        rs.AddNew();
        putProduct(rs, values);
        rs.Update();
        // The added row is the current one.
        key = rs.Text("ProductID");
        // An empty key would attach the channel rows to no product, so the whole add is undone by
        // the thrown error.
        if (key.isEmpty())
            throw db::DbError(QStringLiteral("新产品的编号无法读取。"));
        // The channel rows are given the key just read, so they carry the ProductID of the row
        // stored above.
        addChannels(key, channels);
    });
    if (outcome != db::Outcome::Done)
        return std::nullopt;
    return key;
}

bool updateProduct(QObject *parent, const QString &productId, const ProductValues &values,
                   const QList<ChannelValues> &channels, const ProductChanges &changes)
{
    // When nothing changed, nothing is opened or written, and the call counts as a success.
    if (!changes.any())
        return true;
    return db::atomicBlock(parent,
                           [&] {
                               // Channel rows without a product key would belong to no product.
                               if (productId.isEmpty())
                                   throw db::DbError(QStringLiteral("要保存的产品没有编号。"));
                               // must turns an empty table or a failed scan into a rollback of
                               // everything in the block.
                               must(db::firstMatch(
                                   kProducts, "ProductID", productId,
                                   [&](db::Recordset &rs) {
                                       if (changes.name)
                                           rs.PutText("ProductName", values.name);
                                       if (changes.loggerType)
                                           rs.PutLong("LoggerTypeID", values.loggerTypeId);
                                       if (changes.width)
                                           rs.PutLong("X Size", values.width);
                                       if (changes.height)
                                           rs.PutLong("Y Size", values.height);
                                       // Update runs only when a product column was set, so a
                                       // change to the channels alone leaves the product row
                                       // untouched.
                                       if (changes.name || changes.loggerType || changes.width || changes.height)
                                           rs.Update();
                                   },
                                   parent));
                               // Whatever changed, the channel rows are laid down again, so that
                               // what the viewer set on them (Show, the labels) does not outlive
                               // an edit. The old rows go even when they are the table's only rows.
                               must(db::eachMatch(
                                   kChannels, "ProductID", productId, [](db::Recordset &rs) { rs.Delete(); }, parent,
                                   db::EmptyTest::Skip));
                               // The new rows are added in the same transaction that deleted the
                               // old ones, so a failure leaves the old rows in place.
                               addChannels(productId, channels);
                           })
           == db::Outcome::Done;
}

} // namespace recipes

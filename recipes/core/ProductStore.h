#pragma once
// The database steps of the product pages. Each opens its table afresh on
// the default connection; an empty table shows "表内数据为空" and stops the
// step, a database error shows its text (both through `parent`). Products
// are found by their key (ProductID): two names may read alike (a name that
// is not UTF-8 shows U+FFFD), so the pages keep each listed name's key.

#include "recipes/core/ProductRules.h"
#include "shell/core/Names.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QObject;

namespace recipes {

// A Products row as the pages read it, values as text.
struct ProductRecord {
    QString id;
    QString name;
    QString samplePeriod;
    QString loggerTypeId;
    QString xSize;
    QString ySize;
    QString showPic;
    // The stored size of Picture (0: the product has no picture) and its
    // bytes when it holds bytes; a picture that cannot be read counts as none.
    qint64 pictureSize = 0;
    QByteArray picture;
};

// The values of a stored channel row as GetValue reads them, to be written
// again byte for byte where the page keeps what it showed of them (nothing:
// the value is written anew).
struct ChannelKept {
    std::optional<QVariant> enabled, r, g, b, x, y;
};

// One channel row of a product, as stored.
struct ChannelRecord {
    int channel = 0; // 1..16, from the row's Name
    bool enabled = false;
    QColor colour;
    QString r, g, b; // the colour texts as read
    QString x, y;    // XPos and YPos as text ("12.7", "10")
    ChannelKept stored;
};

// What a save writes.
struct ProductValues {
    QString name;
    int loggerTypeId = 0;
    int width = 0;
    int height = 0;
};
struct ChannelValues {
    bool enabled = false;
    int r = 0, g = 0, b = 0;
    double x = 0, y = 0;
    // The stored values of the row the page showed for the channel that the
    // page left as it showed them: written as they were, in place of the
    // values above.
    ChannelKept kept;
};

// Every ProductName with its ProductID in table order; none (after the
// message) when the table is empty; nothing when the database refused the
// read (told).
std::optional<QList<names::Keyed>> products(QObject *parent);

// The product with that key; nothing when there is none or the table is
// empty (the message is shown for an empty table only).
std::optional<ProductRecord> findProduct(QObject *parent, const QString &productId);

// The rows named "Channel 1".."Channel 16" of a product, in table order.
// Rows of the product with any other name are passed over.
std::optional<QList<ChannelRecord>> channelRows(QObject *parent, const QString &productId);

// Every LoggerTypes name in table order.
std::optional<QStringList> loggerTypeNames(QObject *parent);

// Writes on the product with that key. False when nothing was written.
bool setShowPic(QObject *parent, const QString &productId, bool on);
// Stores the bytes as the product's picture; empty bytes store the empty
// text (no picture).
bool setPicture(QObject *parent, const QString &productId, const QByteArray &bytes);
// Removes the product with that key; its channel rows stay. One save:
// refused, it is told once, removes nothing and sets `refused`. False then,
// and when no product has the key.
bool deleteProduct(QObject *parent, const QString &productId, bool *refused = nullptr);

// Whether a product other than the one keyed `ownId` (empty: any) has the
// name. Nothing when the table is empty (after its message).
std::optional<bool> nameTaken(QObject *parent, const QString &name, const QString &ownId = QString());

// Adds the product and its channel rows ("Channel 1".. in order) in one
// transaction; the new key, or nothing when nothing was stored.
std::optional<QString> addProduct(QObject *parent, const ProductValues &values, const QList<ChannelValues> &channels);

// What an edit of a stored product changed: only those columns of its row
// are written, and, whatever changed, its channel rows are removed and added
// again (Show -1, no label), each value the page left as it showed it with
// its stored bytes. A column not written keeps its stored bytes.
struct ProductChanges {
    bool name = true;
    bool loggerType = true;
    bool width = true;
    bool height = true;
    bool channels = true;
    bool any() const { return name || loggerType || width || height || channels; }
};

// Writes the changed columns of the product with the key `productId` and
// replaces its channel rows by `channels`, in one transaction: all of it is
// stored or none. Nothing changed: nothing is written. False when nothing
// was stored.
bool updateProduct(QObject *parent, const QString &productId, const ProductValues &values,
                   const QList<ChannelValues> &channels, const ProductChanges &changes = {});

} // namespace recipes

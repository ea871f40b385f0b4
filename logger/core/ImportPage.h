#pragma once
// The database steps of the data-import page, without the page: what it
// lists, what a chosen recipe or product implies, and the remembered
// choice. Each step is one table operation with the table-access rules
// (first exact match, the empty test and its message, errors shown to
// `parent`); an empty text comes back where nothing matched.

#include "shell/core/Names.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace logger::importpage {

// The oven sketch for a zone count n (a = 20 (n - 2)), in page pixels.
struct OvenSketch {
    QRect body;    // (355 - a, 160) to (445 + a, 210)
    QRect base;    // (383 - a, 209) to (417 + a, 227)
    QPolygon roof; // (383 - a, 160), (400 - a, 140), (399 + a, 140), (417 + a, 160)
    QRect lamp;    // the signal tower: (430 + a, 110), 8 x 50
};
OvenSketch ovenSketch(int zones);

// The set-point edit of zone k (0-based) out of n, top or bottom row.
QRect zoneEditRect(int zones, int k, bool top);

// Port numbers the page calls usable.
inline bool portUsable(int port)
{
    return port >= 2 && port <= 9;
}

// Room for zone edit pairs.
constexpr int kMaxZoneEdits = 20;

// What the two lists offer, in table order: each name (a NULL reads as
// empty) with its row's key. A chosen entry is found again by its key: two
// names may read alike (a name that is not UTF-8 shows U+FFFD).
QList<names::Keyed> recipes(QObject *parent = nullptr);
QList<names::Keyed> products(QObject *parent = nullptr);

// `column` of the recipe with the key `recipeId` ("RecipeID", "OvenID",
// "PasteID", "BeltSpeed", "AIR Or N2"); "" when no row has it.
// `read`, when given, is false when the database refused the read (told):
// the "" then says nothing about the recipe or product.
QString recipeValue(const QString &recipeId, const QString &column, QObject *parent = nullptr, bool *read = nullptr);
// The ProductID of the product with that key while its row is there; ""
// when it has gone.
QString productId(const QString &key, QObject *parent = nullptr, bool *read = nullptr);

struct Remembered {
    QString recipeId, productId;
    bool stopped = false; // SystemSettings was empty (the message has been shown)
};
Remembered remembered(QObject *parent = nullptr);
// Stores the choice as one save: false when the database refused it (told
// once, db::refusedSaveText; nothing written).
bool remember(const QString &recipeId, const QString &productId, QObject *parent = nullptr);
// The keys of the chosen recipe and product as their rows give them, then
// remember() of them, all one save. A read or the write the database refuses
// writes nothing and is told once (db::refusedSaveText): false.
bool rememberChoice(const QString &recipeKey, const QString &productKey, QObject *parent = nullptr);

// Names by key; `stopped` (optional) tells the table was empty.
QString recipeName(const QString &recipeId, QObject *parent = nullptr, bool *stopped = nullptr);
QString productName(const QString &productId, QObject *parent = nullptr, bool *stopped = nullptr);
QString manufacturerName(const QString &manufacturerId, QObject *parent = nullptr);

struct OvenModel {
    QString manufacturerId, model;
    int zones = 0;
    bool found = false;
};
OvenModel ovenModel(const QString &ovenId, QObject *parent = nullptr);

// "supplier-paste" of the paste with that key; nullopt when the query was
// empty (the message has been shown).
std::optional<QString> pasteText(const QString &pasteId, QObject *parent = nullptr);

// The product's key and its picture: the stored bytes, or nothing stored
// (blank). The picture read fails silently, as the picture holder's reads
// do; `found` is false when no product has the key.
struct Product {
    QString id;
    bool found = false;
    bool stopped = false;
    bool blank = false; // the product has no picture (size 0)
    QByteArray picture; // the stored bytes when there are some
};
Product product(const QString &productId, QObject *parent = nullptr);

// The product's channel rows that the page lists: "Channel 1", "Channel 2",
// ... in table order, each taken only while it is the next one expected.
struct Channel {
    QString name;
    bool enabled = false;
};
QList<Channel> channels(const QString &productId, QObject *parent = nullptr);

} // namespace logger::importpage

#pragma once
// Choosing the run to view: the products that have runs, the runs of one
// product inside a date range, and deleting a run. The chart page shows
// these in its product list (1080) and run list (1081).
//
// Both lists are read from the saved query Data_Runs_Query through the
// shared scans (an empty query shows "表内数据为空" and gives an empty list;
// in the run list a NULL value reads as empty). Messages go through msg::
// with `parent` as their parent.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QDate;
class QObject;

namespace viewer {

// A product as the run lists know it: its name as shown, and as stored.
// The stored bytes tell the products apart and find their runs: a name
// another program wrote need not be valid UTF-8, and shows each bad byte
// as U+FFFD, so two such names may show alike while their bytes differ.
struct ListedProduct {
    QString name;
    QByteArray stored;
};

// A date bound as the pickers give it: "%d-%02d-%02d".
QString dateBound(const QDate &date);

// Whether a run dated `date` ("2009-05-12 08:30:00") is listed between the
// bounds `from` and `to` (bare dates, empty when not set): the day of the
// run (runformat::readRunDate) is compared with each bound that is set, both
// bounds included; a date that reads as none is listed only when neither is.
bool dateInRange(const QString &from, const QString &to, QStringView date);

// One row of the run list, its seven columns.
struct RunRow {
    QString date;       // 0 "记录日期": Date
    QString recipeName; // 1 "工艺名称": Recipe Name
    QString machine;    // 2 "设备信息": ManufacturerName ":" Model
    QString paste;      // 3 "锡条信息": SupplierName ":" PasteName
    QString comment;    // 4 "制程": Comment
    QString runId;      // 5 "RunID" (hidden)
    QString location;   // 6 "位置": Location
    QString column(int c) const;
};
inline constexpr int kRunColumns = 7;
inline constexpr int kRunIdColumn = 5;

// The keys of runs as the lists read them: RunID, Date and product name of
// each (a NULL reads as empty; the name as shown and as stored), in list
// order. The texts of all the runs
// sit in one pool and each product's name is held once: thousands of runs
// cost their texts and a few numbers a run, not three strings each. A view
// a key gives lasts until the next append.
class RunKeys {
public:
    qsizetype size() const { return qsizetype(m_keys.size()); }
    bool isEmpty() const { return m_keys.empty(); }
    QStringView runId(qsizetype i) const;
    QStringView date(qsizetype i) const;
    const QString &product(qsizetype i) const;          // as shown
    const QByteArray &storedProduct(qsizetype i) const; // as stored
    void append(QStringView runId, QStringView date, const QByteArray &storedProduct);
    // Keeps the runs of the product stored as `storedProduct` (every run when
    // null) dated inside the bounds, latest date first (by the date text,
    // descending; equal dates keep their order).
    void select(const QByteArray *storedProduct, const QString &from, const QString &to);

private:
    struct Key {
        qsizetype at; // the RunID's text in the pool, the date's after it
        qint32 runIdLength;
        qint32 dateLength;
        qsizetype product; // in m_products
    };
    QStringView dateOf(const Key &k) const;

    QString m_pool;
    std::vector<Key> m_keys;
    QStringList m_products;
    QList<QByteArray> m_storedProducts;
    QHash<QByteArray, qsizetype> m_productAt;
};

// The keys of every run, in RunID order: one read serves the product list
// and the first product's run list (productsOf, runKeysOf).
RunKeys runIndex(QObject *parent = nullptr);
// The product list (each product once, by its stored bytes, in the order of
// its last run; not filtered by dates) and runKeys worked out from such a
// read.
QList<ListedProduct> productsOf(const RunKeys &index);
RunKeys runKeysOf(RunKeys index, const QByteArray &storedProduct, const QString &from, const QString &to);

// The keys of the runs of the product whose name is stored as
// `storedProduct` dated inside the bounds, latest date first (by the date
// text, descending; equal dates keep the query's order): a list of thousands
// of runs costs two short columns a run, the rest read as rows are shown.
RunKeys runKeys(const QByteArray &storedProduct, const QString &from, const QString &to, QObject *parent = nullptr);
// Reads the other columns of `rows`, by their runId (a run gone since
// keeps them as they were).
void readRunTexts(QList<RunRow> &rows, QObject *parent = nullptr);

// "确定删除 " + date + "?" + "\n所有相关曲线数据亦同步删除!!!" (Yes/No, caption "警告").
QString deleteRunQuestion(const QString &date);
QString deleteRunCaption();  // "警告"
QString lastRunText();       // "不能删除最后一组数据!"
QString noRunSelectedText(); // "请选择要删除的曲线数据"

// Deletes the RunData row of `runId` (only that run: another run of the
// same date stays). Its annotations stay too. No empty-table message.
// It is one save (db::Save): a refusal is told once and nothing is
// deleted. Returns the number of rows deleted, -1 when refused.
int deleteRun(const QString &runId, QObject *parent = nullptr);

} // namespace viewer

// Moved as plain bytes when a list of them grows.
Q_DECLARE_TYPEINFO(viewer::RunRow, Q_RELOCATABLE_TYPE);

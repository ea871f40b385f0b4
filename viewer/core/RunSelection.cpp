#include "viewer/core/RunSelection.h"

#include "shell/db/Recordset.h"
#include "shell/db/Scan.h"
#include "shell/db/Schema.h"
#include "shell/db/TextConv.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace viewer {

QStringList distinctByLastOccurrence(const QStringList &names)
{
    QHash<QString, qsizetype> last;
    for (qsizetype i = 0; i < names.size(); ++i)
        last.insert(names[i], i);
    QStringList out;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (last.value(names[i]) == i)
            out << names[i];
    return out;
}

namespace {

// The run lists' keys come from the program's own query where the file has
// it: the same rows as Data_Runs_Query without its recipe, oven and paste
// joins.
QString keySource()
{
    static const QString own = QStringLiteral("Run_Products_Query");
    return db::hasOwnQuery(own) ? own : QStringLiteral("Data_Runs_Query");
}

const QList<db::Field> &keyColumns()
{
    static const QList<db::Field> read{"RunID", "Date", "ProductName"};
    return read;
}

RunKey keyOf(db::Recordset &row)
{
    // A NULL reads as empty; the query works out the names, never NULL.
    const QList<db::Field> &read = keyColumns();
    return {row.Text(read[0]), row.Text(read[1]), row.Text(read[2])};
}

// The rows of `keys` of product `productName` (of every product when
// none is given) inside the bounds, latest date first; equal dates keep
// the query's order.
QList<RunKey> sortedKeys(QList<RunKey> keys, const QString *productName, const QString &from, const QString &to)
{
    // In place: the list of every run is not copied.
    keys.removeIf(
        [&](const RunKey &k) { return (productName && k.product != *productName) || !dateInRange(from, to, k.date); });
    std::stable_sort(keys.begin(), keys.end(), [](const RunKey &a, const RunKey &b) { return b.date < a.date; });
    return keys;
}

} // namespace

QList<RunKey> runIndex(QObject *parent)
{
    QList<RunKey> keys;
    // Runs of one product share its name's text.
    QSet<QString> products;
    db::eachRow(
        keySource(), keyColumns(),
        [&](db::Recordset &row) {
            RunKey k = keyOf(row);
            if (const auto same = products.constFind(k.product); same != products.cend())
                k.product = *same;
            else
                products.insert(k.product);
            keys << std::move(k);
        },
        parent);
    return keys;
}

QStringList productNamesOf(const QList<RunKey> &index)
{
    QStringList names;
    names.reserve(index.size());
    for (const RunKey &k : index)
        names << k.product;
    return distinctByLastOccurrence(names);
}

QStringList productNames(QObject *parent)
{
    return productNamesOf(runIndex(parent));
}

QList<RunKey> runKeysOf(QList<RunKey> index, const QString &productName, const QString &from, const QString &to)
{
    return sortedKeys(std::move(index), &productName, from, to);
}

QString dateBound(const QDate &date)
{
    return conv::format("%d-%02d-%02d", date.year(), date.month(), date.day());
}

bool dateInRange(const QString &from, const QString &to, const QString &date)
{
    // The day is the date text up to its blank; a bound compares with it
    // as text, which orders "%d-%02d-%02d" days by the calendar.
    const qsizetype blank = date.indexOf(QLatin1Char(' '));
    const QStringView day = blank < 0 ? QStringView(date) : QStringView(date).left(blank);
    return (from.isEmpty() || QStringView(from) <= day) && (to.isEmpty() || day <= QStringView(to));
}

QString RunRow::column(int c) const
{
    switch (c) {
    case 0:
        return date;
    case 1:
        return recipeName;
    case 2:
        return machine;
    case 3:
        return paste;
    case 4:
        return comment;
    case 5:
        return runId;
    case 6:
        return location;
    default:
        return {};
    }
}

QList<RunKey> runKeys(const QString &productName, const QString &from, const QString &to, QObject *parent)
{
    // The query holds only the product's rows.
    QList<RunKey> keys;
    db::eachMatch(
        keySource(), keyColumns(), "ProductName", productName, [&](db::Recordset &row) { keys << keyOf(row); }, parent);
    return sortedKeys(std::move(keys), nullptr, from, to);
}

void readRunTexts(QList<RunRow> &rows, QObject *parent)
{
    static const QList<db::Field> read{"Recipe Name", "Model",        "PasteName",       "Comment",
                                       "Location",    "SupplierName", "ManufacturerName"};
    QHash<QString, QList<qsizetype>> at;
    QList<qint64> ids;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const std::optional<qint64> id = db::keyOfText(rows[i].runId);
        if (!id)
            continue;
        at[rows[i].runId] << i;
        ids << *id;
    }
    if (ids.isEmpty())
        return;
    // Each row is read afresh: a NULL reads as empty, never as the value
    // of the row before.
    db::eachOf(
        QStringLiteral("Data_Runs_Query"), read, "RunID", ids,
        [&](db::Recordset &row) {
            const QString recipe = row.Text(read[0]);
            const QString machine = QStringList{row.Text(read[6]), row.Text(read[1])}.join(u':');
            const QString paste = QStringList{row.Text(read[5]), row.Text(read[2])}.join(u':');
            const QString comment = row.Text(read[3]);
            const QString location = row.Text(read[4]);
            for (qsizetype i : at.value(row.Text("RunID"))) {
                RunRow &r = rows[i];
                r.recipeName = recipe;
                r.machine = machine;
                r.paste = paste;
                r.comment = comment;
                r.location = location;
            }
        },
        parent, db::EmptyTest::Skip);
}

QList<RunRow> runRows(const QString &productName, const QString &from, const QString &to, QObject *parent)
{
    QList<RunRow> rows;
    for (const RunKey &k : runKeys(productName, from, to, parent)) {
        RunRow r;
        r.date = k.date;
        r.runId = k.runId;
        rows << std::move(r);
    }
    readRunTexts(rows, parent);
    return rows;
}

QString deleteRunQuestion(const QString &date)
{
    return QStringLiteral("确定删除 ") + date + QStringLiteral("?") + QStringLiteral("\n所有相关曲线数据亦同步删除!!!");
}

QString deleteRunCaption()
{
    return QStringLiteral("警告");
}

QString lastRunText()
{
    return QStringLiteral("不能删除最后一组数据!");
}

QString noRunSelectedText()
{
    return QStringLiteral("请选择要删除的曲线数据");
}

int deleteRun(const QString &runId, QObject *parent)
{
    if (runId.isEmpty())
        return 0;
    int deleted = 0;
    db::eachMatch(
        QStringLiteral("RunData"), "RunID", runId,
        [&](db::Recordset &row) {
            row.Delete();
            ++deleted;
        },
        parent, db::EmptyTest::Skip);
    return deleted;
}

} // namespace viewer

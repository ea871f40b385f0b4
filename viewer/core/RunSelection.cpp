#include "viewer/core/RunSelection.h"

#include "logger/runformat/RunFormat.h"
#include "shell/core/TextConv.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"
#include "shell/db/Schema.h"
#include "shell/db/Wording.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <climits>

namespace viewer {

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

void appendKey(RunKeys &keys, db::Recordset &row)
{
    // A NULL reads as empty; the query works out the names, never NULL.
    // The name is kept as stored: its runs are found by those bytes.
    const QList<db::Field> &read = keyColumns();
    keys.append(row.Text(read[0]), row.Text(read[1]), row.TextBytes(read[2]));
}

} // namespace

QStringView RunKeys::runId(qsizetype i) const
{
    const Key &k = m_keys[size_t(i)];
    return QStringView(m_pool).mid(k.at, k.runIdLength);
}

QStringView RunKeys::dateOf(const Key &k) const
{
    return QStringView(m_pool).mid(k.at + k.runIdLength, k.dateLength);
}

QStringView RunKeys::date(qsizetype i) const
{
    return dateOf(m_keys[size_t(i)]);
}

const QString &RunKeys::product(qsizetype i) const
{
    return m_products[m_keys[size_t(i)].product];
}

const QByteArray &RunKeys::storedProduct(qsizetype i) const
{
    return m_storedProducts[m_keys[size_t(i)].product];
}

void RunKeys::append(QStringView runId, QStringView date, const QByteArray &storedProduct)
{
    // Runs of one product mostly follow each other: the last name is tried
    // first.
    qsizetype p = m_storedProducts.size() - 1;
    if (p < 0 || m_storedProducts[p] != storedProduct) {
        const auto found = m_productAt.constFind(storedProduct);
        if (found != m_productAt.cend()) {
            p = *found;
        } else {
            // Shown as a text read shows it.
            p = m_storedProducts.size();
            m_storedProducts << storedProduct;
            m_products << QString::fromUtf8(storedProduct);
            m_productAt.insert(storedProduct, p);
        }
    }
    // No stored text reaches 2^31 characters; one that did would be cut.
    const auto length = [](QStringView text) { return qint32(std::min<qsizetype>(text.size(), INT32_MAX)); };
    m_keys.push_back({m_pool.size(), length(runId), length(date), p});
    m_pool += runId.left(length(runId));
    m_pool += date.left(length(date));
}

void RunKeys::select(const QByteArray *storedProduct, const QString &from, const QString &to)
{
    std::erase_if(m_keys, [&](const Key &k) {
        return (storedProduct && m_storedProducts[k.product] != *storedProduct) || !dateInRange(from, to, dateOf(k));
    });
    std::stable_sort(m_keys.begin(), m_keys.end(), [&](const Key &a, const Key &b) { return dateOf(b) < dateOf(a); });
}

RunKeys runIndex(QObject *parent)
{
    RunKeys keys;
    db::eachRow(
        keySource(), keyColumns(), [&](db::Recordset &row) { appendKey(keys, row); }, parent);
    return keys;
}

QList<ListedProduct> productsOf(const RunKeys &index)
{
    // Each product once, by its last run (X, Y, X, Z lists Y, X, Z), told
    // apart by its stored bytes.
    QHash<QByteArray, qsizetype> last;
    for (qsizetype i = 0; i < index.size(); ++i)
        last.insert(index.storedProduct(i), i);
    QList<ListedProduct> out;
    for (qsizetype i = 0; i < index.size(); ++i)
        if (last.value(index.storedProduct(i)) == i)
            out.append({index.product(i), index.storedProduct(i)});
    return out;
}

RunKeys runKeysOf(RunKeys index, const QByteArray &storedProduct, const QString &from, const QString &to)
{
    index.select(&storedProduct, from, to);
    return index;
}

QString dateBound(const QDate &date)
{
    return conv::format("%d-%02d-%02d", date.year(), date.month(), date.day());
}

bool dateInRange(const QString &from, const QString &to, QStringView date)
{
    // The run's day as runformat reads it, against the bounds' days: a date
    // that reads as none is outside any bound.
    if (from.isEmpty() && to.isEmpty())
        return true;
    const std::optional<runformat::RunDate> run = runformat::readRunDate(date);
    if (!run)
        return false;
    const std::optional<QDate> lower = from.isEmpty() ? std::nullopt : runformat::readRunDay(from);
    const std::optional<QDate> upper = to.isEmpty() ? std::nullopt : runformat::readRunDay(to);
    return (from.isEmpty() || (lower && *lower <= run->day)) && (to.isEmpty() || (upper && run->day <= *upper));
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

RunKeys runKeys(const QByteArray &storedProduct, const QString &from, const QString &to, QObject *parent)
{
    // The query holds only the product's rows, found by the name's bytes.
    RunKeys keys;
    db::eachMatchBytes(
        keySource(), keyColumns(), "ProductName", storedProduct, [&](db::Recordset &row) { appendKey(keys, row); },
        parent);
    keys.select(nullptr, from, to);
    return keys;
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
    db::Save save(parent);
    save.setNotSavedText(db::notDeletedText());
    if (!save.ok())
        return save.finish() ? 0 : -1;
    int deleted = 0;
    db::eachMatch(
        QStringLiteral("RunData"), "RunID", runId,
        [&](db::Recordset &row) {
            row.Delete();
            ++deleted;
        },
        parent, db::EmptyTest::Skip);
    return save.finish() ? deleted : -1;
}

} // namespace viewer

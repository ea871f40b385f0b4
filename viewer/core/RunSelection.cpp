#include "viewer/core/RunSelection.h"

#include "shell/db/Recordset.h"
#include "shell/db/Scan.h"
#include "shell/db/TextConv.h"

#include <QDate>
#include <QHash>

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

QStringList productNames(QObject *parent)
{
    // The query works out the names only. They are never NULL there.
    static const db::Field name("ProductName");
    QStringList names;
    db::eachRow(
        QStringLiteral("Data_Runs_Query"), {name}, [&](db::Recordset &row) { names << row.Text(name); }, parent);
    return distinctByLastOccurrence(names);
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

QList<RunRow> runKeys(const QString &productName, const QString &from, const QString &to, QObject *parent)
{
    static const QList<db::Field> read{"RunID", "Date"};
    QList<RunRow> rows;
    // The query holds only the product's rows. A NULL reads as empty.
    db::eachMatch(
        QStringLiteral("Data_Runs_Query"), read, "ProductName", productName,
        [&](db::Recordset &row) {
            RunRow r;
            r.date = row.Text(read[1]);
            if (!dateInRange(from, to, r.date))
                return;
            r.runId = row.Text(read[0]);
            rows << std::move(r);
        },
        parent);
    std::stable_sort(rows.begin(), rows.end(), [](const RunRow &a, const RunRow &b) { return b.date < a.date; });
    return rows;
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
    QList<RunRow> rows = runKeys(productName, from, to, parent);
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

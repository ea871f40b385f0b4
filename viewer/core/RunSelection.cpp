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
    return distinctByLastOccurrence(db::columnOf(QStringLiteral("Data_Runs_Query"), "ProductName", parent));
}

QString dateBound(const QDate &date)
{
    return conv::format("%d-%02d-%02d", date.year(), date.month(), date.day());
}

bool dateInRange(const QString &from, const QString &to, const QString &date)
{
    // The day is the date text up to its blank; a bound compares with it
    // as text, which orders "%d-%02d-%02d" days by the calendar.
    const QString day = date.section(QLatin1Char(' '), 0, 0);
    return (from.isEmpty() || from <= day) && (to.isEmpty() || day <= to);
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

QList<RunRow> runRows(const QString &productName, const QString &from, const QString &to, QObject *parent)
{
    QList<RunRow> rows;
    // Each row is read afresh: a NULL reads as empty, never as the value
    // of the row before. The query holds only the product's rows.
    db::eachMatch(
        QStringLiteral("Data_Runs_Query"), "ProductName", productName,
        [&](db::Recordset &row) {
            const QString runId = row.Text("RunID");
            const QString date = row.Text("Date");
            const QString recipe = row.Text("Recipe Name");
            const QString model = row.Text("Model");
            const QString paste = row.Text("PasteName");
            const QString comment = row.Text("Comment");
            const QString location = row.Text("Location");
            const QString supplier = row.Text("SupplierName");
            const QString maker = row.Text("ManufacturerName");
            if (!dateInRange(from, to, date))
                return;
            rows << RunRow{
                date,  recipe,  maker + QLatin1Char(':') + model, supplier + QLatin1Char(':') + paste, comment,
                runId, location};
        },
        parent);
    std::stable_sort(rows.begin(), rows.end(), [](const RunRow &a, const RunRow &b) { return b.date < a.date; });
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

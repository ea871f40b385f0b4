#include "shell/db/Scan.h"

namespace db {

namespace {

enum class Take { First, All };

ScanResult scan(Recordset &rs, const QString &table, const Field *column, const QString &text, Take take,
                const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    ScanResult result;
    block(parent, [&] { rs.Open(QStringLiteral("SELECT * FROM ") + table); });
    result.outcome = block(parent, [&] {
        if (empty == EmptyTest::Stop)
            stopIfEmpty(rs, parent);
        else if (rs.IsBOF())
            return;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            if (column && !rs.Matches(*column, text))
                continue;
            ++result.rows;
            onRow(rs);
            if (take == Take::First)
                break;
        }
    });
    return result;
}

} // namespace

ScanResult firstMatch(Recordset &rs, const QString &table, const Field &column, const QString &text, const RowFn &onRow,
                      QObject *parent, EmptyTest empty)
{
    return scan(rs, table, &column, text, Take::First, onRow, parent, empty);
}

ScanResult eachMatch(Recordset &rs, const QString &table, const Field &column, const QString &text, const RowFn &onRow,
                     QObject *parent, EmptyTest empty)
{
    return scan(rs, table, &column, text, Take::All, onRow, parent, empty);
}

ScanResult eachRow(Recordset &rs, const QString &table, const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    return scan(rs, table, nullptr, QString(), Take::All, onRow, parent, empty);
}

ScanResult firstRow(Recordset &rs, const QString &table, const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    return scan(rs, table, nullptr, QString(), Take::First, onRow, parent, empty);
}

ScanResult firstRow(const QString &table, const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    Recordset rs;
    return firstRow(rs, table, onRow, parent, empty);
}

ScanResult firstMatch(const QString &table, const Field &column, const QString &text, const RowFn &onRow,
                      QObject *parent, EmptyTest empty)
{
    Recordset rs;
    return firstMatch(rs, table, column, text, onRow, parent, empty);
}

ScanResult eachMatch(const QString &table, const Field &column, const QString &text, const RowFn &onRow,
                     QObject *parent, EmptyTest empty)
{
    Recordset rs;
    return eachMatch(rs, table, column, text, onRow, parent, empty);
}

ScanResult eachRow(const QString &table, const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    Recordset rs;
    return eachRow(rs, table, onRow, parent, empty);
}

QString lookup(const QString &table, const Field &keyColumn, const QString &key, const Field &valueColumn,
               QObject *parent, EmptyTest empty, ScanResult *result)
{
    QString value;
    const ScanResult r = firstMatch(
        table, keyColumn, key, [&](Recordset &row) { row.GetText(valueColumn, value); }, parent, empty);
    if (result)
        *result = r;
    return value;
}

QStringList columnOf(const QString &table, const Field &column, QObject *parent, EmptyTest empty, ScanResult *result)
{
    QStringList values;
    QString value;
    const ScanResult r = eachRow(
        table,
        [&](Recordset &row) {
            row.GetText(column, value);
            values << value;
        },
        parent, empty);
    if (result)
        *result = r;
    return values;
}

} // namespace db

/*
 * Finds rows of one table by a test on one column and calls back for each row that passes, either
 * the first one or all of them. The private scan builds a Where filter from the test and opens the
 * recordset in one block. It then walks the rows in a second block, comparing each row again in
 * code before counting it and calling onRow. The public functions only choose the test and whether
 * to take the first row or all rows, using either the caller's recordset or a local one. The
 * lookup and list helpers collect values through those callbacks.
 */
#include "shell/db/Scan.h"

#include <QSet>

namespace db {

namespace {

// First stops after the first row that passes the test; All visits every row that passes.
enum class Take { First, All };
// All compares nothing and uses an empty Where, so every row the recordset holds is passed on.
enum class Test { All, Text, Null, Numbers, Bytes };

// The recordset holds only the rows the database finds may match (see
// db::Where); the compare on each of them decides, as on a full scan.
ScanResult scan(Recordset &rs, const QString &table, const Field *column, const QString &text, Test test, Take take,
                const RowFn &onRow, QObject *parent, EmptyTest empty, const QList<Field> &reading = {},
                const QList<qint64> &numbers = {}, const QByteArray &bytes = {})
{
    ScanResult result;
    // Only one Where is built, chosen by the test; Test::All falls through to the default Where.
    // The reading list given by the caller is attached to every kind.
    const Where where = (test == Test::Text      ? Where::textIs(*column, text)
                         : test == Test::Bytes   ? Where::bytesAre(*column, bytes)
                         : test == Test::Null    ? Where::isNull(*column)
                         : test == Test::Numbers ? Where::numberIn(*column, numbers)
                                                 : Where())
                            .reading(reading);
    // A number matches by its decimal text, as a text compare would.
    QSet<QString> wanted;
    // For example, numbers {7, 42} become the texts "7" and "42". A row whose column text is "42"
    // matches, and a null or differently written text does not.
    for (qint64 n : numbers)
        wanted.insert(QString::number(n));
    // A table that could not be opened has been told: the working block
    // would only fail again on the closed recordset, with a second message.
    if (block(parent, [&] { rs.Open(QStringLiteral("SELECT * FROM ") + table, where); }) != Outcome::Done) {
        result.outcome = Outcome::Failed;
        return result;
    }
    // result.outcome is the outcome of this second block, so an error or the empty test met while
    // walking the rows decides it. rows keeps the count reached before it stopped.
    result.outcome = block(parent, [&] {
        if (empty == EmptyTest::Stop)
            stopIfEmpty(rs, parent);
        // When the opened recordset is already at BOF, MoveFirst is not called and the scan ends
        // with zero rows.
        if (rs.IsBOF())
            return;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            if (test == Test::Text && !rs.Matches(*column, text))
                continue;
            if (test == Test::Bytes && !rs.MatchesBytes(*column, bytes))
                continue;
            if (test == Test::Null && !rs.IsNull(*column))
                continue;
            // A null column is rejected before its text is looked up in the set.
            if (test == Test::Numbers && (rs.IsNull(*column) || !wanted.contains(rs.Text(*column))))
                continue;
            // Only rows that pass the test are counted, so with Take::First the count is at most
            // one.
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
    return scan(rs, table, &column, text, Test::Text, Take::First, onRow, parent, empty);
}

ScanResult eachMatch(Recordset &rs, const QString &table, const Field &column, const QString &text, const RowFn &onRow,
                     QObject *parent, EmptyTest empty)
{
    return scan(rs, table, &column, text, Test::Text, Take::All, onRow, parent, empty);
}

ScanResult eachRow(Recordset &rs, const QString &table, const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    return scan(rs, table, nullptr, QString(), Test::All, Take::All, onRow, parent, empty);
}

ScanResult firstRow(Recordset &rs, const QString &table, const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    return scan(rs, table, nullptr, QString(), Test::All, Take::First, onRow, parent, empty);
}

ScanResult eachNull(Recordset &rs, const QString &table, const Field &column, const RowFn &onRow, QObject *parent,
                    EmptyTest empty)
{
    return scan(rs, table, &column, QString(), Test::Null, Take::All, onRow, parent, empty);
}

// The overloads without a Recordset own a local one, which is destroyed when the scan returns.
ScanResult eachNull(const QString &table, const Field &column, const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    Recordset rs;
    return eachNull(rs, table, column, onRow, parent, empty);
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

ScanResult eachRow(const QString &table, const QList<Field> &columns, const RowFn &onRow, QObject *parent,
                   EmptyTest empty)
{
    Recordset rs;
    // The columns given are passed as the reading list of the Where.
    return scan(rs, table, nullptr, QString(), Test::All, Take::All, onRow, parent, empty, columns);
}

ScanResult firstMatchBytes(const QString &table, const Field &column, const QByteArray &bytes, const RowFn &onRow,
                           QObject *parent, EmptyTest empty)
{
    Recordset rs;
    return scan(rs, table, &column, QString(), Test::Bytes, Take::First, onRow, parent, empty, {}, {}, bytes);
}

ScanResult eachMatchBytes(const QString &table, const QList<Field> &columns, const Field &column,
                          const QByteArray &bytes, const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    Recordset rs;
    // The compared column is appended to a copy of the caller's list, so it is read along with the
    // others.
    return scan(rs, table, &column, QString(), Test::Bytes, Take::All, onRow, parent, empty,
                QList<Field>(columns) << column, {}, bytes);
}

ScanResult eachOf(const QString &table, const QList<Field> &columns, const Field &column, const QList<qint64> &numbers,
                  const RowFn &onRow, QObject *parent, EmptyTest empty)
{
    Recordset rs;
    return scan(rs, table, &column, QString(), Test::Numbers, Take::All, onRow, parent, empty,
                QList<Field>(columns) << column, numbers);
}

QString lookup(const QString &table, const Field &keyColumn, const QString &key, const Field &valueColumn,
               QObject *parent, EmptyTest empty, ScanResult *result)
{
    // The value stays empty when no row matches or the scan fails. The caller can tell these cases
    // apart only through result.
    QString value;
    const ScanResult r = firstMatch(
        table, keyColumn, key, [&](Recordset &row) { row.GetText(valueColumn, value); }, parent, empty);
    if (result)
        *result = r;
    return value;
}

QString lookup(const QString &table, const Field &keyColumn, const QString &key, const Field &valueColumn,
               QObject *parent, bool *read)
{
    ScanResult r;
    // Always runs with EmptyTest::Stop, and *read is false exactly when the scan reports failed().
    const QString value = lookup(table, keyColumn, key, valueColumn, parent, EmptyTest::Stop, &r);
    if (read)
        *read = !r.failed();
    return value;
}

QStringList columnOf(const QString &table, const Field &column, QObject *parent, EmptyTest empty, ScanResult *result)
{
    // One text per row, in the order the recordset walks them; a scan that fails partway keeps the
    // values added before it stopped.
    QStringList values;
    const ScanResult r = eachRow(
        table, [&](Recordset &row) { values << row.Text(column); }, parent, empty);
    if (result)
        *result = r;
    return values;
}

QList<names::Keyed> keyedColumn(const QString &table, const Field &nameColumn, const Field &keyColumn, QObject *parent,
                                ScanResult *result)
{
    QList<names::Keyed> out;
    // No empty test is passed, so eachRow's own default applies here.
    const ScanResult r = eachRow(
        table,
        [&](Recordset &row) {
            out.append({row.Text(nameColumn), row.Text(keyColumn)});
        },
        parent);
    if (result)
        *result = r;
    return out;
}

QList<names::Keyed> keyedMatches(const QString &table, const Field &column, const QString &text,
                                 const Field &nameColumn, const Field &keyColumn, QObject *parent)
{
    QList<names::Keyed> out;
    // The scan's outcome is not passed back: only the list of pairs gathered by the callback is
    // returned.
    eachMatch(
        table, column, text,
        [&](Recordset &row) {
            out.append({row.Text(nameColumn), row.Text(keyColumn)});
        },
        parent);
    return out;
}

} // namespace db

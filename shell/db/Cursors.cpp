#include "shell/db/Cursors.h"

#include <algorithm>

namespace db {

QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

int sqlErrorCode(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

QString sqlErrorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    if (t.isEmpty())
        t = QStringLiteral("The database reported an error.");
    return t;
}

void RecordSource::setWhere(const Where &where)
{
    if (where.kind() == Where::Kind::All)
        return;
    int col = -1;
    try {
        col = column(where.column());
    } catch (const DbError &) {
        return; // the first read of the column reports it
    }
    const QString c = quoted(columns[col]);
    if (where.kind() == Where::Kind::Null) {
        // typeof() reads the stored type only, never a long value.
        filter = QStringLiteral("typeof(%1) = 'null'").arg(c);
        return;
    }
    if (where.kind() == Where::Kind::Numbers) {
        if (where.numbers().isEmpty()) {
            filter = QStringLiteral("0");
            return;
        }
        QStringList marks;
        for (qint64 n : where.numbers()) {
            marks << QStringLiteral("?");
            filterArgs << n;
        }
        // A table seeks each row by its key. A saved query scans its
        // covering index instead ("+" keeps the key's own index out):
        // seeking the table row would walk the long value stored
        // before the columns it reads.
        const QString lhs = col == rowidColumn ? QStringLiteral("rowid") : view ? u'+' + c : c;
        filter = QStringLiteral("%1 IN (%2)").arg(lhs, marks.join(u','));
        if (view) {
            // The range of the numbers lets the database seek that index
            // to the first of them and stop after the last, instead of
            // reading it through: for an integer column every row of
            // the list lies inside it.
            const auto [low, high] = std::minmax_element(where.numbers().begin(), where.numbers().end());
            filter = QStringLiteral("%1 BETWEEN ? AND ? AND %2").arg(c, filter);
            filterArgs.prepend(*high);
            filterArgs.prepend(*low);
        }
        return;
    }
    const bool bytes = where.kind() == Where::Kind::Bytes;
    if (col == rowidColumn) {
        // The rowid is always an integer: only its decimal text matches.
        if (const std::optional<qint64> id = keyOfText(bytes ? QString::fromUtf8(where.bytes()) : where.text())) {
            filter = QStringLiteral("rowid = ?");
            filterArgs << *id;
        } else {
            filter = QStringLiteral("0");
        }
        return;
    }
    // A superset of the rows whose text equals the wanted one: an
    // integer or a text reads as its SQL text; a real or bytes may read
    // otherwise (conv::variantToText), so those are always held.
    // By bytes the same: a text's stored bytes, an integer's text.
    // A text stored in bytes that are not UTF-8 reads with U+FFFD in
    // place of each bad byte, so no stored bytes equal a wanted text that
    // holds U+FFFD: every text is held then.
    const bool replaced = !bytes && where.text().contains(QChar::ReplacementCharacter);
    filter = QStringLiteral("(CAST(%1 AS %2) = ? OR typeof(%1) IN ('real', 'blob'%3))")
                 .arg(c, bytes ? QStringLiteral("BLOB") : QStringLiteral("TEXT"),
                      replaced ? QStringLiteral(", 'text'") : QString());
    filterArgs << (bytes ? QVariant(where.bytes()) : QVariant(where.text()));
}

} // namespace db

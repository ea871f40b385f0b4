#pragma once
// Table access: a recordset over one table or saved query of the program's
// database, opened as "SELECT * FROM " + name on the shared connection.
//
// The cursor is dynamic. It stands on a row by that row's identity, and
// every read fetches the value from the database at that moment, so a
// value written through another recordset is seen at once. A row removed
// (here or elsewhere) reads as an error, and MoveNext goes on to the row
// after it. Rows come in table order (insertion order). Long binary
// columns are read only when asked for, so a scan that compares `Date`
// never loads `Run Data`. The three saved queries are read-only and are
// read in full when opened.
//
// Every failure is a DbError with a readable text: an unknown table or
// column, a move on an empty recordset, a read or write with no current
// row, a value the database refuses. Nothing here shows a message; the
// operation helpers (shell/db/Block.h) do.

#include "shell/db/RecordTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class Connection;

namespace db {

// The thirteen tables and the three saved queries, as named in the file.
const QStringList &tableNames();
const QStringList &queryNames();

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Opens `source`, which is "SELECT * FROM <name>" or just <name>, one
    // of the sixteen names (letter case ignored). The connection defaults
    // to db::defaultConnection(). Whatever this recordset held before is
    // released first, pending changes discarded. After the open the first
    // row is current; an empty recordset is at BOF and EOF at once.
    void Open(const QString &source, Connection *connection = nullptr);
    // The same, holding only the rows of `where`. A column `where` names
    // that the source lacks is no error here: the recordset then holds
    // every row, and the first read of that column reports it.
    void Open(const QString &source, const Where &where, Connection *connection = nullptr);
    // Releases the recordset; every later call but Open fails.
    void Close();

    // BOF is set only when the recordset holds no row. Both fail when the
    // recordset is not open. (Named Is... because EOF is a C macro.)
    bool IsBOF() const;
    bool IsEOF() const;
    // Whether the table or query held no row at all when opened (the empty
    // test). Without a Where it is IsBOF() after the open; with one, the
    // recordset may hold no row of a table that has rows.
    bool IsSourceEmpty() const;

    // Moving stores pending changes first, as Update would. MoveFirst fails
    // on an empty recordset (a scan without the empty test reports that),
    // MoveNext at EOF. MoveLast, which pages use only to go to the last row
    // before an add, leaves an empty recordset as it is, so that an add into
    // an empty table goes through.
    void MoveFirst();
    void MoveNext();
    void MoveLast();

    // Reading the current row (a row being added reads what was put).
    // IsNull never loads a long value (it asks for the value's type only).
    bool IsNull(const Field &field);
    QVariant GetValue(const Field &field);
    // The column as text (see conv::variantToText). On NULL it returns
    // false and leaves `target` as it was: in a loop over rows that is the
    // previous row's value, which list fills rely on.
    bool GetText(const Field &field, QString &target);
    // The column as text, or "" when NULL.
    QString Text(const Field &field);
    // The compare step of a scan: the column's text equals `wanted`, byte
    // for byte. A NULL never matches (it is no value, not the previous
    // row's), so a collect-all scan cannot take a row that does not match.
    bool Matches(const Field &field, const QString &wanted);
    // The column's text as stored, byte for byte: a text value's very bytes,
    // valid UTF-8 or not (another program may have written it; Text shows
    // each bad byte as U+FFFD, so two texts that read alike may differ
    // here), any other value as conv::variantToUtf8 gives it; empty for NULL.
    QByteArray TextBytes(const Field &field);
    // The compare step of a scan by stored bytes; a NULL never matches.
    bool MatchesBytes(const Field &field, const QByteArray &wanted);

    // Writes of one kind each; pending until Update (or the next move).
    void PutText(const Field &field, const QString &value);
    void PutLong(const Field &field, qint32 value);
    void PutDouble(const Field &field, double value);
    // A single is stored as the double of its shortest decimal form, so
    // 0.3f reads back "0.3".
    void PutSingle(const Field &field, float value);
    void PutBytes(const Field &field, const QByteArray &value);
    // A value as GetValue read it, with its kind: an integer, real, text or
    // bytes as it was stored, a NULL as NULL (a text that is not UTF-8 is
    // written as it reads, each bad byte as U+FFFD).
    void PutValue(const Field &field, const QVariant &value);
    // A column of a row added again in place of a removed one (a set of rows
    // written whole): the removed row's value `kept`, as GetValue read it,
    // when the page writes the very text it showed for it (`shown` is that
    // value's Text), so that its stored bytes stay; otherwise `fresh`.
    void PutKept(const Field &field, const std::optional<QVariant> &kept, const QString &shown, const QVariant &fresh);

    // Starts a new row; Update stores it with the columns put (the others
    // take their defaults, the key is numbered by the database) and makes
    // it the current row. No current row is needed, so an empty table can
    // be filled again (move to it with MoveLast, not MoveFirst).
    void AddNew();
    // Stores the pending new row or changes. Without pending changes it
    // does nothing. After a failure the pending changes are gone.
    void Update();
    // Removes the current row at once. It stays the position: reading it
    // fails, MoveNext goes on to the next row, Update does nothing.
    void Delete();

    // The stored size in bytes: a byte value's length, a text's UTF-8
    // length, 0 for NULL. Never negative.
    qint64 ActualSize(const Field &field);
    // The next `count` bytes of a byte value, from where the previous
    // GetChunk of this column on this row stopped (a move starts again at
    // 0). The result is a QByteArray only for byte values; a text value
    // comes back as QString, a NULL or an exhausted value as a null QVariant.
    QVariant GetChunk(const Field &field, qint64 count);
    // Appends bytes to the column's pending value; the first AppendChunk
    // after a move or an Update replaces the stored value.
    void AppendChunk(const Field &field, const QByteArray &bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db

#pragma once
// The plain types of table access (shell/db/Recordset.h): the error every
// failure throws, a column by name or position, and the rows a recordset
// holds.

#include "shell/db/SavePath.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace db {

// The text of the program's own error for a step on a connection that is
// not open: "数据库连接没有打开。".
QString connectionClosedText();

class DbError {
public:
    // `code`: the SQLite result code the database gave (its extended code
    // where there is one), 0 for a failure of the program's own (no row, a
    // column the table lacks).
    explicit DbError(QString text, int code = 0) : m_text(std::move(text)), m_code(code) { noteDatabaseText(m_text); }
    const QString &text() const { return m_text; }
    int code() const { return m_code; }

private:
    QString m_text;
    int m_code = 0;
};

// A column, by name (letter case ignored, blanks exact: "beltspeed" finds
// `Beltspeed`, "Max Soak Rate" does not find `Max Soak  Rate`) or by
// position counted from 0 (`Run Data` is position 4 of `RunData`).
class Field {
public:
    Field(const char *name) : m_name(QString::fromUtf8(name)) {}
    Field(const QString &name) : m_name(name) {}
    Field(int position) : m_position(position) {}

    bool byPosition() const { return m_position >= 0; }
    int position() const { return m_position; }
    const QString &name() const { return m_name; }

private:
    QString m_name;
    int m_position = -1;
};

// The integer whose decimal text is exactly `text` (no sign but "-", no
// blank, no leading zero): how an integer key's text is matched, since the
// key reads as that text only.
std::optional<qint64> keyOfText(const QString &text);

// The rows a recordset holds.
class Where {
public:
    // Every row.
    Where() = default;
    // The rows whose `column` may read as `text`: all of those whose text
    // equals it, and perhaps a few others (a value stored as a real or as
    // bytes is always taken), so Matches must still decide.
    static Where textIs(const Field &column, const QString &text);
    // The rows whose `column` is NULL (the test reads no long value).
    static Where isNull(const Field &column);
    // The rows whose `column` may hold exactly `bytes` (Recordset::TextBytes),
    // and perhaps a few others, as textIs; MatchesBytes must still decide.
    static Where bytesAre(const Field &column, const QByteArray &bytes);
    // The rows whose `column` holds one of `numbers` (an integer column:
    // a key or an id), found through an index (of the table's key, or the
    // one that covers a saved query's columns). Matches with each number's
    // decimal text must still decide.
    static Where numberIn(const Field &column, const QList<qint64> &numbers);

    // The same rows, of which a saved query reads only `columns`: the
    // database works out no other, and reading another is an error. A
    // table reads its columns one by one when asked, whatever this says.
    Where reading(const QList<Field> &columns) const;

    enum class Kind { All, Text, Null, Numbers, Bytes };
    Kind kind() const { return m_kind; }
    const Field &column() const { return m_column; }
    const QString &text() const { return m_text; }
    const QByteArray &bytes() const { return m_bytes; }
    const QList<qint64> &numbers() const { return m_numbers; }
    // Empty: every column.
    const QList<Field> &columns() const { return m_reading; }

private:
    Where(Kind kind, const Field &column, const QString &text) : m_kind(kind), m_column(column), m_text(text) {}
    Kind m_kind = Kind::All;
    Field m_column{0};
    QString m_text;
    QByteArray m_bytes;
    QList<qint64> m_numbers;
    QList<Field> m_reading;
};

} // namespace db

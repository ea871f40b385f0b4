/*
 * Builds each kind of Where through its one private constructor and then sets the member that kind
 * needs; reading copies a Where with only its column list replaced. keyOfText turns a key's text
 * into an integer.
 */
#include "shell/db/RecordTypes.h"

namespace db {

QString connectionClosedText()
{
    return QStringLiteral("数据库连接没有打开。");
}

Where Where::textIs(const Field &column, const QString &text)
{
    return Where(Kind::Text, column, text);
}

Where Where::isNull(const Field &column)
{
    return Where(Kind::Null, column, QString());
}

Where Where::bytesAre(const Field &column, const QByteArray &bytes)
{
    Where w(Kind::Bytes, column, QString());
    w.m_bytes = bytes;
    return w;
}

// The round trip rejects every other spelling: "12" gives 12, but "012" parses to 12, prints "12",
// and so gives nothing, as "+5" does.
std::optional<qint64> keyOfText(const QString &text)
{
    bool isNumber = false;
    const qint64 n = text.toLongLong(&isNumber);
    if (!isNumber || QString::number(n) != text)
        return std::nullopt;
    return n;
}

Where Where::numberIn(const Field &column, const QList<qint64> &numbers)
{
    Where w(Kind::Numbers, column, QString());
    w.m_numbers = numbers;
    return w;
}

Where Where::reading(const QList<Field> &columns) const
{
    Where w = *this;
    w.m_reading = columns;
    return w;
}

} // namespace db

#pragma once
// Names another program stored that a list cannot tell apart by their text,
// as rows of a Qt Test table, for tests that plant a chosen row and find it
// again through a page. A name that is not UTF-8 reads with U+FFFD for its
// bad byte, so it reads exactly as the UTF-8 name that holds U+FFFD there;
// a lookup by the text shown finds the other row, or none.

#include <QComboBox>
#include <QString>
#include <QtTest>

namespace testsupport {

// "BAD", the byte FF, "maker": no UTF-8.
inline QString badNameSql()
{
    return QStringLiteral("CAST(X'424144FF6D616B6572' AS TEXT)");
}
// "BAD", U+FFFD, "maker" in UTF-8: reads as the one above.
inline QString alikeNameSql()
{
    return QStringLiteral("CAST(X'424144EFBFBD6D616B6572' AS TEXT)");
}

// Columns "name" (the chosen row's name, an SQL expression), "other" (the
// name of a row planted beside it, "" for none) and "otherFirst" (the other
// row comes first in table order).
inline void addAlikeNameRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("otherFirst");
    QTest::newRow("not UTF-8") << badNameSql() << QString() << false;
    QTest::newRow("not UTF-8, after one that reads alike") << badNameSql() << alikeNameSql() << true;
    QTest::newRow("not UTF-8, before one that reads alike") << badNameSql() << alikeNameSql() << false;
    QTest::newRow("UTF-8, after one not UTF-8 that reads alike") << alikeNameSql() << badNameSql() << true;
}

// Plants the chosen row and the other one in the row's table order:
// `plant(nameSql, chosen)` adds one row and gives its key. The chosen row's key.
template <typename Plant> QString plantAlike(const QString &name, const QString &other, bool otherFirst, Plant plant)
{
    if (!other.isEmpty() && otherFirst)
        plant(other, false);
    const QString key = plant(name, true);
    if (!other.isEmpty() && !otherFirst)
        plant(other, false);
    return key;
}

// Chooses the entry whose key is `key`, as the operator's click would; false
// when the list has no such entry.
inline bool chooseKey(QComboBox *combo, const QString &key)
{
    const int at = combo->findData(key);
    if (at < 0)
        return false;
    combo->setCurrentIndex(at);
    emit combo->activated(at);
    return true;
}

} // namespace testsupport

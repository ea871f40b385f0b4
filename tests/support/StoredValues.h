#pragma once
// Values of every kind a stored column of the schema may hold (as SQL
// literals), with the text a reader gets from each, as rows of a Qt Test
// table: for tests that open rows holding them.

#include <QString>
#include <QtTest>

namespace testsupport {

enum class ColumnKind { Text, Integer, Real };

// Columns "value" (the SQL literal) and "text" (what the row reads as) for
// a column of that kind.
inline void addStoredValueRows(ColumnKind kind)
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("NULL") << "NULL"
                          << "";
    switch (kind) {
    case ColumnKind::Text:
        QTest::newRow("empty") << "''"
                               << "";
        QTest::newRow("not a number") << "'abc'"
                                      << "abc";
        QTest::newRow("nan") << "'nan'"
                             << "nan";
        QTest::newRow("huge real") << "1e300"
                                   << "1.0e+300";
        QTest::newRow("infinite") << "-9e999"
                                  << "-Inf";
        break;
    case ColumnKind::Integer:
        QTest::newRow("largest") << "9223372036854775807"
                                 << "9223372036854775807";
        QTest::newRow("smallest") << "-9223372036854775808"
                                  << "-9223372036854775808";
        break;
    case ColumnKind::Real:
        QTest::newRow("huge integer") << "9223372036854775807"
                                      << "9223372036854780000";
        QTest::newRow("huge") << "1e300"
                              << "1" + QString(300, QLatin1Char('0'));
        QTest::newRow("infinite") << "9e999"
                                  << "inf";
        QTest::newRow("minus infinite") << "-9e999"
                                        << "-inf";
        break;
    }
}

} // namespace testsupport

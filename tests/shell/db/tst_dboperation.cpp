/*
 * Checks db::errorText, which turns an error code and a system message into the text shown. Each
 * row of the table gives one compare.
 */
#include <QtTest>

#include "shell/db/DbOperation.h"

// The texts of errors known by code.
class TestDbOperation : public QObject {
    Q_OBJECT
private slots:
    void errorText_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("text");
        // As the rows show, codes from 0x80040201 to 0x8004FFFF are numbered by their low 16 bits
        // less 0x200. For example, 0x0E21 is 3617, and 3617 - 512 is 3105. Offset 0 and codes
        // outside the range print as hex.
        QTest::newRow("dispatch range") << 0x80040E21u << ""
                                        << "IDispatch error #3105";
        QTest::newRow("dispatch top") << 0x8004FFFFu << ""
                                      << "IDispatch error #65023";
        QTest::newRow("dispatch offset 0") << 0x80040200u << ""
                                           << "Unknown error 0x80040200";
        QTest::newRow("general failure") << 0x80004005u << ""
                                         << "Unknown error 0x80004005";
        QTest::newRow("below the range") << 0x800401FFu << ""
                                         << "Unknown error 0x800401FF";
        QTest::newRow("small code") << 5u << ""
                                    << "Unknown error 0x5";
        // A non-empty system text is used instead of the code's text, with its trailing CR LF
        // removed.
        QTest::newRow("system text wins") << 0x80040E21u << "Unspecified error\r\n"
                                          << "Unspecified error";
    }
    void errorText()
    {
        QFETCH(quint32, code);
        QFETCH(QString, system);
        QFETCH(QString, text);
        QCOMPARE(db::errorText(code, system), text);
    }
};

QTEST_GUILESS_MAIN(TestDbOperation)
#include "tst_dboperation.moc"

// The report printer: the first preferred printer the system has, by the
// open run's logger capacity.
#include "viewer/core/Printer.h"

#include <QtTest>

using namespace viewer;

// Each row gives a capacity text, the installed queue names and the expected pick.
class TestPrinter : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
};

void TestPrinter::choice_data()
{
    QTest::addColumn<QString>("channelNum");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QString>("chosen"); // empty: the system's default
    const QString xps = xpsWriterName(), office = imageWriterName(), fax = faxPrinterName();
    QTest::newRow("6: XPS") << "6" << QStringList{office, xps} << xps;
    // For capacity 6 only the writer from xpsWriterName() qualifies, so the image writer and fax
    // fall back to the default.
    QTest::newRow("6: XPS only") << "6" << QStringList{office, fax} << QString();
    // Capacity 8 tries the fax printer first, then the image writer.
    QTest::newRow("8: Fax first") << "8" << QStringList{office, fax} << fax;
    QTest::newRow("8: then Office") << "8" << QStringList{office, xps} << office;
    // An empty capacity, meaning no run is open, still takes the fax printer.
    QTest::newRow("no run: Fax") << "" << QStringList{fax} << fax;
    QTest::newRow("none installed") << "14" << QStringList{QStringLiteral("HP_LaserJet")} << QString();
    QTest::newRow("no printers") << "6" << QStringList{} << QString();
    // A queue name is matched as listed, underscores included.
    QTest::newRow("queue spelling") << "6" << QStringList{QStringLiteral("Microsoft_XPS_Document_Writer")}
                                    << QStringLiteral("Microsoft_XPS_Document_Writer");
    // Names compare case-sensitively, so a lowercase fax queue is not taken.
    QTest::newRow("case counts") << "8" << QStringList{QStringLiteral("fax")} << QString();
}

void TestPrinter::choice()
{
    QFETCH(QString, channelNum);
    QFETCH(QStringList, available);
    QFETCH(QString, chosen);
    QCOMPARE(choosePrinter(channelNum, available), chosen);
}

QTEST_GUILESS_MAIN(TestPrinter)
#include "tst_printer.moc"

// The logger-check page against the logger emulator. The emulator does not
// hold the line, so it sees each close of the port as a hang-up.
#include "support/EmulatedPort.h"

#include "logger/LoggerSetting.h"
#include "logger/core/LoggerDialogValues.h"
#include "logger/core/ReplyTimer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using testsupport::EmulatedPort;

namespace {
loggeremu::LoggerEmulator::Options noHold()
{
    loggeremu::LoggerEmulator::Options o;
    o.holdSlave = false;
    return o;
}

QPushButton *button(QWidget *d, int id)
{
    return d->findChild<QPushButton *>(QStringLiteral("button%1").arg(id));
}
QProgressBar *bar(QWidget *d)
{
    return d->findChild<QProgressBar *>(QStringLiteral("progress1186"));
}
QTableWidget *list(QWidget *d)
{
    return d->findChild<QTableWidget *>(QStringLiteral("list1192"));
}

QList<bool> checkedRows(QWidget *d)
{
    QList<bool> rows;
    for (int r = 0; r < list(d)->rowCount(); ++r)
        rows << (list(d)->item(r, 0)->checkState() == Qt::Checked);
    return rows;
}
} // namespace

class TestLoggerSetting : public QObject {
    Q_OBJECT
private slots:
    void openingReadsBatteryAndCloses();
    void battery_data();
    void battery();
    void thermocouples();
    void splitReplyIsRecognised();
    void silenceTimesOut();
    void portMissing();
};

void TestLoggerSetting::openingReadsBatteryAndCloses()
{
    EmulatedPort port(noHold());
    QVERIFY(port.started());
    port.emu->setBattery(37);
    msg::Recorder rec;
    CLoggerSetting page;
    QCOMPARE(page.pageTitle(), QStringLiteral(" 记录仪检测"));
    page.show();
    QVERIFY(port.waitForRequests(2));
    QCOMPARE(port.requests(), (QStringList{"68 06 00 6e 16", "68 0d 01 78 ee 16"}));
    QTRY_COMPARE(bar(&page)->value(), 50);
    QTRY_VERIFY(!page.isPortOpen());       // closed once the reply was handled
    QTRY_VERIFY(port.emu->hangups() >= 1); // and the logger saw it go
    QCOMPARE(page.findChild<QComboBox *>(QStringLiteral("combo1191"))->currentText(), QStringLiteral("COM3"));
    QVERIFY(!page.findChild<QComboBox *>(QStringLiteral("combo1191"))->isEnabled());
    QVERIFY(button(&page, 1000)->isHidden());
    QCOMPARE(list(&page)->rowCount(), 6);
    QCOMPARE(checkedRows(&page), QList<bool>(6, false));
    QVERIFY(rec.boxes.isEmpty());
}

// Battery byte -> bar, each read by a press of "查看", which opens the port again.
void TestLoggerSetting::battery_data()
{
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("30 empty") << 30 << 0;
    QTest::newRow("32 empty") << 32 << 0;
    QTest::newRow("37 half") << 37 << 50;
    QTest::newRow("42 full") << 42 << 100;
    QTest::newRow("45 above full") << 45 << 100;
    QTest::newRow("121, checksum 68") << 121 << 100;
}

void TestLoggerSetting::battery()
{
    QFETCH(int, b);
    QFETCH(int, expected);
    EmulatedPort port(noHold());
    QVERIFY(port.started());
    port.emu->setBattery(35); // the opening read shows 30
    msg::Recorder rec;
    CLoggerSetting page;
    page.show();
    QVERIFY(port.waitForRequests(2));
    QTRY_COMPARE(bar(&page)->value(), 30);
    QTRY_VERIFY(!page.isPortOpen());
    port.emu->clearTranscript();

    port.emu->setBattery(uint8_t(b));
    button(&page, 1193)->click();
    QTRY_COMPARE(bar(&page)->value(), expected);
    QCOMPARE(port.requests(), QStringList{"68 06 00 6e 16"});
    QTRY_VERIFY(!page.isPortOpen());
    QVERIFY(rec.boxes.isEmpty());
}

void TestLoggerSetting::thermocouples()
{
    EmulatedPort port(noHold());
    QVERIFY(port.started());
    port.emu->setThermocouples({1, 1, 0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 28);
    msg::Recorder rec;
    CLoggerSetting page;
    page.show();
    QVERIFY(port.waitForRequests(2));
    QTRY_VERIFY(!page.isPortOpen());
    port.emu->clearTranscript();

    button(&page, 1001)->click();
    QTRY_COMPARE(checkedRows(&page), (QList<bool>{true, true, false, true, false, true}));
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("edit1224"))->text(), QStringLiteral("28"));
    QCOMPARE(port.requests(), QStringList{"68 10 00 78 16"});
    QTRY_VERIFY(!page.isPortOpen());

    // A second test clears what the first showed.
    port.emu->setThermocouples({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 31);
    button(&page, 1001)->click();
    QTRY_COMPARE(checkedRows(&page), (QList<bool>{false, false, false, false, false, true}));
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("edit1224"))->text(), QStringLiteral("31"));
    QVERIFY(rec.boxes.isEmpty());
}

// One byte, a pause, then the other twenty: the port stays open until the
// whole reply has come. The logger's own reply is held back and the test
// sends it in two parts, the second once the page has read the first.
void TestLoggerSetting::splitReplyIsRecognised()
{
    EmulatedPort port(noHold());
    QVERIFY(port.started());
    port.emu->addFault(0x10, loggeremu::Fault::silence());
    msg::Recorder rec;
    CLoggerSetting page;
    page.show();
    QVERIFY(port.waitForRequests(2));
    QTRY_VERIFY(!page.isPortOpen());
    button(&page, 1001)->click();
    QVERIFY(port.waitForRequests(3));
    QByteArray flags(16, '\0');
    flags[0] = 1;
    flags[15] = 20; // the internal temperature
    const QByteArray reply = loggeremu::frame(0x90, flags);
    port.emu->sendRaw(reply.left(1));
    QTRY_COMPARE(page.requests().heldBytes(), std::size_t(1));
    QVERIFY(page.isPortOpen()); // the first byte alone completes nothing
    QVERIFY(page.requests().awaiting());
    port.emu->sendRaw(reply.mid(1));
    QTRY_COMPARE(checkedRows(&page), (QList<bool>{true, false, false, false, false, false}));
    QTRY_VERIFY(!page.isPortOpen());
    QVERIFY(rec.boxes.isEmpty());
}

// A silent logger: pressing again before the time-out just asks again; after
// the time-out a message, the port closed, and the page still works.
void TestLoggerSetting::silenceTimesOut()
{
    EmulatedPort port(noHold());
    QVERIFY(port.started());
    port.emu->addFault(0x06, loggeremu::Fault::silence(0, 0));
    port.emu->setThermocouples({1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 22);
    msg::Recorder rec;
    CLoggerSetting page;
    page.setReplyTimeout(1000);
    page.show();
    QVERIFY(port.waitForRequests(2));
    button(&page, 1193)->click();
    QVERIFY(port.waitForRequests(3));
    QCOMPARE(port.requests().last(), QStringLiteral("68 06 00 6e 16"));
    QVERIFY(page.isPortOpen());
    QVERIFY(rec.boxes.isEmpty());

    QTRY_COMPARE(rec.texts(), QStringList{logger::ReplyTimer::noReplyText()});
    QVERIFY(!page.isPortOpen());
    QCOMPARE(bar(&page)->value(), 0);

    button(&page, 1001)->click();
    QTRY_COMPARE(checkedRows(&page), QList<bool>(6, true));
    // The reply stopped the wait: no time-out is left to come.
    QVERIFY(!page.requests().awaiting());
    QTRY_VERIFY(!page.isPortOpen());
    QCOMPARE(rec.boxes.size(), 1);
}

void TestLoggerSetting::portMissing()
{
    EmulatedPort port(noHold());
    EmulatedPort::pointAt(QStringLiteral("/dev/pyrotrace-no-such-port"));
    msg::Recorder rec;
    CLoggerSetting page;
    page.setReplyTimeout(200);
    page.show();
    QCOMPARE(rec.texts(), QStringList{logger::invalidPortText()});
    QVERIFY(!page.findChild<QLabel *>(QStringLiteral("icon1194"))->property("connected").toBool());
    button(&page, 1193)->click();
    QCOMPARE(rec.texts().size(), 2);      // each open that fails says so
    QVERIFY(!page.requests().awaiting()); // and nothing waits for an answer
    QCOMPARE(rec.boxes.size(), 2);
    QVERIFY(port.emu->transcript().isEmpty());
}

QTEST_MAIN(TestLoggerSetting)
#include "tst_loggersetting.moc"

// The sampling-plan and clock dialog against the logger emulator.
#include "support/EmulatedPort.h"

#include "logger/Engineer.h"
#include "logger/core/LoggerDialogValues.h"
#include "logger/core/ReplyTimer.h"
#include "shell/DataExchange.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using testsupport::EmulatedPort;

namespace {
const QDateTime kNow(QDate(2024, 2, 29), QTime(23, 59, 58));

QLineEdit *edit(QWidget *d, int id)
{
    return d->findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id));
}
QPushButton *button(QWidget *d, int id)
{
    return d->findChild<QPushButton *>(QStringLiteral("button%1").arg(id));
}

// A dialog open on the emulator with its opening requests done.
struct OpenDialog {
    explicit OpenDialog(EmulatedPort &port, int timeoutMs = CEngineer::kReplyTimeoutMs)
    {
        dlg.setClockSource([] { return kNow; });
        dlg.setReplyTimeout(timeoutMs);
        dlg.show();
        ok = port.waitForRequests(2);
    }
    CEngineer dlg;
    bool ok = false;
};
} // namespace

class TestEngineer : public QObject {
    Q_OBJECT
private slots:
    void openingReadsPlanAndSetsClock();
    void planFrames_data();
    void planFrames();
    void clockTexts_data();
    void clockTexts();
    void clockSetting();
    void silenceTimesOut();
    void portMissing();
    void endTemperatureChecked();
    void adapterPulledOut();
};

void TestEngineer::openingReadsPlanAndSetsClock()
{
    EmulatedPort port;
    QVERIFY(port.started());
    port.emu->setSamplingPlan({125, 150, 0});
    msg::Recorder rec;
    OpenDialog o(port);
    QVERIFY(o.ok);
    QCOMPARE(port.requests(), (QStringList{"68 07 00 6f 16", "68 03 06 3a 3b 17 1d 02 18 34 16"}));
    QTRY_COMPARE(edit(&o.dlg, 1201)->text(), QStringLiteral("0.125"));
    QCOMPARE(edit(&o.dlg, 1199)->text(), QStringLiteral("150"));
    QCOMPARE(edit(&o.dlg, 1200)->text(), QStringLiteral("0"));
    QVERIFY(!edit(&o.dlg, 1200)->isEnabled());
    QVERIFY(edit(&o.dlg, 1197)->text().isEmpty()); // until the clock is read
    QVERIFY(o.dlg.findChild<QLabel *>(QStringLiteral("icon1203"))->property("connected").toBool());
    QVERIFY(rec.boxes.isEmpty());
    // The logger's clock was set from the PC time.
    QCOMPARE(int(port.emu->clock().year), 24);
    QCOMPARE(int(port.emu->clock().second), 58);
}

// (period, start) typed in, "设置" pressed: the frame sent, or a message and nothing.
void TestEngineer::planFrames_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("frame");   // empty: nothing sent
    QTest::addColumn<QString>("message"); // empty: no message
    const QString none;
    QTest::newRow("0.125 150") << "0.125"
                               << "150"
                               << "68 01 06 7d 00 96 00 00 00 82 16" << none;
    QTest::newRow("0.5 180") << "0.5"
                             << "180"
                             << "68 01 06 f4 01 b4 00 00 00 18 16" << none;
    QTest::newRow("60 250") << "60"
                            << "250"
                            << "68 01 06 60 ea fa 00 00 00 b3 16" << none;
    QTest::newRow("1 100") << "1"
                           << "100"
                           << "68 01 06 e8 03 64 00 00 00 be 16" << none;
    QTest::newRow("0.01 1 minimum") << "0.01"
                                    << "1"
                                    << "68 01 06 0a 00 01 00 00 00 7a 16" << none;
    const QString periodRange = ddx::realRangeMessage(0.01, 60);
    const QString startRange = ddx::intRangeMessage(1, 250);
    QTest::newRow("0.0096") << "0.0096"
                            << "150" << none << periodRange;
    QTest::newRow("0.005") << "0.005"
                           << "150" << none << periodRange;
    QTest::newRow("61") << "61"
                        << "100" << none << periodRange;
    QTest::newRow("start 0") << "1"
                             << "0" << none << startRange;
    QTest::newRow("start 251") << "1"
                               << "251" << none << startRange;
    QTest::newRow("period text") << "abc"
                                 << "100" << none << ddx::realParseMessage();
    QTest::newRow("start real") << "1"
                                << "1.5" << none << ddx::intParseMessage();
}

void TestEngineer::planFrames()
{
    QFETCH(QString, period);
    QFETCH(QString, start);
    QFETCH(QString, frame);
    QFETCH(QString, message);
    EmulatedPort port;
    QVERIFY(port.started());
    port.emu->setSamplingPlan({1000, 100, 0});
    msg::Recorder rec;
    OpenDialog o(port);
    QVERIFY(o.ok);
    QTRY_COMPARE(edit(&o.dlg, 1201)->text(), QStringLiteral("1")); // the emulator's plan is in
    port.emu->clearTranscript();

    edit(&o.dlg, 1201)->setText(period);
    edit(&o.dlg, 1199)->setText(start);
    button(&o.dlg, 1002)->click();
    // A clock read behind it shows where the plan frame would have been.
    button(&o.dlg, 1202)->click();
    QVERIFY(port.waitForRequests(frame.isEmpty() ? 1 : 2));
    QStringList expected;
    if (!frame.isEmpty())
        expected << frame;
    expected << QStringLiteral("68 08 00 70 16");
    QCOMPARE(port.requests(), expected);
    QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    for (const msg::Box &box : rec.boxes) // one look for every range message
        QCOMPARE(box.icon, msg::Icon::Warning);
    if (!frame.isEmpty())
        QTRY_COMPARE(int(port.emu->samplingPlan().startC), start.toInt());
}

void TestEngineer::clockTexts_data()
{
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");
    QTest::newRow("leap day") << 58 << 59 << 23 << 29 << 2 << 24 << "2024-02-29 23:59:58";
    QTest::newRow("year 5, month and day 0") << 7 << 6 << 5 << 0 << 0 << 5 << "2005-01-01 05:06:07";
    QTest::newRow("as received") << 63 << 63 << 31 << 31 << 15 << 63 << "2063-15-31 31:63:63";
}

void TestEngineer::clockTexts()
{
    EmulatedPort port;
    QVERIFY(port.started());
    msg::Recorder rec;
    OpenDialog o(port);
    QVERIFY(o.ok);
    loggeremu::LoggerTime t;
    QFETCH(int, second);
    QFETCH(int, minute);
    QFETCH(int, hour);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    t.second = uint8_t(second);
    t.minute = uint8_t(minute);
    t.hour = uint8_t(hour);
    t.day = uint8_t(day);
    t.month = uint8_t(month);
    t.year = uint8_t(year);
    QVERIFY(port.emu->waitForIdle(2000));
    port.emu->setClock(t, false);
    button(&o.dlg, 1202)->click();
    QFETCH(QString, text);
    QTRY_COMPARE(edit(&o.dlg, 1197)->text(), text);
    QVERIFY(rec.boxes.isEmpty());
}

// "设置" of the clock sends the PC time, the same frame as at opening.
void TestEngineer::clockSetting()
{
    EmulatedPort port;
    QVERIFY(port.started());
    OpenDialog o(port);
    QVERIFY(o.ok);
    port.emu->clearTranscript();
    button(&o.dlg, 1227)->click();
    QVERIFY(port.waitForRequests(1));
    QCOMPARE(port.requests(), QStringList{"68 03 06 3a 3b 17 1d 02 18 34 16"});
}

// A logger that does not answer the plan read: a message after the
// time-out, and the dialog still works once the logger answers.
void TestEngineer::silenceTimesOut()
{
    EmulatedPort port;
    QVERIFY(port.started());
    port.emu->setSamplingPlan({500, 180, 0});
    port.emu->addFault(0x07, loggeremu::Fault::silence());
    msg::Recorder rec;
    OpenDialog o(port, 1000);
    QVERIFY(o.ok);
    QVERIFY(o.dlg.requests().awaiting()); // still waiting
    QVERIFY(rec.boxes.isEmpty());
    QTRY_COMPARE(rec.texts(), QStringList{logger::ReplyTimer::noReplyText()});
    QCOMPARE(edit(&o.dlg, 1201)->text(), QStringLiteral("0"));

    button(&o.dlg, 1001)->click(); // "上传方案" again: answered this time
    QTRY_COMPARE(edit(&o.dlg, 1201)->text(), QStringLiteral("0.5"));
    QCOMPARE(edit(&o.dlg, 1199)->text(), QStringLiteral("180"));
    QVERIFY(!o.dlg.requests().awaiting()); // the answered request does not time out
    QCOMPARE(rec.boxes.size(), 1);
}

void TestEngineer::portMissing()
{
    EmulatedPort port;
    EmulatedPort::pointAt(QStringLiteral("/dev/pyrotrace-no-such-port"));
    msg::Recorder rec;
    CEngineer dlg;
    dlg.setReplyTimeout(200);
    // Laid out before its window exists: a window system that reports the
    // window's first size while the box is up cannot leave it small.
    QCOMPARE(dlg.size(), dlg.sizeHint());
    dlg.show();
    QCOMPARE(rec.texts(), QStringList{logger::invalidPortText()});
    QCOMPARE(dlg.size(), dlg.sizeHint());
    QVERIFY(dlg.rect().contains(button(&dlg, 2)->geometry()));
    QVERIFY(!dlg.isPortOpen());
    QVERIFY(!dlg.findChild<QLabel *>(QStringLiteral("icon1203"))->property("connected").toBool());
    edit(&dlg, 1201)->setText(QStringLiteral("1"));
    edit(&dlg, 1199)->setText(QStringLiteral("100"));
    button(&dlg, 1002)->click();
    button(&dlg, 1202)->click();
    QVERIFY(!dlg.requests().awaiting()); // nothing sent, so nothing waited for
    QCOMPARE(rec.boxes.size(), 1);
    QVERIFY(port.emu->transcript().isEmpty());
}

// The end temperature is the logger's, shown only: out of its range it gets
// the range message, and the plan (which never sends it) still goes.
void TestEngineer::endTemperatureChecked()
{
    EmulatedPort port;
    QVERIFY(port.started());
    port.emu->setSamplingPlan({1000, 100, 300});
    msg::Recorder rec;
    OpenDialog o(port);
    QVERIFY(o.ok);
    QTRY_COMPARE(edit(&o.dlg, 1200)->text(), QStringLiteral("300"));
    port.emu->clearTranscript();
    button(&o.dlg, 1002)->click();
    QVERIFY(port.waitForRequests(1));
    QCOMPARE(port.requests(), QStringList{"68 01 06 e8 03 64 00 00 00 be 16"});
    QCOMPARE(rec.texts(), QStringList{ddx::intRangeMessage(0, 250)});
    QCOMPARE(rec.boxes[0].icon, msg::Icon::Warning);
}

// The adapter pulled out while a reply is awaited: the port's box gives the
// lost-port reason, the icon shows the port gone, and no "no answer" follows.
void TestEngineer::adapterPulledOut()
{
    EmulatedPort port;
    QVERIFY(port.started());
    msg::Recorder rec;
    OpenDialog o(port, 300);
    QVERIFY(o.ok);
    auto *icon = o.dlg.findChild<QLabel *>(QStringLiteral("icon1203"));
    QTRY_VERIFY(icon->property("connected").toBool());
    QVERIFY(port.emu->waitForIdle(2000));
    port.emu->addFault(0x08, loggeremu::Fault::unplug());
    button(&o.dlg, 1202)->click();
    QTRY_COMPARE(rec.texts(),
                 QStringList{CSerialPort::CommErrorText(QStringLiteral("ReadFile()"), logger::portLostReason(), 3)});
    QCOMPARE(rec.boxes[0].caption, QStringLiteral("Application Error"));
    QVERIFY(!icon->property("connected").toBool());
    QVERIFY(!o.dlg.isPortOpen());
    QVERIFY(!o.dlg.requests().awaiting()); // the lost port waits for no reply
    QCOMPARE(rec.boxes.size(), 1);
}

QTEST_MAIN(TestEngineer)
#include "tst_engineer.moc"

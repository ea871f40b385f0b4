// The run list against the logger emulator on a pseudo-terminal and a
// seeded database: directory, import, faults during a download, deletions.

#include "controls/TextProgressCtrl.h"
#include "logger/DataImport_ProfileList.h"
#include "logger/core/LoggerDialogValues.h"
#include "logger/core/PortDiscovery.h"
#include "logger/core/ReplyTimer.h"
#include "logger/core/RunDownload.h"
#include "logger/core/RunImport.h"
#include "logger/core/RunStore.h"
#include "logger/runformat/RunFormat.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/Bytes.h"
#include "support/Database.h"
#include "support/TestSupport.h"
#include "tools/emulator/LoggerEmulator.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QtTest>

using loggeremu::Fault;
using loggeremu::LoggerEmulator;
using loggeremu::LoggerTime;
using loggeremu::Run;

namespace {

// A run of one or more inputs whose sample i of input j reads base + i + 100 j.
Run makeRun(const LoggerTime &start, int samples, uint16_t mask, int base = 250, uint16_t periodMs = 1000)
{
    const int inputs = std::popcount(unsigned(mask));
    std::vector<std::vector<uint16_t>> s(std::size_t(samples), std::vector<uint16_t>(std::size_t(inputs), 0));
    for (int i = 0; i < samples; ++i)
        for (int j = 0; j < inputs; ++j)
            s[std::size_t(i)][std::size_t(j)] = uint16_t(base + i + 100 * j);
    return Run::fromSamples(start, periodMs, mask, s);
}

LoggerTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return LoggerTime{uint8_t(second), uint8_t(minute), uint8_t(hour),
                      uint8_t(day),    uint8_t(month),  uint8_t(year - 2000)};
}

QStringList briefs(const QList<loggeremu::Request> &t)
{
    QStringList out;
    for (const auto &r : t)
        out << r.brief();
    return out;
}

int rowOfSlot(const CDataImport_ProfileList &dlg, int slot)
{
    for (int r = 0; r < CDataImport_ProfileList::kRows; ++r)
        if (dlg.slotOfRow(r) == slot)
            return r;
    return -1;
}

} // namespace

class TestProfileList : public QObject {
    Q_OBJECT

    testsupport::ScopedProfile m_profileDir;
    std::unique_ptr<LoggerEmulator> m_emu;
    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    std::unique_ptr<msg::Recorder> m_rec;
    std::unique_ptr<CDataImport_ProfileList> m_dlg;

    // Opens the run list on the emulator and waits for the directory. The
    // request time-out is long enough that a loaded machine never reaches
    // it, except where a test waits for it on purpose.
    static constexpr int kPatientMs = 10000;
    static constexpr int kTimeoutMs = 1000;
    void open(int requestTimeoutMs = kPatientMs)
    {
        m_dlg = std::make_unique<CDataImport_ProfileList>();
        m_dlg->m_nPort = 3;
        m_dlg->m_strProductID = QStringLiteral("1");
        m_dlg->m_strRecipeID = QStringLiteral("1");
        m_dlg->setTickInterval(20);
        m_dlg->setRequestTimeout(requestTimeoutMs);
        m_dlg->show();
        QTRY_COMPARE(m_dlg->list()->rowCount(), 20);
        QTRY_VERIFY(!m_dlg->comm()->PortOpen());
    }

    qint64 runCount() const { return m_db->scalar(QStringLiteral("SELECT count(*) FROM RunData")).toLongLong(); }
    // The key of the row added last: the one the last import stored.
    qint64 newestRunId() const { return m_db->scalar(QStringLiteral("SELECT max(RunID) FROM RunData")).toLongLong(); }

    // The samples stored for the row the last import added.
    QByteArray storedSamples() const
    {
        return m_db->scalar(QStringLiteral("SELECT \"Run Data\" FROM RunData WHERE RunID = %1").arg(newestRunId()))
            .toByteArray();
    }
    static QByteArray expectedSamples(const Run &run)
    {
        return runformat::sampleText(run.data, run.inputs()) + QByteArray(1, '\0');
    }

private slots:
    void initTestCase() { QVERIFY(m_profileDir.isValid()); }

    void init()
    {
        m_emu = std::make_unique<LoggerEmulator>();
        QString error;
        QVERIFY2(m_emu->start(&error), qPrintable(error));
        logger::SerialPortDirectory::setProfileMap({{QStringLiteral("COM3"), m_emu->slavePath()}});
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
    }

    void cleanup()
    {
        m_dlg.reset();
        m_rec.reset();
        m_db.reset();
        m_emu.reset();
    }

    void directoryOrderTextsAndMarks()
    {
        m_emu->setRun(5, makeRun(at(2023, 1, 2), 300, 0x0003, 250, 2010));
        m_emu->setRun(2, makeRun(at(2023, 3, 4), 225, 0x0001));
        m_emu->setRun(9, makeRun(at(2012, 7, 23, 9, 5, 30), 200, 0x8001)); // the seeded run's date
        open();
        QCOMPARE(briefs(m_emu->transcript()).mid(0, 2), (QStringList{"02", "0C"}));

        QTableWidget *list = m_dlg->list();
        auto rowTexts = [&](int r) {
            QStringList t;
            for (int c = 0; c < 6; ++c)
                t << list->item(r, c)->text();
            return t;
        };
        QCOMPARE(rowTexts(0), (QStringList{"1", "2023-03-04 12:00:00", "225", "1.00", "1", "1000000000000000"}));
        QCOMPARE(rowTexts(1), (QStringList{"2", "2023-01-02 12:00:00", "300", "2.01", "2", "1100000000000000"}));
        QCOMPARE(rowTexts(2), (QStringList{"3", "2012-07-23 09:05:30", "200", "1.00", "2", "1000000000000001"}));
        const QList<int> empties{0, 1, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        for (int r = 3; r < 20; ++r) {
            QCOMPARE(m_dlg->slotOfRow(r), empties[r - 3]);
            QCOMPARE(rowTexts(r).mid(1), (QStringList{"2000-01-01 00:00:00", "0", "0.00", "0", "0000000000000000"}));
        }
        // Only the run whose date is stored is marked.
        for (int r = 0; r < 20; ++r)
            QCOMPARE(m_dlg->isMarked(r), r == 2);
    }

    void refusalsComeAfterTheQuestion()
    {
        m_emu->setRun(9, makeRun(at(2012, 7, 23, 9, 5, 30), 200, 0x0001));
        m_emu->setRun(4, makeRun(at(2023, 5, 1), 199, 0x0001));
        open();
        m_emu->clearTranscript();

        m_rec->answers = {msg::Answer::Yes, msg::Answer::Ok};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 9));
        QCOMPARE(m_rec->texts(), (QStringList{"   2012-07-23 09:05:30\n      确定导入吗?", "数据已经导入"}));
        QCOMPARE(m_rec->boxes[0].caption, QStringLiteral("提示:"));

        m_rec->clear();
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 4));
        QCOMPARE(m_rec->texts().value(1), QStringLiteral("采样点数<200,不能正常传输,请先删除这组数据,重新采集"));

        m_rec->clear();
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 0));
        QCOMPARE(m_rec->texts().value(1), QStringLiteral("数据为空"));

        // Answered no: nothing else happens.
        m_rec->clear();
        m_rec->answers = {msg::Answer::No};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 4));
        QCOMPARE(m_rec->boxes.size(), 1);

        QVERIFY(!m_dlg->downloading()); // no download started, and no port open to send on
        QVERIFY(!m_dlg->comm()->PortOpen());
        QVERIFY(m_emu->transcript().isEmpty());
        QCOMPARE(runCount(), 1);
    }

    void importSmallRunEndToEnd()
    {
        Run run = makeRun(at(2023, 5, 17, 14, 32, 9), 225, 0x0001);
        // A glitch in sample 10 takes sample 9's value.
        run.data[20] = char(0xFF);
        run.data[21] = char(0xFF);
        m_emu->setRun(1, run);
        open();
        // A row with the same date added after the list was read: the
        // samples must still go to the row this import adds.
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO RunData (Date) VALUES ('2023-05-17 14:32:09')")));
        const qint64 olderId = m_db->scalar(QStringLiteral("SELECT max(RunID) FROM RunData")).toLongLong();

        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_rec->answers = {msg::Answer::Yes};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QVERIFY(m_dlg->downloading());
        QVERIFY(!m_dlg->list()->isEnabled());
        QVERIFY(!m_dlg->refreshButton()->isEnabled());
        QVERIFY(!m_dlg->deleteButton()->isEnabled());
        QVERIFY(!m_dlg->deleteAllButton()->isEnabled());
        QVERIFY(m_dlg->progress()->isVisible());
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toBool(), true);
        QCOMPARE(m_rec->boxes.size(), 1); // only the question

        QTRY_COMPARE(briefs(m_emu->transcript()),
                     (QStringList{"02", "0C", "02", "04 01", "05 00000000", "05 e0000000", "05 c0010000", "02"}));
        QVERIFY(m_dlg->list()->isEnabled());
        QVERIFY(m_dlg->refreshButton()->isEnabled());
        QVERIFY(!m_dlg->progress()->isVisible());

        const qint64 id = newestRunId();
        QVERIFY(id > olderId);
        const QString where = QStringLiteral(" FROM RunData WHERE RunID = %1").arg(id);
        auto col = [&](const char *c) { return m_db->scalar(QStringLiteral("SELECT \"%1\"").arg(c) + where); };
        QCOMPARE(col("Date").toString(), QStringLiteral("2023-05-17 14:32:09"));
        QCOMPARE(col("LoggerSN").toString(), QStringLiteral("0"));
        QCOMPARE(col("ProductID").toInt(), 1);
        QCOMPARE(col("RecipeID").toInt(), 1);
        QCOMPARE(col("Sample Period").toInt(), 1000);
        QCOMPARE(col("TotalCounter").toString(), QStringLiteral("225"));
        QCOMPARE(col("ValidChannel").toString(), QStringLiteral("1"));
        QCOMPARE(col("TCLocation").toString(), QStringLiteral("a1000000000000000a"));
        QCOMPARE(col("ChannelNum").toString(), QStringLiteral("6"));
        QByteArray expected;
        for (int i = 0; i < 225; ++i)
            expected += QByteArray::number(i == 10 ? 259 : 250 + i).rightJustified(5, '0');
        expected.append('\0');
        const QByteArray stored = col("Run Data").toByteArray();
        QCOMPARE(stored.size(), 1126);
        QCOMPARE(stored, expected);
        QVERIFY(
            m_db->scalar(QStringLiteral("SELECT \"Run Data\" FROM RunData WHERE RunID = %1").arg(olderId)).isNull());

        // The fresh directory marks the new run.
        QTRY_VERIFY(m_dlg->isMarked(rowOfSlot(*m_dlg, 1)));
    }

    void importIntoEmptyRunTable()
    {
        // Every run deleted: the import must add the first row again.
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM RunData")));
        m_emu->setRun(1, makeRun(at(2023, 6, 1), 200, 0x0003));
        open();
        m_rec->clear();
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_rec->answers = {msg::Answer::Yes};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(finished[0][0].toBool());
        QCOMPARE(runCount(), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT length(\"Run Data\") FROM RunData")).toInt(), 200 * 2 * 5 + 1);
    }

    void badChecksumBlockIsAskedAgain()
    {
        m_emu->setRun(1, makeRun(at(2023, 5, 17), 225, 0x0001));
        m_emu->addFault(0x05, Fault::badChecksum(1, 1)); // the second block reply
        open();
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(finished[0][0].toBool());
        QCOMPARE(briefs(m_emu->transcript()).mid(2, 6),
                 (QStringList{"02", "04 01", "05 00000000", "05 e0000000", "05 e0000000", "05 c0010000"}));
        QByteArray expected;
        for (int i = 0; i < 225; ++i)
            expected += QByteArray::number(250 + i).rightJustified(5, '0');
        expected.append('\0');
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT \"Run Data\" FROM RunData WHERE RunID = %1").arg(newestRunId()))
                     .toByteArray(),
                 expected);
    }

    void silenceStoresNothing()
    {
        m_emu->setRun(1, makeRun(at(2023, 5, 17), 225, 0x0001));
        m_emu->addFault(0x05, Fault::silence(1, 0)); // silent from the second block on
        open(kTimeoutMs);
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QCOMPARE(runCount(), 1); // nothing is written while the run downloads
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(finished[0][0].toBool(), false);

        QCOMPARE(runCount(), 1); // no row left behind
        QCOMPARE(m_rec->texts().last(),
                 QStringLiteral("记录仪没有应答,数据导入失败,没有保存数据。\n这组数据仍在记录仪中,可以重新导入。"));
        QCOMPARE(briefs(m_emu->transcript()).count(QStringLiteral("05 e0000000")),
                 1 + CDataImport_ProfileList::kMaxResends);
        QVERIFY(m_dlg->list()->isEnabled());
        QVERIFY(!m_dlg->progress()->isVisible());
        QVERIFY(!m_dlg->comm()->PortOpen());

        // The run is still there and can be imported once the logger answers.
        m_emu->clearFaults();
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QTRY_COMPARE(finished.size(), 2);
        QVERIFY(finished[1][0].toBool());
        QCOMPARE(runCount(), 2);
    }

    void byteCountNotAsPromisedIsRefused()
    {
        Run run = makeRun(at(2023, 5, 17), 225, 0x0001);
        run.selectBytes = 1000000;
        m_emu->setRun(1, run);
        open();
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!finished[0][0].toBool());
        QVERIFY(m_rec->texts().last().startsWith(QStringLiteral("记录仪报告的数据长度(1000000字节)")));
        QCOMPARE(runCount(), 1);
        QVERIFY(!briefs(m_emu->transcript()).contains(QStringLiteral("05 00000000")));
    }

    // Faults on the wire during a download: each ends with the exact run
    // stored or with no row and the reason.
    void faultsOnTheWire_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("failure"); // logger::RunDownload::Failure; None: stored exactly
        using F = logger::RunDownload::Failure;
        // Later than the time-out and the request sent again after it.
        QTest::newRow("block late past the time-out") << int(Fault::Latency) << 0 << 1500 << int(F::None);
        QTest::newRow("block lost") << int(Fault::Silence) << 0 << 0 << int(F::None);
        QTest::newRow("block short of a byte") << int(Fault::ShortFrame) << -1 << 0 << int(F::None);
        QTest::newRow("block doubled") << int(Fault::Duplicate) << 0 << 0 << int(F::None);
        // The copy after the next request went out: it would answer that request.
        QTest::newRow("block doubled, the copy late") << int(Fault::Duplicate) << 0 << 30 << int(F::None);
        QTest::newRow("noise before the block") << int(Fault::Noise) << 0 << 0 << int(F::None);
        QTest::newRow("block under another command") << int(Fault::WrongCommand) << 0x86 << 0 << int(F::None);
        QTest::newRow("adapter pulled out") << int(Fault::Unplug) << 0 << 0 << int(F::PortLost);
    }
    void faultsOnTheWire()
    {
        QFETCH(int, kind);
        QFETCH(int, param);
        QFETCH(int, gapMs);
        QFETCH(int, failure);
        // Five blocks of 224 bytes: a reply taken for the wrong block would
        // fit every later one.
        const Run run = makeRun(at(2023, 5, 17), 560, 0x0001);
        m_emu->setRun(1, run);
        Fault fault = Fault::make(Fault::Kind(kind), 1, 1); // the second block reply
        fault.param = param;
        fault.gapMs = gapMs;
        m_emu->addFault(0x05, fault);
        // Only a reply that does not come whole needs the time-out.
        const bool timesOut = kind == Fault::Latency || kind == Fault::Silence || kind == Fault::ShortFrame;
        open(timesOut ? kTimeoutMs : kPatientMs);
        m_rec->clear();
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_rec->answers = {msg::Answer::Yes};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QVERIFY(m_dlg->list()->isEnabled());
        if (logger::RunDownload::Failure(failure) == logger::RunDownload::Failure::None) {
            QVERIFY(finished[0][0].toBool());
            QCOMPARE(m_rec->boxes.size(), 1); // only the question
            QCOMPARE(runCount(), 2);
            QCOMPARE(storedSamples(), expectedSamples(run));
            const QStringList sent = briefs(m_emu->transcript());
            if (!timesOut) {
                // The line brought back in step by one marker.
                QCOMPARE(sent.count(QStringLiteral("04 01")), 2);
            } else {
                // Asked for once more, once the line was back in step.
                QCOMPARE(sent.count(QStringLiteral("05 e0000000")), 2);
            }
        } else {
            QVERIFY(!finished[0][0].toBool());
            QCOMPARE(m_rec->texts().last(), logger::RunDownload::failureText(logger::RunDownload::Failure(failure)));
            QCOMPARE(runCount(), 1);
            QVERIFY(!m_dlg->comm()->PortOpen());
        }
    }

    // The logger goes away once the run is stored, before the list is read
    // again: the run stays stored, and the loss is told once, with no
    // "no reply" for a request that was never sent.
    void loggerGoneAfterTheStore()
    {
        m_emu->setRun(1, makeRun(at(2023, 5, 17), 225, 0x0001));
        open(kTimeoutMs);
        m_dlg->setTickInterval(400); // the finishing ticks outlast the unplug
        m_rec->clear();
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_rec->answers = {msg::Answer::Yes, msg::Answer::Ok};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QTRY_COMPARE_WITH_TIMEOUT(runCount(), qint64(2), 20000);
        m_emu->clearTranscript();
        m_emu->unplug();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QVERIFY(!m_dlg->waiting()); // no reply wait is left to run out
        QCOMPARE(m_rec->texts().size(), 2);
        QVERIFY(m_rec->texts().last().contains(logger::portLostReason()));
        QVERIFY(briefs(m_emu->transcript()).isEmpty());
        QCOMPARE(runCount(), 2);
        QVERIFY(m_dlg->isMarked(rowOfSlot(*m_dlg, 1))); // stored: not offered again
    }

    // Block data that hold whole replies of the run list, in the middle of a
    // block and at its end (where the block's own checksum and end byte
    // complete them), are still the block.
    void replyPatternsInsideBlocks_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("status reply") << testsupport::hexBytes("68 8C 01 14 09 16");
        QTest::newRow("byte count reply") << testsupport::hexBytes("68 84 04 C2 01 00 00 B3 16");
        QTest::newRow("a shorter block reply") << testsupport::hexBytes("68 85 02 01 02 F2 16");
    }
    void replyPatternsInsideBlocks()
    {
        QFETCH(QByteArray, pattern);
        // 225 samples of one input: blocks of 224, 224 and 2 bytes. Samples
        // 0x68A0, 0x018C, 0x0914, 0x0116 hold a status reply, as a logger may record them.
        Run run = makeRun(at(2023, 5, 17), 225, 0x0001);
        run.data.replace(20, 8, testsupport::hexBytes("A0 68 8C 01 14 09 16 01"));
        run.data.replace(100, pattern.size(), pattern);
        const QByteArray head = pattern.left(pattern.size() - 2);
        run.data.replace(448 - head.size(), head.size(), head);
        // One free byte of block 1 makes its checksum the pattern's.
        std::uint8_t sum = std::uint8_t(0x68 + 0x85 + 224);
        for (int i = 224; i < 448; ++i)
            sum = std::uint8_t(sum + std::uint8_t(run.data[i]));
        run.data[230] =
            char(std::uint8_t(run.data[230]) + std::uint8_t(std::uint8_t(pattern[pattern.size() - 2]) - sum));
        QVERIFY(loggeremu::frame(0x85, run.data.mid(224, 224)).endsWith(pattern));
        m_emu->setRun(1, run);
        open();
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_rec->answers = {msg::Answer::Yes};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(finished[0][0].toBool());
        QCOMPARE(storedSamples(), expectedSamples(run));
        QCOMPARE(briefs(m_emu->transcript()).mid(2, 5),
                 (QStringList{"02", "04 01", "05 00000000", "05 e0000000", "05 c0010000"}));
    }

    // The logger's runs changed since the list was read (deleted, the logger
    // exchanged): a row no longer matching its slot downloads nothing, even
    // where the slot now holds a run of the same size.
    void changedSlotIsNotDownloaded()
    {
        m_emu->setDeleteMode(LoggerEmulator::DeleteMode::Compact);
        m_emu->setRun(0, makeRun(at(2023, 5, 17), 225, 0x0001, 250));
        m_emu->setRun(1, makeRun(at(2023, 5, 18), 225, 0x0001, 900));
        open();
        const int older = rowOfSlot(*m_dlg, 0);
        m_dlg->list()->clearSelection();
        m_dlg->list()->item(older, 0)->setCheckState(Qt::Checked);
        m_rec->answers = {msg::Answer::Yes};
        m_dlg->DeleteSelectedRuns();
        QTRY_VERIFY(!m_emu->run(1)); // the later run is in slot 0 now
        m_rec->clear();
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_rec->answers = {msg::Answer::Yes};
        m_dlg->ImportRun(older);
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!finished[0][0].toBool());
        QCOMPARE(m_rec->texts().last(), logger::RunDownload::failureText(logger::RunDownload::Failure::Changed));
        QVERIFY(!briefs(m_emu->transcript()).contains(QStringLiteral("04 00")));
        QCOMPARE(runCount(), 1);
    }

    void closingMidDownloadStoresNothing()
    {
        m_emu->setRun(1, makeRun(at(2023, 5, 17), 225, 0x0001));
        m_emu->addFault(0x05, Fault::latency(200, 1, 1));
        open();
        m_rec->clear();
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        m_rec->answers = {msg::Answer::Yes};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QTRY_VERIFY(briefs(m_emu->transcript()).contains(QStringLiteral("05 e0000000")));
        m_dlg->reject();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!finished[0][0].toBool());
        QCOMPARE(m_rec->texts().last(), logger::RunDownload::abandonedText());
        QVERIFY(!m_dlg->comm()->PortOpen());
        QVERIFY(!m_dlg->waiting());
        // The late reply goes out and finds no one listening.
        QVERIFY(m_emu->waitForIdle(2000));
        QCoreApplication::processEvents();
        QCOMPARE(runCount(), 1);
    }

    // Another process holds the file while the run downloads: the store is
    // refused in one box (the sentence of the held lock, that the run is not
    // stored, the database's text), the bar below 100 behind it, and no row
    // is left behind; once the lock is gone the run is imported.
    void lockedDatabaseLeavesNoRow()
    {
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        m_emu->setRun(1, makeRun(at(2023, 5, 17), 225, 0x0001));
        open();
        QSignalSpy finished(m_dlg.get(), &CDataImport_ProfileList::downloadFinished);
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        struct BarRecorder : msg::Recorder {
            CTextProgressCtrl *bar = nullptr;
            QList<int> shownAt; // the bar's position at each box
            msg::Answer show(QObject *parent, const msg::Box &box) override
            {
                shownAt << (bar->isVisible() ? bar->GetPos() : -1);
                return msg::Recorder::show(parent, box);
            }
        } boxes;
        boxes.bar = m_dlg->progress();
        boxes.answers = {msg::Answer::Yes};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!finished[0][0].toBool());
        QCOMPARE(boxes.texts().mid(1), QStringList{db::refusedSaveText(
                                           db::Cause::Locked, QStringLiteral("database is locked"),
                                           logger::RunDownload::failureText(logger::RunDownload::Failure::None))});
        QVERIFY(boxes.shownAt[1] < 100);
        QVERIFY(!m_dlg->progress()->isVisible());
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(runCount(), 1);

        boxes.clear();
        boxes.answers = {msg::Answer::Yes};
        m_dlg->ImportRun(rowOfSlot(*m_dlg, 1));
        QTRY_COMPARE(finished.size(), 2);
        QVERIFY(finished[1][0].toBool());
        QCOMPARE(boxes.boxes.size(), 1); // only the question
        QCOMPARE(runCount(), 2);
    }

    // The list opens while another program holds the file: no run is
    // marked, and none counts as not imported. The double-click reads the
    // stored dates again, and the run already stored is refused.
    void storedDatesUnreadImportNothing()
    {
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        m_emu->setRun(9, makeRun(at(2012, 7, 23, 9, 5, 30), 200, 0x0001)); // the seeded run's date
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        open();
        const int row = rowOfSlot(*m_dlg, 9);
        QVERIFY(!m_dlg->isMarked(row));
        QVERIFY(m_rec->texts().contains(
            QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked")));

        // Still held: the read fails again and nothing is downloaded.
        m_emu->clearTranscript();
        m_rec->clear();
        m_rec->answers = {msg::Answer::Yes, msg::Answer::Ok, msg::Answer::Ok};
        m_dlg->ImportRun(row);
        QVERIFY(m_rec->texts().contains(
            QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked")));
        QVERIFY(!m_rec->texts().contains(QStringLiteral("数据已经导入")));
        QVERIFY(!m_dlg->downloading()); // no download started, and no port open to send on
        QVERIFY(!m_dlg->comm()->PortOpen());
        QVERIFY(m_emu->transcript().isEmpty());

        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        m_rec->clear();
        m_rec->answers = {msg::Answer::Yes, msg::Answer::Ok};
        m_dlg->ImportRun(row);
        QCOMPARE(m_rec->texts(), (QStringList{"   2012-07-23 09:05:30\n      确定导入吗?", "数据已经导入"}));
        QVERIFY(m_dlg->isMarked(row));
        QVERIFY(!m_dlg->downloading()); // no download started, and no port open to send on
        QVERIFY(!m_dlg->comm()->PortOpen());
        QVERIFY(m_emu->transcript().isEmpty());
        QCOMPARE(runCount(), 1);
    }

    // Twenty rows of 17 pixels beside the twenty marks, no scroll bar, and
    // the numbers 10 to 20 whole beside their check boxes.
    void rowsLineUpWithTheMarks()
    {
        m_emu->setRun(1, makeRun(at(2023, 5, 17), 225, 0x0001));
        open();
        QTableWidget *list = m_dlg->list();
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        QStyle *style = list->style();
        for (int r = 0; r < CDataImport_ProfileList::kRows; ++r) {
            const QModelIndex index = list->model()->index(r, 0);
            QRect cell = list->visualRect(index);
            QCOMPARE(list->rowHeight(r), 17);
            QVERIFY(list->viewport()->rect().contains(cell));
            cell.moveTopLeft(list->viewport()->mapTo(m_dlg.get(), cell.topLeft()));
            const QRect mark(19, 35 + 17 * r, 10, 10);
            QVERIFY2(cell.top() <= mark.top() && mark.bottom() <= cell.bottom(),
                     qPrintable(QStringLiteral("row %1 at %2..%3").arg(r).arg(cell.top()).arg(cell.bottom())));

            // The number as the style lays it out beside the check box.
            QStyleOptionViewItem opt;
            opt.initFrom(list->viewport());
            opt.rect = list->visualRect(index);
            opt.font = list->font();
            opt.fontMetrics = QFontMetrics(opt.font);
            opt.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator;
            opt.text = list->item(r, 0)->text();
            opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            opt.textElideMode = list->textElideMode();
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, list) + 1;
            const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, list);
            QCOMPARE(opt.text, QString::number(r + 1));
            QVERIFY2(opt.fontMetrics.horizontalAdvance(opt.text) <= text.width() - 2 * margin, qPrintable(opt.text));
        }
    }

    void deleteSelectedAndChecked()
    {
        m_emu->setRun(5, makeRun(at(2023, 1, 2), 300, 0x0001));
        m_emu->setRun(2, makeRun(at(2023, 3, 4), 300, 0x0001));
        m_emu->setRun(7, makeRun(at(2023, 2, 1), 300, 0x0001));
        open();
        m_emu->clearTranscript();
        // Row 0 (slot 2) checked, row 2 (slot 5) selected, row 1 (slot 7) selected and declined.
        QTableWidget *list = m_dlg->list();
        list->item(0, 0)->setCheckState(Qt::Checked);
        list->clearSelection();
        list->selectionModel()->select(list->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->selectionModel()->select(list->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_rec->answers = {msg::Answer::Yes, msg::Answer::No, msg::Answer::Yes};
        m_dlg->DeleteSelectedRuns();
        QCOMPARE(m_rec->texts(),
                 (QStringList{"   2023-03-04 12:00:00\n      确定删除吗?", "   2023-02-01 12:00:00\n      确定删除吗?",
                              "   2023-01-02 12:00:00\n      确定删除吗?"}));
        // The port is closed right after the last request, which still arrives.
        QVERIFY(!m_dlg->comm()->PortOpen());
        QVERIFY(m_emu->waitForRequests(2, 2000));
        QCOMPARE(briefs(m_emu->transcript()), (QStringList{"09 02", "09 05"}));
        QVERIFY(!m_emu->run(2) && !m_emu->run(5) && m_emu->run(7));
    }

    void deleteAll()
    {
        m_emu->setRun(5, makeRun(at(2023, 1, 2), 300, 0x0001));
        open();
        m_emu->clearTranscript();
        m_rec->answers = {msg::Answer::No};
        m_dlg->DeleteAllRuns();
        QCOMPARE(m_rec->texts(), QStringList{"确定全部删除吗???"});
        QVERIFY(!m_dlg->comm()->PortOpen()); // no port open to send on
        QVERIFY(m_emu->transcript().isEmpty());

        m_rec->answers = {msg::Answer::Yes};
        m_dlg->DeleteAllRuns();
        QTRY_COMPARE(briefs(m_emu->transcript()), (QStringList{"0A", "02"}));
        QTRY_VERIFY(!m_dlg->comm()->PortOpen()); // closed by the directory reply
        QCOMPARE(m_dlg->list()->item(0, 1)->text(), QStringLiteral("2000-01-01 00:00:00"));
    }

    void staleInputIsDiscardedOnOpen()
    {
        m_emu->setRun(3, makeRun(at(2023, 1, 2), 300, 0x0001));
        // The status reply, which may come after the directory's has closed
        // the port, is held back: the line holds the stale bytes alone.
        m_emu->addFault(0x0C, Fault::silence(0, 0));
        open();
        // A directory reply the logger sent while the port was closed: all
        // slots dated 2030, which the list must never show.
        QByteArray stale;
        for (int s = 0; s < 20; ++s) {
            Run r = makeRun(at(2030, 1, 1), 1, 0x0001);
            stale += r.directoryEntry();
        }
        const QByteArray staleFrame = loggeremu::frame(0x82, stale);
        m_emu->sendRaw(staleFrame);
        QTRY_COMPARE(m_emu->waitingAtProgram(), int(staleFrame.size())); // on the line, unread
        m_dlg->OnRefresh();
        QTRY_VERIFY(!m_dlg->comm()->PortOpen());
        QCOMPARE(m_dlg->list()->item(0, 1)->text(), QStringLiteral("2023-01-02 12:00:00"));
    }

    // A directory read without a good reply: the operator is told, and the
    // rows read before (perhaps of another logger) are no longer offered.
    void unansweredDirectoryIsReported_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("no reply") << int(Fault::Silence);
        QTest::newRow("bad checksum") << int(Fault::BadChecksum);
    }
    void unansweredDirectoryIsReported()
    {
        QFETCH(int, kind);
        m_emu->setRun(3, makeRun(at(2023, 1, 2), 300, 0x0001));
        open(kTimeoutMs);
        m_emu->addFault(0x02, Fault::make(Fault::Kind(kind), 0, 1));
        m_dlg->OnRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(m_rec->boxes.size(), 1, 15000);
        QCOMPARE(m_rec->texts()[0], logger::ReplyTimer::noReplyText());
        QCOMPARE(m_dlg->list()->rowCount(), 0);
        QVERIFY(!m_dlg->comm()->PortOpen());
        m_rec->answers = {msg::Answer::Yes};
        m_dlg->ImportRun(0);
        QCOMPARE(m_rec->boxes.size(), 1); // no row to import

        m_dlg->OnRefresh();
        QTRY_COMPARE(m_dlg->list()->rowCount(), 20);
        QCOMPARE(m_dlg->list()->item(0, 1)->text(), QStringLiteral("2023-01-02 12:00:00"));
        QVERIFY(!m_dlg->waiting()); // answered: no time-out to come
        QCOMPARE(m_rec->boxes.size(), 1);
    }

    void portThatCannotOpenIsReported()
    {
        logger::SerialPortDirectory::setProfileMap({{QStringLiteral("COM3"), QStringLiteral("/dev/pts/none")}});
        m_dlg = std::make_unique<CDataImport_ProfileList>();
        m_dlg->m_nPort = 3;
        m_dlg->show();
        QCOMPARE(m_rec->boxes.size(), 1);
        QVERIFY(m_rec->texts()[0].startsWith(QStringLiteral("COM3")));
        QCOMPARE(m_dlg->list()->rowCount(), 0);
    }
};

QTEST_MAIN(TestProfileList)
#include "tst_profilelist.moc"

// The run list's pure rules and the download state machine.

#include "logger/core/LoggerFrame.h"
#include "logger/core/RunDownload.h"
#include "logger/core/RunImport.h"

#include "support/Bytes.h"

#include <QtTest>

using namespace logger;

namespace {

QByteArray hex(const char *text) { return testsupport::hexBytes(text); }

RunListRow row(int slot, const QString &date)
{
    RunListRow r;
    r.slot = slot;
    r.date = date;
    return r;
}

QByteArray le16s(const QList<int> &values)
{
    QByteArray b;
    for (int v : values) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    }
    return b;
}

} // namespace

class TestRunImport : public QObject {
    Q_OBJECT
private slots:
    void rowTexts_data();
    void rowTexts();
    void listOrder_newestFirstThenSlot();
    void listOrder_allEmpty();
    void refusal_data();
    void refusal();
    void header_columnsInOrder();
    void runSize_data();
    void runSize();
    void sampleText_data();
    void sampleText();
    void sampleText_lengthAndTerminator();

    void download_wholeRunInBlocks_data();
    void download_wholeRunInBlocks();
    void download_badChecksumAsksSameBlockAgain();
    void download_silenceGivesUpAfterResends();
    void download_badSizeRefused();
    void download_endlessBadChecksumsGiveUp();
};

void TestRunImport::rowTexts_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("empty slot") << QByteArray(12, '\0')
                                << QStringList{"2000-01-01 00:00:00", "0", "0.00", "0", "0000000000000000"};
    QTest::newRow("inputs 1 and 3") << hex("09 E8 62 5D  20 03 00 00  DA 07  05 00")
                                    << QStringList{"2023-05-17 14:32:09", "200", "2.01", "2", "1010000000000000"};
}

void TestRunImport::rowTexts()
{
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, texts);
    const auto e = logger::RunDirectoryEntry::decode(
        logger::ByteView(reinterpret_cast<const std::uint8_t *>(entry.constData()), 12));
    const RunListRow r = makeRow(4, e);
    QCOMPARE(r.slot, 4);
    QCOMPARE((QStringList{r.date, r.samples, r.period, r.inputs, r.channels}), texts);
}

void TestRunImport::listOrder_newestFirstThenSlot()
{
    QList<RunListRow> entries;
    for (int s = 0; s < 20; ++s)
        entries.append(row(s, emptyDateText()));
    entries[5].date = QStringLiteral("2023-01-02 00:00:00");
    entries[2].date = QStringLiteral("2023-03-04 00:00:00");
    entries[9].date = QStringLiteral("2022-12-31 00:00:00");
    const QList<int> order = listOrder(entries);
    const QList<int> expected{2, 5, 9, 0, 1, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    QCOMPARE(order, expected);
}

void TestRunImport::listOrder_allEmpty()
{
    QList<RunListRow> entries;
    for (int s = 19; s >= 0; --s) // given in any order: equal texts go by slot
        entries.append(row(s, emptyDateText()));
    QList<int> expected;
    for (int s = 0; s < 20; ++s)
        expected.append(s);
    QCOMPARE(listOrder(entries), expected);
}

void TestRunImport::refusal_data()
{
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("expected");
    const QString d = QStringLiteral("2023-05-17 14:32:09");
    QTest::newRow("marked first") << true << d << 10 << int(Refusal::AlreadyImported);
    QTest::newRow("marked empty slot") << true << emptyDateText() << 0 << int(Refusal::AlreadyImported);
    QTest::newRow("empty slot") << false << emptyDateText() << 0 << int(Refusal::EmptySlot);
    QTest::newRow("199") << false << d << 199 << int(Refusal::TooFewSamples);
    QTest::newRow("200") << false << d << 200 << int(Refusal::None);
    QTest::newRow("18000") << false << d << 18000 << int(Refusal::None);
    QTest::newRow("18001") << false << d << 18001 << int(Refusal::TooManySamples);
}

void TestRunImport::refusal()
{
    QFETCH(bool, marked);
    QFETCH(QString, date);
    QFETCH(int, samples);
    QFETCH(int, expected);
    const Refusal r = logger::refusal(marked, date, samples);
    QCOMPARE(int(r), expected);
    static const QStringList texts{
        QString(),
        QStringLiteral("数据已经导入"),
        QStringLiteral("数据为空"),
        QStringLiteral("采样点数<200,不能正常传输,请先删除这组数据,重新采集"),
        QStringLiteral("采样点数>18000,不能正常传输,请先删除这组数据\n       增大采样频率,重新采集"),
    };
    QCOMPARE(refusalText(r), texts[expected]);
}

void TestRunImport::header_columnsInOrder()
{
    RunListRow r;
    r.date = QStringLiteral("2023-05-17 14:32:09");
    r.samples = QStringLiteral("200");
    r.inputs = QStringLiteral("2");
    r.channels = QStringLiteral("1010000000000000");
    r.periodMs = 2010;
    const HeaderRow h = headerRow(r, 7, 3);
    QStringList columns;
    for (const auto &c : h)
        columns << c.first;
    QCOMPARE(columns, (QStringList{"Date", "LoggerSN", "Comment", "Location", "ProductID", "RecipeID",
                                   "Sample Period", "User Name", "TotalCounter", "ValidChannel",
                                   "TCLocation", "ChannelNum"}));
    QCOMPARE(h[0].second.toString(), r.date);
    QCOMPARE(h[1].second.toString(), QStringLiteral("0"));
    QCOMPARE(h[4].second.typeId(), QMetaType::Int);
    QCOMPARE(h[4].second.toInt(), 7);
    QCOMPARE(h[5].second.toInt(), 3);
    QCOMPARE(h[6].second.toInt(), 2010);
    QCOMPARE(h[8].second.toString(), QStringLiteral("200"));
    QCOMPARE(h[9].second.toString(), QStringLiteral("2"));
    QCOMPARE(h[10].second.toString(), QStringLiteral("a1010000000000000a"));
    QCOMPARE(h[11].second.toString(), QStringLiteral("6"));
}

void TestRunImport::runSize_data()
{
    QTest::addColumn<quint32>("bytes");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<bool>("ok");
    QTest::newRow("as promised") << quint32(450) << 225 << 1 << true;
    QTest::newRow("largest run") << quint32(576000) << 18000 << 16 << true;
    QTest::newRow("larger than promised") << quint32(452) << 225 << 1 << false;
    QTest::newRow("not whole samples") << quint32(451) << 225 << 1 << false;
    QTest::newRow("beyond the largest run") << quint32(576032) << 18001 << 16 << false;
    QTest::newRow("no inputs") << quint32(0) << 0 << 0 << false;
    QTest::newRow("huge") << quint32(0xFFFFFFFF) << 18000 << 16 << false;
}

void TestRunImport::runSize()
{
    QFETCH(quint32, bytes);
    QFETCH(int, samples);
    QFETCH(int, inputs);
    QFETCH(bool, ok);
    QCOMPARE(runSizeAcceptable(bytes, samples, inputs), ok);
}

void TestRunImport::sampleText_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("glitches take the previous sample")
        << hex("FD 00 E8 03 99 3A D0 07 04 01 FF FF") << 2 << QByteArray("002530100000253020000026002000");
    QTest::newRow("15000 stays, 0 is 00000") << le16s({15000, 0}) << 1 << QByteArray("1500000000");
    QTest::newRow("first sample takes the next good value")
        << le16s({65535, 300, 400}) << 1 << QByteArray("003000030000400");
    QTest::newRow("first sample per input")
        << le16s({16000, 100, 200, 15001}) << 2 << QByteArray("00200001000020000100");
    QTest::newRow("input never good keeps its value")
        << le16s({20000, 20000}) << 1 << QByteArray("2000020000");
    QTest::newRow("replaced value is carried on")
        << le16s({500, 15001, 15002, 600}) << 1 << QByteArray("00500005000050000600");
}

void TestRunImport::sampleText()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, inputs);
    QFETCH(QByteArray, text);
    QCOMPARE(runformat::sampleText(raw, inputs), text);
}

void TestRunImport::sampleText_lengthAndTerminator()
{
    // 200 samples of two inputs: 2000 characters, no zero byte inside.
    QByteArray raw(200 * 2 * 2, char(0x10));
    const QByteArray text = runformat::sampleText(raw, 2);
    QCOMPARE(text.size(), 2000);
    QVERIFY(!text.contains('\0'));
}

void TestRunImport::download_wholeRunInBlocks_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<QList<int>>("blocks");
    QTest::newRow("448 bytes") << 224 << 1 << QList<int>{224, 224};
    QTest::newRow("450 bytes") << 225 << 1 << QList<int>{224, 224, 2};
    QTest::newRow("largest") << 18000 << 16 << QList<int>();
}

void TestRunImport::download_wholeRunInBlocks()
{
    QFETCH(int, samples);
    QFETCH(int, inputs);
    QFETCH(QList<int>, blocks);
    const quint32 total = quint32(samples) * quint32(inputs) * 2;

    RunDownload d;
    QCOMPARE(d.start(3, samples, inputs), hex("68 04 01 03 70 16"));
    QCOMPARE(d.state(), RunDownload::State::AwaitingSize);
    QCOMPARE(d.expectedBlockLength(), 0);
    QByteArray next = d.onRunSize(total);
    QCOMPARE(next, hex("68 05 04 00 00 00 00 71 16"));

    QByteArray run;
    for (quint32 i = 0; i < total; ++i)
        run.append(char(i * 7));
    QList<int> lengths;
    quint32 offset = 0;
    while (d.state() == RunDownload::State::AwaitingBlock) {
        const int len = d.expectedBlockLength();
        lengths.append(len);
        QCOMPARE(next, RunDownload::readBlockRequest(offset));
        QCOMPARE(d.percent(), int(quint64(offset) * 100 / total));
        next = d.onBlock(true, run.mid(offset, len));
        offset += quint32(len);
    }
    QCOMPARE(d.state(), RunDownload::State::Complete);
    QVERIFY(next.isEmpty());
    QCOMPARE(d.percent(), 100);
    QCOMPARE(d.raw(), run);
    if (!blocks.isEmpty())
        QCOMPARE(lengths, blocks);
    else
        QCOMPARE(lengths.size(), 2572); // 576000 / 224, rounded up
}

void TestRunImport::download_badChecksumAsksSameBlockAgain()
{
    RunDownload d;
    d.start(1, 225, 1);
    d.onRunSize(450);
    QByteArray run(450, 'x');
    QCOMPARE(d.onBlock(true, run.left(224)), RunDownload::readBlockRequest(224));
    // Block 1 arrives damaged: asked for again at the same offset, nothing kept.
    QCOMPARE(d.onBlock(false, QByteArray(224, 'y')), RunDownload::readBlockRequest(224));
    QCOMPARE(d.receivedBytes(), quint32(224));
    QCOMPARE(d.onBlock(true, run.mid(224, 224)), RunDownload::readBlockRequest(448));
    QCOMPARE(d.expectedBlockLength(), 2);
    QVERIFY(d.onBlock(true, run.mid(448)).isEmpty());
    QCOMPARE(d.state(), RunDownload::State::Complete);
    QCOMPARE(d.raw(), run);
}

void TestRunImport::download_silenceGivesUpAfterResends()
{
    RunDownload d(3);
    d.start(0, 225, 1);
    // No answer to SelectRun: asked again three times, then given up.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(d.onTimeout(), RunDownload::selectRunRequest(0));
    QVERIFY(d.onTimeout().isEmpty());
    QCOMPARE(d.state(), RunDownload::State::Failed);
    QCOMPARE(d.failure(), RunDownload::Failure::NoAnswer);

    // Silence in the middle of the run: a good block resets the count.
    d.start(0, 225, 1);
    d.onRunSize(450);
    QCOMPARE(d.onTimeout(), RunDownload::readBlockRequest(0));
    d.onBlock(true, QByteArray(224, 'a'));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(d.onTimeout(), RunDownload::readBlockRequest(224));
    QVERIFY(d.onTimeout().isEmpty());
    QCOMPARE(d.failure(), RunDownload::Failure::NoAnswer);
    QVERIFY(d.raw().isEmpty());
    // A late reply after giving up changes nothing.
    QVERIFY(d.onBlock(true, QByteArray(224, 'b')).isEmpty());
    QCOMPARE(d.state(), RunDownload::State::Failed);
}

void TestRunImport::download_badSizeRefused()
{
    RunDownload d;
    d.start(0, 225, 1);
    QVERIFY(d.onRunSize(1000000).isEmpty());
    QCOMPARE(d.state(), RunDownload::State::Failed);
    QCOMPARE(d.failure(), RunDownload::Failure::BadSize);
    QCOMPARE(d.totalBytes(), quint32(1000000));
}

void TestRunImport::download_endlessBadChecksumsGiveUp()
{
    RunDownload d(2);
    d.start(0, 225, 1);
    d.onRunSize(450);
    QVERIFY(!d.onBlock(false, {}).isEmpty());
    QVERIFY(!d.onBlock(false, {}).isEmpty());
    QVERIFY(d.onBlock(false, {}).isEmpty());
    QCOMPARE(d.failure(), RunDownload::Failure::BadBlocks);
}

QTEST_GUILESS_MAIN(TestRunImport)
#include "tst_runimport.moc"

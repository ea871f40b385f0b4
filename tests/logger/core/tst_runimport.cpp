// The run list's pure rules and the download state machine.

#include "logger/core/LoggerFrame.h"
#include "logger/core/RunDownload.h"
#include "logger/core/RunImport.h"

#include "support/Bytes.h"

#include <QtTest>

using namespace logger;

namespace {

QByteArray hex(const char *text)
{
    return testsupport::hexBytes(text);
}

// A list row with only slot and date set, everything else left at its defaults.
RunListRow row(int slot, const QString &date)
{
    RunListRow r;
    r.slot = slot;
    r.date = date;
    return r;
}

// Four bytes, lowest first, as the payload of a byte-count reply: 450 becomes C2 01 00 00.
QByteArray le32(quint32 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// Wraps data with buildFrame under the given command byte, so replies in these tests carry the
// same framing and checksum the download checks.
QByteArray frameBytes(std::uint8_t command, const QByteArray &data)
{
    return testsupport::toByteArray(logger::buildFrame(
        command, logger::ByteView(reinterpret_cast<const std::uint8_t *>(data.constData()), std::size_t(data.size()))));
}

// Each value becomes two bytes, low byte first, the layout of raw run samples. Values are cut to
// 16 bits.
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
    void header_tcLocationOfTheMask_data();
    void header_tcLocationOfTheMask();
    void runSize_data();
    void runSize();
    void sampleText_data();
    void sampleText();
    void sampleText_lengthAndTerminator();

    void download_wholeRunInBlocks_data();
    void download_wholeRunInBlocks();
    void download_lineInStep_data();
    void download_lineInStep();
    void download_blocksAlike();
    void download_entryChecked();
    void download_replyPatternsInsideBlocks();
};

void TestRunImport::rowTexts_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("texts");
    // The listed texts are date, sample count, period in seconds with two decimals, number of
    // inputs, and one character per input with input 1 first.
    QTest::newRow("empty slot") << QByteArray(12, '\0')
                                << QStringList{"2000-01-01 00:00:00", "0", "0.00", "0", "0000000000000000"};
    // The input count 2 matches the two 1s in the mask text.
    QTest::newRow("inputs 1 and 3") << hex("09 E8 62 5D  20 03 00 00  DA 07  05 00")
                                    << QStringList{"2023-05-17 14:32:09", "200", "2.01", "2", "1010000000000000"};
}

void TestRunImport::rowTexts()
{
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, texts);
    const auto e = logger::RunDirectoryEntry::decode(
        logger::ByteView(reinterpret_cast<const std::uint8_t *>(entry.constData()), 12));
    // The slot number comes from the caller, not from the entry bytes.
    const RunListRow r = makeRow(4, e);
    QCOMPARE(r.slot, 4);
    QCOMPARE(logger::rowTexts(r), texts);
}

void TestRunImport::listOrder_newestFirstThenSlot()
{
    QList<RunListRow> entries;
    for (int s = 0; s < 20; ++s)
        entries.append(row(s, emptyDateText()));
    // Dates are written year first, so text order is time order. Slot 2 (March) leads, then 5,
    // then 9, and the empty-date slots follow in slot order.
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
    // A marked run is refused as already imported before any other check, even on an empty slot.
    QTest::newRow("marked first") << true << d << 10 << int(Refusal::AlreadyImported);
    QTest::newRow("marked empty slot") << true << emptyDateText() << 0 << int(Refusal::AlreadyImported);
    QTest::newRow("empty slot") << false << emptyDateText() << 0 << int(Refusal::EmptySlot);
    // The sample count is accepted from 200 to 18000, both ends included.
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
    // This list is indexed by the Refusal value, so it follows the enum's order starting from
    // None.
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
    r.samples = 200;
    r.inputs = 2;
    r.channelMask = 0x0005;
    r.periodMs = 2010;
    // The 7 and 3 passed in become ProductID and RecipeID, which are stored as integers rather
    // than text.
    const HeaderRow h = headerRow(r, 7, 3);
    QStringList columns;
    for (const auto &c : h)
        columns << c.first;
    // The columns come in a fixed order, and the checks below index into them by that order.
    QCOMPARE(columns, (QStringList{"Date", "LoggerSN", "Comment", "Location", "ProductID", "RecipeID", "Sample Period",
                                   "User Name", "TotalCounter", "ValidChannel", "TCLocation", "ChannelNum"}));
    QCOMPARE(h[0].second.toString(), r.date);
    QCOMPARE(h[1].second.toString(), QStringLiteral("0"));
    QCOMPARE(h[4].second.typeId(), QMetaType::Int);
    QCOMPARE(h[4].second.toInt(), 7);
    QCOMPARE(h[5].second.toInt(), 3);
    QCOMPARE(h[6].second.toInt(), 2010);
    // TotalCounter and ValidChannel hold the sample and input counts as text. TCLocation is the
    // mask text wrapped in a leading and a trailing 'a'.
    QCOMPARE(h[8].second.toString(), QStringLiteral("200"));
    QCOMPARE(h[9].second.toString(), QStringLiteral("2"));
    QCOMPARE(h[10].second.toString(), QStringLiteral("a1010000000000000a"));
    QCOMPARE(h[11].second.toString(), QStringLiteral("6"));
}

// The stored mask is written from the directory's mask, the list's text
// aside.
void TestRunImport::header_tcLocationOfTheMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("tcLocation");
    QTest::newRow("none") << 0x0000 << "a0000000000000000a";
    QTest::newRow("input 1") << 0x0001 << "a1000000000000000a";
    QTest::newRow("inputs 1 and 3") << 0x0005 << "a1010000000000000a";
    QTest::newRow("input 16") << 0x8000 << "a0000000000000001a";
    // Bit 0 is the first character. 0x1234 sets bits 2, 4, 5, 9 and 12, so characters 3, 5, 6, 10
    // and 13 are 1.
    QTest::newRow("mixed") << 0x1234 << "a0010110001001000a";
    QTest::newRow("all") << 0xFFFF << "a1111111111111111a";
}

void TestRunImport::header_tcLocationOfTheMask()
{
    QFETCH(int, mask);
    QFETCH(QString, tcLocation);
    RunListRow r;
    r.channelMask = std::uint16_t(mask);
    QString stored;
    // Only the mask is set here, and the other fields keep RunListRow's defaults.
    for (const auto &[column, value] : headerRow(r, 1, 1))
        if (column == QLatin1String("TCLocation"))
            stored = value.toString();
    QCOMPARE(stored, tcLocation);
    // The same text comes from the stored header and from tcLocationText alone.
    QCOMPARE(runformat::tcLocationText(std::uint16_t(mask)), tcLocation);
}

void TestRunImport::runSize_data()
{
    QTest::addColumn<quint32>("bytes");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<bool>("ok");
    // The byte count must equal samples times inputs times 2 exactly. 225 by 1 by 2 is 450, and
    // 18000 by 16 by 2 is 576000, the largest accepted.
    QTest::newRow("as promised") << quint32(450) << 225 << 1 << true;
    QTest::newRow("largest run") << quint32(576000) << 18000 << 16 << true;
    QTest::newRow("larger than promised") << quint32(452) << 225 << 1 << false;
    QTest::newRow("not whole samples") << quint32(451) << 225 << 1 << false;
    // One sample past the limit is refused even with an exact byte count. Zero inputs and a count
    // near the 32-bit maximum are refused too.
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
    // Each reading becomes five digits, with inputs interleaved per sample. Readings above 15000
    // count as glitches and take the same input's previous value.
    QTest::newRow("glitches take the previous sample")
        << hex("FD 00 E8 03 99 3A D0 07 04 01 FF FF") << 2 << QByteArray("002530100000253020000026002000");
    QTest::newRow("15000 stays, 0 is 00000") << le16s({15000, 0}) << 1 << QByteArray("1500000000");
    QTest::newRow("first sample takes the next good value")
        << le16s({65535, 300, 400}) << 1 << QByteArray("003000030000400");
    // With two inputs the samples are (16000, 100) and (200, 15001). Input 1 starts with its next
    // good value, 200, and input 2's 15001 takes the previous 100. The result is 00200 00100 00200
    // 00100.
    QTest::newRow("first sample per input")
        << le16s({16000, 100, 200, 15001}) << 2 << QByteArray("00200001000020000100");
    // With no good value to borrow, the reading is written as read.
    QTest::newRow("input never good keeps its value") << le16s({20000, 20000}) << 1 << QByteArray("2000020000");
    // Replacements chain: 15002 takes the 500 already carried into the place of 15001.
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
    // Five digits for each of the 400 readings.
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
    // The byte count the logger reports: samples by inputs by two bytes.
    const quint32 total = quint32(samples) * quint32(inputs) * 2;

    RunDownload d;
    RunDownload::Step step = d.start(3, samples, inputs);
    // start sends the select request at once, and no block length is expected until the byte count
    // is in.
    QCOMPARE(step.send, hex("68 04 01 03 70 16"));
    QCOMPARE(step.wait, RunDownload::Wait::Reply);
    QCOMPARE(d.state(), RunDownload::State::AwaitingSize);
    QCOMPARE(d.expectedBlockLength(), 0);
    step = d.onBytes(frameBytes(0x84, le32(total)));
    // The byte count is answered with the request for offset 0, the same bytes readBlockRequest(0)
    // yields in the loop.
    QCOMPARE(step.send, hex("68 05 04 00 00 00 00 71 16"));

    QByteArray run;
    // A byte pattern that varies with position, so a block placed at the wrong offset fails the
    // final compare.
    for (quint32 i = 0; i < total; ++i)
        run.append(char(i * 7));
    QList<int> lengths;
    quint32 offset = 0;
    while (d.state() == RunDownload::State::AwaitingBlock) {
        const int len = d.expectedBlockLength();
        lengths.append(len);
        QCOMPARE(step.send, RunDownload::readBlockRequest(offset));
        QCOMPARE(step.wait, RunDownload::Wait::Reply);
        // Progress is the share of bytes already stored, rounded down.
        QCOMPARE(d.percent(), int(quint64(offset) * 100 / total));
        // Each reply holds exactly the length the download expects next, taken from the run at the
        // current offset.
        step = d.onBytes(frameBytes(0x85, run.mid(offset, len)));
        offset += quint32(len);
    }
    // Every byte is here; the run counts once the line has stayed quiet.
    QCOMPARE(d.state(), RunDownload::State::Verifying);
    QVERIFY(step.send.isEmpty());
    QCOMPARE(step.wait, RunDownload::Wait::Quiet);
    // The quiet line moves Verifying to Complete and brings progress to 100.
    step = d.onQuiet();
    QCOMPARE(step.wait, RunDownload::Wait::None);
    QCOMPARE(d.state(), RunDownload::State::Complete);
    QCOMPARE(d.percent(), 100);
    QCOMPARE(d.raw(), run);
    if (!blocks.isEmpty())
        QCOMPARE(lengths, blocks);
    else
        QCOMPARE(lengths.size(), 2572); // 576000 / 224, rounded up
}

// Scripts of what the line brings, against a run of 450 bytes (blocks of
// 224, 224 and 2) in slot 1. A word is one event:
//   S     the byte count 450 in one chunk      S452  another count
//   b0..2 that block's reply in one chunk      !     ...with a bad checksum
//   n     one stray byte                       +     parts arriving in one chunk
//   >     ...with more bytes already on hand behind the chunk
//   T     the reply's time-out                 Q     the quiet line
//   (the byte count 450 is also the reply to the marker a time-out sends)
//   L     the port lost
// The requests are the offsets asked for ("sel" for SelectRun).
void TestRunImport::download_lineInStep_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("failure"); // RunDownload::Failure; None: the run is complete and exact
    using F = RunDownload::Failure;
    auto row = [](const char *name, const char *script, const QStringList &requests, F failure) {
        QTest::newRow(name) << QString::fromLatin1(script) << requests << int(failure);
    };
    const QStringList all{"sel", "0", "224", "448"};
    row("in step", "S b0 b1 b2 Q", all, F::None);
    // A bad checksum asks for the same offset again at once, with no marker in between.
    row("bad checksum: the same block at once", "S b0 b1! b1 b2 Q", {"sel", "0", "224", "224", "448"}, F::None);
    row("bad byte count reply asked again", "S! S b0 b1 b2 Q", {"sel", "sel", "0", "224", "448"}, F::None);
    // After a time-out the select request goes out as a marker. The block arriving late is
    // dropped, and once the marker's byte count comes back, the block due is asked for again.
    row("late block: discarded until the marker's reply, then asked again", "S b0 T b1 S b1 b2 Q",
        {"sel", "0", "224", "sel", "224", "448"}, F::None);
    row("late block and the marker's reply in one chunk", "S b0 T b1+S b1 b2 Q",
        {"sel", "0", "224", "sel", "224", "448"}, F::None);
    row("a marker's late reply where a block is due is passed over", "S b0 T T b1 S S+b1 b2 Q",
        {"sel", "0", "224", "sel", "sel", "224", "448"}, F::None);
    // A b1 arriving in one chunk behind the marker's byte count brings no request. Only the next
    // time-out's marker and its reply lead to 224 being asked again.
    row("a reply behind the marker's reply: out of step until asked again", "S b0 T S+b1 T S b1 b2 Q",
        {"sel", "0", "224", "sel", "sel", "224", "448"}, F::None);
    // A byte count other than 450 arriving where a block is due ends the download out of step.
    row("another byte count where a block is due", "S b0 T S b1 S452", {"sel", "0", "224", "sel", "224", "448"},
        F::OutOfStep);
    // When the first reply times out, the marker is the select request itself, and the two byte
    // counts that come back lead to a single request for offset 0.
    row("byte count late: its marker is the request itself", "T S S b0 b1 b2 Q", {"sel", "sel", "0", "224", "448"},
        F::None);
    // A doubled reply is not taken as the next block. The marker is sent first, and 224 is asked
    // for only after its reply.
    row("doubled reply in one chunk: back in step first", "S b0+b0 S b1 b2 Q", {"sel", "0", "sel", "224", "448"},
        F::None);
    row("doubled reply already on hand: back in step first", "S b0> b0 S b1 b2 Q", {"sel", "0", "sel", "224", "448"},
        F::None);
    row("doubled reply answering the next request: asked again in step", "S b0 b0 b1 S b1 b2 Q",
        {"sel", "0", "224", "sel", "224", "448"}, F::None);
    // A reply arriving after the last block, before the line is quiet, fails as out of step.
    row("a reply after the last block", "S b0 b1 b2 b2", all, F::OutOfStep);
    row("stray byte before a reply: back in step, asked again", "S n+b0 S b0 b1 b2 Q",
        {"sel", "0", "sel", "0", "224", "448"}, F::None);
    // Resynchronising has a limit: after four rounds of a stray byte ahead of the reply, the
    // download gives up out of step.
    row("stray bytes without end", "S n+b0 S n+b0 S n+b0 S n+b0", {"sel", "0", "sel", "0", "sel", "0", "sel", "0"},
        F::OutOfStep);
    // After each of the marker's replies the block is asked again, and three such rounds of
    // silence end with NoAnswer.
    row("silence: asked again three times after the marker's reply", "S b0 T S T S T S T",
        {"sel", "0", "224", "sel", "224", "sel", "224", "sel", "224"}, F::NoAnswer);
    // Markers left unanswered three times also end with NoAnswer.
    row("the marker unanswered too", "S b0 T T T T", {"sel", "0", "224", "sel", "sel", "sel"}, F::NoAnswer);
    // Four bad checksums in a row on one block end with BadBlocks.
    row("bad checksums without end", "S b0! b0! b0! b0!", {"sel", "0", "0", "0", "0"}, F::BadBlocks);
    // A byte count that is not samples times inputs times two fails at once, before any block is
    // asked.
    row("byte count not as promised", "S452", {"sel"}, F::BadSize);
    row("port lost", "S b0 L", {"sel", "0", "224"}, F::PortLost);
}

void TestRunImport::download_lineInStep()
{
    QFETCH(QString, script);
    QFETCH(QStringList, requests);
    QFETCH(int, failure);
    QByteArray run;
    for (int i = 0; i < 450; ++i)
        run.append(char((i * 37 + 11) & 0xFF));
    // The run is split as the download asks for it: 224 bytes, 224 bytes, then the last 2.
    auto block = [&](int b) { return run.mid(224 * b, b == 2 ? 2 : 224); };
    auto piece = [&](QString p) {
        const bool spoiled = p.endsWith(QLatin1Char('!'));
        if (spoiled)
            p.chop(1);
        QByteArray f;
        // A stray byte is sent alone, not framed.
        if (p == QLatin1String("n"))
            return QByteArray(1, char(0x16));
        // S with a number gives a byte count of that number, and plain S gives the expected 450.
        if (p.startsWith(QLatin1Char('S')))
            f = frameBytes(0x84, le32(p.size() > 1 ? p.mid(1).toUInt() : 450u));
        else
            f = frameBytes(0x85, block(p.mid(1).toInt()));
        // The byte before the last is the checksum, so raising it by one spoils the frame while
        // keeping its length.
        if (spoiled)
            f[f.size() - 2] = char(f[f.size() - 2] + 1);
        return f;
    };

    RunDownload d;
    QStringList sent;
    auto note = [&](const RunDownload::Step &step) {
        if (step.send.isEmpty())
            return;
        // Sends are named by comparing them with the select request for slot 1. Anything else is a
        // block request, and its offset is read as a 32-bit value at byte 3.
        if (step.send == RunDownload::selectRunRequest(1))
            sent << QStringLiteral("sel");
        else
            sent << QString::number(
                logger::u32At(logger::ByteView(reinterpret_cast<const std::uint8_t *>(step.send.constData()), 9), 3));
    };
    // 225 samples of one input make 450 bytes in slot 1, matching the script's blocks.
    note(d.start(1, 225, 1));
    for (QString word : script.split(QLatin1Char(' '))) {
        if (word == QLatin1String("T"))
            note(d.onTimeout());
        else if (word == QLatin1String("Q"))
            note(d.onQuiet());
        else if (word == QLatin1String("L"))
            note(d.onPortLost());
        else {
            const bool onHand = word.endsWith(QLatin1Char('>'));
            if (onHand)
                word.chop(1);
            QByteArray chunk;
            for (const QString &p : word.split(QLatin1Char('+')))
                chunk += piece(p);
            // The second argument tells the download that more bytes already wait behind this
            // chunk.
            note(d.onBytes(chunk, onHand));
        }
    }
    QCOMPARE(sent, requests);
    QCOMPARE(int(d.failure()), failure);
    if (RunDownload::Failure(failure) == RunDownload::Failure::None) {
        QCOMPARE(d.state(), RunDownload::State::Complete);
        QCOMPARE(d.raw(), run);
    } else {
        QCOMPARE(d.state(), RunDownload::State::Failed);
        // A failed download keeps no partial run and is no longer active.
        QVERIFY(d.raw().isEmpty());
        QVERIFY(!d.active());
    }
}

// With the slot's entry given, the directory is read first: the run is asked
// for only while the slot holds that entry.
void TestRunImport::download_entryChecked()
{
    // The directory reply holds twenty 12-byte entries, so the slot 3 entry sits at byte 36.
    QByteArray directory(240, '\0');
    const QByteArray entry = hex("09 E8 62 5D C2 01 00 00 E8 03 01 00");
    directory.replace(12 * 3, 12, entry);
    RunDownload d;
    QCOMPARE(d.start(3, 225, 1, entry).send, hex("68 02 00 6A 16"));
    QCOMPARE(d.state(), RunDownload::State::AwaitingEntry);
    // Slot 3 holds the same twelve bytes, so the reply leads straight to the select request and
    // the byte count is awaited.
    QCOMPARE(d.onBytes(frameBytes(0x82, directory)).send, RunDownload::selectRunRequest(3));
    QCOMPARE(d.state(), RunDownload::State::AwaitingSize);

    // Late: the marker's reply brings the line back in step, then the
    // directory is asked for again.
    RunDownload late;
    late.start(3, 225, 1, entry);
    QCOMPARE(late.onTimeout().send, RunDownload::selectRunRequest(3));
    // The late directory reply answers the request sent before the time-out, so it brings no send.
    QVERIFY(late.onBytes(frameBytes(0x82, directory)).send.isEmpty());
    QCOMPARE(late.onBytes(frameBytes(0x84, le32(450))).send, hex("68 02 00 6A 16"));
    QCOMPARE(late.onBytes(frameBytes(0x82, directory)).send, RunDownload::selectRunRequest(3));

    QByteArray other = directory;
    other[12 * 3] = char(0x0A); // another start second
    RunDownload e;
    e.start(3, 225, 1, entry);
    // A differing entry, here one changed byte, stops the download with Changed and sends nothing
    // more.
    QVERIFY(e.onBytes(frameBytes(0x82, other)).send.isEmpty());
    QCOMPARE(e.failure(), RunDownload::Failure::Changed);
    QVERIFY(!e.active());
}

// Two blocks alike are asked for once more, and stored when the block comes
// back the same.
void TestRunImport::download_blocksAlike()
{
    const QByteArray block(224, char(0x35));
    RunDownload d;
    QCOMPARE(d.start(0, 224, 1).send, RunDownload::selectRunRequest(0));
    d.onBytes(frameBytes(0x84, le32(448)));
    QCOMPARE(d.onBytes(frameBytes(0x85, block)).send, RunDownload::readBlockRequest(224));
    // A second block equal to the first is not stored yet. The select request is sent, and the
    // byte count's reply leads to 224 being asked once more.
    QCOMPARE(d.onBytes(frameBytes(0x85, block)).send, RunDownload::selectRunRequest(0));
    QCOMPARE(d.onBytes(frameBytes(0x84, le32(448))).send, RunDownload::readBlockRequest(224));
    // The same block coming back again is taken, so the run ends with two identical halves.
    QCOMPARE(d.onBytes(frameBytes(0x85, block)).wait, RunDownload::Wait::Quiet);
    d.onQuiet();
    QCOMPARE(d.state(), RunDownload::State::Complete);
    QCOMPARE(d.raw(), block + block);
}

// A block whose data hold whole replies of the run list (status, byte count,
// a short block) in the middle and at the end is still that block.
void TestRunImport::download_replyPatternsInsideBlocks()
{
    const QByteArray status = hex("68 8C 01 14 09 16");
    const QByteArray size = hex("68 84 04 C2 01 00 00 B3 16");
    const QByteArray shortBlock = hex("68 85 02 01 02 F2 16");
    for (const QByteArray &pattern : {status, size, shortBlock}) {
        // In the middle of block 0; at the end of block 1, where the frame's
        // own checksum and end byte complete the pattern.
        QByteArray b0(224, char(0x20));
        b0.replace(100, pattern.size(), pattern);
        QByteArray b1(224, char(0x20));
        // b1 ends with all of the pattern except its last two bytes.
        b1.replace(224 - (pattern.size() - 2), pattern.size() - 2, pattern.left(pattern.size() - 2));
        // One free byte makes the block's checksum the pattern's.
        const std::uint8_t want = std::uint8_t(pattern[pattern.size() - 2]);
        std::uint8_t sum = 0;
        // The first 227 bytes of the frame are all that precede its checksum: three leading bytes
        // and the 224 data bytes, summed modulo 256.
        for (char c : frameBytes(0x85, b1).left(227))
            sum = std::uint8_t(sum + std::uint8_t(c));
        // Raising the first data byte by the difference makes the sum equal the wanted byte. Byte
        // 0 lies outside the placed pattern, so the pattern stays whole.
        b1[0] = char(std::uint8_t(b1[0]) + std::uint8_t(want - sum));
        // Checks that the crafted frame really ends with the pattern before the download sees it.
        QVERIFY(frameBytes(0x85, b1).endsWith(pattern));

        RunDownload d;
        d.start(0, 224, 1);
        d.onBytes(frameBytes(0x84, le32(448)));
        // Byte by byte, as the port may deliver them.
        for (const QByteArray &b : {b0, b1})
            for (char c : frameBytes(0x85, b))
                d.onBytes(QByteArray(1, c));
        d.onQuiet();
        // Completing with both blocks exact shows that the patterns were read as data, not as
        // replies.
        QCOMPARE(d.state(), RunDownload::State::Complete);
        QCOMPARE(d.raw(), b0 + b1);
    }
}

QTEST_GUILESS_MAIN(TestRunImport)
#include "tst_runimport.moc"

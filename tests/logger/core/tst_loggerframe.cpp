/*
 * Pins the logger line's byte format against fixed hex frames: the requests the program builds,
 * the period and time encodings, the run directory entries and the run-list texts made from them,
 * and the decoder of each reply. Every frame is 0x68, command, LEN, data, the low 8 bits of the
 * sum of all bytes before it, then 0x16. Most tests push a stream one byte at a time into a
 * ReplyRecogniser built from one dialog's reply tests, and compare the index, command and checksum
 * verdict of each recognised frame. The last tests pin how awaited replies win over reply-shaped
 * bytes inside them and how the recogniser's buffer stays bounded.
 */
#include "support/Bytes.h"

#include <QtTest>

#include "logger/core/LoggerFrame.h"
#include "logger/core/RunImport.h"

using namespace logger;
using namespace runformat;

namespace {

// A directory slot with nothing in it.
bool allZero(const RunDirectoryEntry &e)
{
    // All four decoded fields are zero; this is what a slot with no run decodes to, and also what
    // a refused short input decodes to.
    return e.packedTime == 0 && e.byteCount == 0 && e.periodMs == 0 && e.channelMask == 0;
}

// Parses spaced or unspaced hex text into bytes by the program's own rule, which hexText pins.
Bytes hex(const char *text)
{
    return HexTextToBytes(std::string_view(text));
}

QByteArray qb(const logger::Bytes &b)
{
    return testsupport::toByteArray(b);
}

// A well-formed frame with `len` data bytes of `fill`.
Bytes frameOf(std::uint8_t cmd, int len, std::uint8_t fill = 0)
{
    // buildFrame adds start, command, LEN, checksum and end, so the result is len + 5 bytes.
    return buildFrame(cmd, Bytes(std::size_t(len), fill));
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Feeds the stream; returns "index:cmd:ok" for every event.
QStringList events(ReplyRecogniser &r, const Bytes &stream)
{
    // Bytes are pushed one at a time, so each event carries the stream index of the byte that
    // completed the frame, which is the frame's end byte.
    QStringList out;
    for (std::size_t i = 0; i < stream.size(); ++i)
        if (auto m = r.push(stream[i]))
            out << QStringLiteral("%1:%2:%3")
                       .arg(i)
                       .arg(m->command, 2, 16, QLatin1Char('0'))
                       .arg(m->checksumOk ? "ok" : "bad");
    return out;
}

} // namespace

// Lets a list of reply tests serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<ReplyTest>)

class TestLoggerFrame : public QObject {
    Q_OBJECT
private slots:
    // Each expected frame follows the checksum rule; for SelectRun 0 the sum is 0x68 + 0x04 + 0x01
    // + 0x00 = 0x6D.
    void requests_data()
    {
        QTest::addColumn<QByteArray>("built");
        QTest::addColumn<QByteArray>("expected");
        auto row = [](const char *name, const Bytes &b, const char *text) {
            QTest::newRow(name) << qb(b) << qb(hex(text));
        };
        row("SelectRun 0", requestSelectRun(0), "68 04 01 00 6D 16");
        row("SelectRun 1", requestSelectRun(1), "68 04 01 01 6E 16");
        row("SelectRun 3", requestSelectRun(3), "68 04 01 03 70 16");
        row("SelectRun 19", requestSelectRun(19), "68 04 01 13 80 16");
        row("DeleteRun 0", requestDeleteRun(0), "68 09 01 00 72 16");
        row("DeleteRun 3", requestDeleteRun(3), "68 09 01 03 75 16");
        row("DeleteRun 19", requestDeleteRun(19), "68 09 01 13 85 16");
        // A data-block request carries a byte offset as a little-endian u32: block 53 starts at 53
        // × 224 = 11872 = 0x2E60, sent as 60 2E 00 00.
        row("block 0", requestReadDataAt(0), "68 05 04 00 00 00 00 71 16");
        row("block 1", requestReadDataAt(224), "68 05 04 E0 00 00 00 51 16");
        row("block 2", requestReadDataAt(448), "68 05 04 C0 01 00 00 32 16");
        row("block 53", requestReadDataAt(11872), "68 05 04 60 2E 00 00 FF 16");
        row("block 300", requestReadDataAt(67200), "68 05 04 80 06 01 00 F8 16");
        row("block 2571", requestReadDataAt(575904), "68 05 04 A0 C9 08 00 E2 16");
        // The plan is the period in ms and the start temperature, each a little-endian u16,
        // followed by two zero bytes: 1000 becomes E8 03 and 100 becomes 64 00.
        row("plan 1 s 100", requestSetSamplingPlan(1000, 100), "68 01 06 E8 03 64 00 00 00 BE 16");
        row("plan 0.5 s 180", requestSetSamplingPlan(500, 180), "68 01 06 F4 01 B4 00 00 00 18 16");
        row("plan 60 s 250", requestSetSamplingPlan(60000, 250), "68 01 06 60 EA FA 00 00 00 B3 16");
        row("plan 0.125 s 150", requestSetSamplingPlan(periodSecondsToMs(0.125f).value_or(0), 150),
            "68 01 06 7D 00 96 00 00 00 82 16");
        // The clock fields go out one byte each in reverse order, seconds first and the two-digit
        // year last: 9, 32, 14, 17, 5, 23 become 09 20 0E 11 05 17.
        row("clock 2023-05-17", requestSetLoggerClock({23, 5, 17, 14, 32, 9}), "68 03 06 09 20 0E 11 05 17 D5 16");
        row("clock 2024-02-29", requestSetLoggerClock({24, 2, 29, 23, 59, 58}), "68 03 06 3A 3B 17 1D 02 18 34 16");
        row("ReadRunDirectory", requestReadRunDirectory(), "68 02 00 6A 16");
        row("QueryLoggerStatus", requestQueryLoggerStatus(), "68 0C 00 74 16");
        row("DeleteAllRuns", requestDeleteAllRuns(), "68 0A 00 72 16");
        row("ReadBattery", requestReadBattery(), "68 06 00 6E 16");
        row("ReadSamplingPlan", requestReadSamplingPlan(), "68 07 00 6F 16");
        row("ReadLoggerClock", requestReadLoggerClock(), "68 08 00 70 16");
        row("TestThermocouples", requestTestThermocouples(), "68 10 00 78 16");
        row("SetLoggerOption", requestSetLoggerOption(), "68 0D 01 78 EE 16");
    }
    void requests()
    {
        QFETCH(QByteArray, built);
        QFETCH(QByteArray, expected);
        // The comparison is made as spaced hex so that a failure shows which byte differs.
        QCOMPARE(built.toHex(' '), expected.toHex(' '));
    }

    void periodToMilliseconds_data()
    {
        QTest::addColumn<float>("seconds");
        QTest::addColumn<int>("ms"); // -1: refused
        QTest::newRow("0.5") << 0.5f << 500;
        QTest::newRow("60") << 60.0f << 60000;
        QTest::newRow("0.0096 in single precision, then + 0.5") << 0.0096f << 10;
        QTest::newRow("0.125") << 0.125f << 125;
        QTest::newRow("0") << 0.0f << 0;
        QTest::newRow("largest u16") << 65.535f << 65535;
        // 65.5357 s is 65535.7 ms, which rounds to 65536 and no longer fits in 16 bits.
        QTest::newRow("past the u16") << 65.5357f << -1;
        QTest::newRow("negative") << -1.0f << -1;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << -1;
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << -1;
        QTest::newRow("huge") << 3e38f << -1;
    }
    void periodToMilliseconds()
    {
        QFETCH(float, seconds);
        QFETCH(int, ms);
        const auto got = periodSecondsToMs(seconds);
        QCOMPARE(got.has_value(), ms >= 0);
        if (got)
            QCOMPARE(int(*got), ms);
    }

    // Inputs the program never hands over are refused, not read past their
    // end or turned into gigabytes.
    void decodersBoundTheirInputs()
    {
        // 102 bytes are enough for three samples of 16 inputs at 2 bytes each, with 6 bytes left
        // over.
        const QByteArray raw(2 * 17 * 3, char(1));
        // 17 inputs is above the most a run can have, so the text is empty instead of being read
        // per input.
        QVERIFY(sampleText(raw, 17).isEmpty());
        QVERIFY(sampleText(raw, std::numeric_limits<int>::max()).isEmpty());
        QCOMPARE(sampleText(raw, 16).size(), 3 * 16 * 5); // 3 whole samples of 16 inputs
        const Bytes three{1, 2, 3};
        // Each fixed-size decoder, handed 3 bytes, returns its all-zero value instead of reading
        // beyond them.
        QVERIFY(allZero(RunDirectoryEntry::decode(three)));
        QCOMPARE(SamplingPlan::decode(three).periodMs, 0);
        QCOMPARE(ThermocoupleTest::decode(three).internalTemperature, 0);
        QCOMPARE(LiveSample::decode(three).raw[0], 0);
        QCOMPARE(clockFromBytes(three), LoggerTime{});
    }

    void hexText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("blanks") << "68 02 00 6A 16" << QByteArray::fromHex("6802006A16");
        QTest::newRow("lower case") << "68 02 00 6a 16" << QByteArray::fromHex("6802006A16");
        QTest::newRow("no blanks") << "680D0178EE16" << QByteArray::fromHex("680D0178EE16");
        // An odd last digit is dropped, while a non-hex character or a blank between the two
        // digits of a pair refuses the whole text.
        QTest::newRow("single trailing digit") << "680" << QByteArray::fromHex("68");
        QTest::newRow("trailing digit after blank") << "68 0" << QByteArray::fromHex("68");
        QTest::newRow("not a digit") << "6G12" << QByteArray();
        QTest::newRow("blank inside a pair") << "6 8" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
    }
    void hexText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::string s = text.toStdString();
        QCOMPARE(qb(HexTextToBytes(s)), bytes);
    }

    void hexTextRoundTripAndBound()
    {
        const Bytes f = requestSetLoggerClock({23, 5, 17, 14, 32, 9});
        QCOMPARE(bytesToHexText(f), QStringLiteral("68030609200E110517D516"));
        QCOMPARE(HexTextToBytes(bytesToHexText(f).toStdString()), f);
        std::uint8_t small[2] = {0, 0};
        QCOMPARE(HexTextToBytes("68 02 00 6A 16", small, sizeof small), 2); // never writes past the buffer
        // Only the bytes that fit are written, 0x68 and then 0x02.
        QCOMPARE(small[1], std::uint8_t(0x02));
    }

    // An entry is 12 little-endian bytes: packed start time (u32), byte count (u32), period in ms
    // (u16) and channel mask (u16). In C1, 4000 bytes over 2 inputs of 2 bytes each give 1000
    // samples, 500 ms shows as 0.50, and mask 0x0005 marks inputs 1 and 3.
    void directoryEntry_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("samples");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("channels");
        auto raw = [](const char *t) { return qb(hex(t)); };
        QTest::newRow("C1") << raw("FA 7E BB 60 A0 0F 00 00 F4 01 05 00") << "2024-02-29 23:59:58"
                            << "1000"
                            << "0.50"
                            << "2"
                            << "1010000000000000";
        QTest::newRow("C2") << raw("09 E8 62 5D E0 2E 00 00 E8 03 3F 00") << "2023-05-17 14:32:09"
                            << "1000"
                            << "1.00"
                            << "6"
                            << "1111110000000000";
        // With all time bits set, each time field shows its raw bit value unchecked, while the
        // other fields are zero.
        QTest::newRow("C3 as received") << raw("FF FF FF FF 00 00 00 00 00 00 00 00") << "2063-15-31 31:63:63"
                                        << "0"
                                        << "0.00"
                                        << "0"
                                        << "0000000000000000";
        QTest::newRow("C4 empty") << raw("00 00 00 00 00 00 00 00 00 00 00 00") << "2000-01-01 00:00:00"
                                  << "0"
                                  << "0.00"
                                  << "0"
                                  << "0000000000000000";
        // Mask 0x8000 puts the single input last in the channel text, and 0x07DA = 2010 ms shows
        // as 2.01.
        QTest::newRow("year 5") << raw("83 10 C8 14 00 00 00 00 DA 07 00 80") << "2005-03-04 01:02:03"
                                << "0"
                                << "2.01"
                                << "1"
                                << "0000000000000001";
        // 7 bytes over one 2-byte input give 3 whole samples, and the odd byte is dropped.
        QTest::newRow("odd byte count truncates") << raw("00 00 00 00 07 00 00 00 7D 00 01 00") << "2000-01-01 00:00:00"
                                                  << "3"
                                                  << "0.13"
                                                  << "1"
                                                  << "1000000000000000";
    }
    void directoryEntry()
    {
        QFETCH(QByteArray, raw);
        // decode reads the first 12 bytes of the row's raw entry.
        const auto e = RunDirectoryEntry::decode(ByteView(reinterpret_cast<const std::uint8_t *>(raw.data()), 12));
        // The texts the run list shows of the slot.
        const QStringList texts = rowTexts(makeRow(0, e));
        QCOMPARE(texts.size(), 5);
        QTEST(texts[0], "date");
        QTEST(texts[1], "samples");
        QTEST(texts[2], "period");
        QTEST(texts[3], "inputs");
        QTEST(texts[4], "channels");
    }

    void packedTimeAndClockText()
    {
        // The packed fields run from bit 0 up: seconds (6 bits), minutes (6), hours (5), day (5),
        // month (4), year (6). In 0x60BB7EFA the low 6 bits are 0x3A = 58 seconds and the top 6
        // bits are 24 years.
        QCOMPARE(unpackStartTime(0x60BB7EFAu), (LoggerTime{24, 2, 29, 23, 59, 58}));
        QCOMPARE(unpackStartTime(0x5D62E809u), (LoggerTime{23, 5, 17, 14, 32, 9}));
        // The location text is the 16-character channel text between two 'a' characters.
        QCOMPARE(tcLocationText(0x0005), QStringLiteral("a1010000000000000a"));
        // The clock reply's six bytes go through the same text rule.
        QCOMPARE(runDateText(clockFromBytes(hex("3A 3B 17 1D 02 18"))), QStringLiteral("2024-02-29 23:59:58"));
        // The clock reply's last byte is the year; with every other byte zero, the month still
        // shows as 01, as it does for the empty directory entry.
        QCOMPARE(runDateText(clockFromBytes(hex("00 00 00 00 00 05"))).left(7), QStringLiteral("2005-01"));
    }

    void periodText_data()
    {
        QTest::addColumn<uint>("ms");
        QTest::addColumn<QString>("text");
        // Seconds are shown to two decimals: 125 and 375 ms round their halves up, while 1005 and
        // 65535 ms round down.
        QTest::newRow("125 tie rounds up") << 125u << "0.13";
        QTest::newRow("375 tie rounds up") << 375u << "0.38";
        QTest::newRow("1005 below the tie") << 1005u << "1.00";
        QTest::newRow("2010") << 2010u << "2.01";
        QTest::newRow("65535 not a tie") << 65535u << "65.53";
    }
    void periodText()
    {
        QFETCH(uint, ms);
        QTEST(periodSecondsText(ms), "text");
    }

    void directoryReply()
    {
        // C1 in slot 0, C2 in slot 1, the rest empty: a 245-byte frame, checksum FE.
        Bytes data(240, 0);
        const Bytes c1 = hex("FA 7E BB 60 A0 0F 00 00 F4 01 05 00");
        const Bytes c2 = hex("09 E8 62 5D E0 2E 00 00 E8 03 3F 00");
        std::copy(c1.begin(), c1.end(), data.begin());
        std::copy(c2.begin(), c2.end(), data.begin() + 12);
        // A reply command is its request's command with bit 7 set, so ReadRunDirectory 0x02 is
        // answered as 0x82.
        const Bytes frame = buildFrame(replyCommand(ReadRunDirectory), data);
        QCOMPARE(frame.size(), std::size_t(245));
        // Traced checksum: 0x68 + 0x82 + LEN 0xF0 leaves 0xDA, C1's bytes add 0x3C and C2's add
        // 0xE8, and 0xDA + 0x3C + 0xE8 = 0x1FE keeps FE.
        QCOMPARE(frame[243], std::uint8_t(0xFE));

        // 224 is the block length handed to the run list's tests, and the directory reply is still
        // matched at its own 240 bytes.
        ReplyRecogniser r(runListTests(224));
        std::optional<RecognisedReply> got;
        for (std::uint8_t b : frame)
            if (auto m = r.push(b))
                got = m;
        QVERIFY(got && got->checksumOk && got->command == 0x82);
        const auto entries = decodeRunDirectory(got->data);
        // 240 data bytes make 20 entries of 12.
        QCOMPARE(entries.size(), std::size_t(20));
        QCOMPARE(entries[0].dateText(), QStringLiteral("2024-02-29 23:59:58"));
        QCOMPARE(entries[1].dateText(), QStringLiteral("2023-05-17 14:32:09"));
        for (std::size_t k = 2; k < 20; ++k)
            QVERIFY(allZero(entries[k]));
    }

    void channelMask()
    {
        QCOMPARE(recordedInputs(0x0005), 2);
        // Each sample is input 1 then input 3, 2 bytes each.
        const RunDirectoryEntry e{0, 4 * 200, 1000, 0x0005};
        QCOMPARE(e.samplesPerChannel(), 200u);
        // The channel text lists input 1 first, so bits 0 and 15 of 0x8001 are its first and last
        // characters.
        QCOMPARE(channelText(0x8001), QStringLiteral("1000000000000001"));
    }

    void replies()
    {
        // B1/B2: sampling plan.
        const Bytes b1 = hex("68 87 06 F4 01 B4 00 00 00 9E 16");
        const Bytes b2 = hex("68 87 06 7D 00 96 00 00 00 08 16");
        ReplyRecogniser plan(samplingPlanTests());
        // Each 11-byte frame is reported at its end byte, at index 10 and then 21.
        QCOMPARE(events(plan, cat({b1, b2})), QStringList({"10:87:ok", "21:87:ok"}));
        // The data starts after start, command and LEN: period 0x007D = 125 ms, start temperature
        // 0x0096 = 150.
        const auto p = SamplingPlan::decode(ByteView(b2).subspan(3, 6));
        QCOMPARE(p.periodMs, 125);
        QCOMPARE(p.startTemperature, 150);
        QCOMPARE(p.endTemperature, 0);

        // B4..B6: byte counts of SelectRun.
        QCOMPARE(u32At(hex("68 84 04 C2 01 00 00 B3 16"), 3), 450u);
        QCOMPARE(u32At(hex("68 84 04 E0 2E 00 00 FE 16"), 3), 12000u);
        QCOMPARE(u32At(hex("68 84 04 D4 30 00 00 F4 16"), 3), 12500u);
        QCOMPARE(checksum(ByteView(hex("68 84 04 D4 30 00 00")).first(7)), std::uint8_t(0xF4));

        // B8, E2: battery; B9: thermocouples.
        QCOMPARE(batteryBar(37), 50);
        // 30 gives 0, 37 gives 50, and both 45 and 121 give 100, so the bar stops at 100.
        QCOMPARE(batteryBar(30), 0);
        QCOMPARE(batteryBar(45), 100);
        QCOMPARE(batteryBar(121), 100);
        const Bytes b9 = hex("68 90 10 01 01 00 01 02 01 00 00 00 00 00 00 00 00 00 1C 2A 16");
        ReplyRecogniser check(loggerCheckTests());
        QCOMPARE(events(check, b9), QStringList({"20:90:ok"}));
        // The data holds one state byte per thermocouple and only 1 counts as good, so the 2 in
        // fifth place reads false; the last data byte, 0x1C = 28, is the internal temperature.
        const auto tc = ThermocoupleTest::decode(ByteView(b9).subspan(3, 16));
        QCOMPARE((std::vector<bool>(tc.good.begin(), tc.good.begin() + 6)),
                 (std::vector<bool>{true, true, false, true, false, true}));
        QCOMPARE(tc.internalTemperature, std::uint8_t(28));
    }

    void liveFrame()
    {
        // 32 data bytes of little-endian u16 readings: 1000, 0, 474, 0, 0, 0, 0x0985 = 2437, then
        // zeros, with checksum 06.
        const Bytes f =
            cat({hex("68 2A 20 E8 03 00 00 DA 01 00 00 00 00 00 00 85 09"), Bytes(12 + 6, 0), hex("06 16")});
        QCOMPARE(f.size(), std::size_t(37));
        ReplyRecogniser r(calibrationTests());
        QCOMPARE(events(r, f), QStringList({"36:2a:ok"}));
        const auto s = LiveSample::decode(ByteView(f).subspan(3, 32));
        QCOMPARE(s.raw[0], 1000);
        QCOMPARE(s.raw[2], 474);
        QCOMPARE(s.raw[6], 2437);
        // For input 6, the raw 2437 shows as 243.7.
        QCOMPARE(QString::asprintf("%5.1f", double(s.degrees(6))), QStringLiteral("243.7"));
        QCOMPARE(QString::asprintf("%5.1f", double(s.degrees(1))), QStringLiteral("  0.0"));
    }

    void tailTests_data()
    {
        QTest::addColumn<std::vector<ReplyTest>>("order");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("expected");

        const Bytes b7 = hex("68 8C 01 00 F5 16");
        const Bytes b8 = hex("68 86 01 25 14 16");
        const Bytes e1 = hex("68 85 04 68 16 A7 00 16 16");
        const Bytes e2 = hex("68 86 01 79 68 16");
        // A 224-byte block of 220 zero bytes ending in 68 8C 01 00.
        Bytes e3data(220, 0);
        for (std::uint8_t b : hex("68 8C 01 00"))
            e3data.push_back(b);
        // buildFrame makes this a 229-byte frame whose data ends like the start of a status reply.
        const Bytes e3 = buildFrame(0x85, e3data);

        auto row = [](const char *name, std::vector<ReplyTest> order, const Bytes &s, QStringList ev) {
            QTest::newRow(name) << order << qb(s) << ev;
        };
        // Stray 0x16 and 0x68 bytes, including a lone 68 86 16, come before the battery reply;
        // only the real frame, ending at index 11, is reported.
        row("noise before, including 68 and 16", loggerCheckTests(), cat({hex("16 68 68 86 16 00"), b8}), {"11:86:ok"});
        // Without its end byte the frame is never reported.
        row("short of F never matches", loggerCheckTests(), Bytes(b8.begin(), b8.end() - 1), {});
        row("E1 data and checksum hold 68 16", runListTests(4), e1, {"8:85:ok"});
        row("E2 checksum is 68", loggerCheckTests(), e2, {"5:86:ok"});
        // A failed checksum is still reported, marked bad.
        row("bad checksum reported, not acted on", loggerCheckTests(), hex("68 86 01 25 15 16"), {"5:86:bad"});
        // LEN 05 against 6 data bytes here, and a lost data byte in the next row, give no event.
        row("wrong LEN", samplingPlanTests(), hex("68 87 05 F4 01 B4 00 00 00 9D 16"), {});
        row("short frame (middle byte lost)", samplingPlanTests(), hex("68 87 06 F4 01 B4 00 00 9E 16"), {});
        row("wrong command", samplingPlanTests(), hex("68 86 01 25 14 16"), {});
        // The block test expects 224 data bytes, so a 12-byte block is ignored.
        row("block at another length", runListTests(224), frameOf(0x85, 12), {});
        Bytes anyLen = hex("68 85 FF 01 02");
        anyLen.push_back(checksum(anyLen));
        anyLen.push_back(kFrameEnd);
        // With LEN FF and 2 data bytes the block is still taken, because its test skips the LEN
        // check.
        row("block LEN byte not looked at", runListTests(2), anyLen, {"6:85:ok"});
        row("two frames back to back", runListTests(224), cat({b7, hex("68 84 04 C2 01 00 00 B3 16")}),
            {"5:8c:ok", "14:84:ok"});
        row("E3 block ending 68 8C 01 xx is still the block", runListTests(224), e3, {"228:85:ok"});
        Bytes e3bad = e3;
        e3bad[100] ^= 1;
        row("E3 with a bad block reports the block", runListTests(224), e3bad, {"228:85:bad"});
        // samplingPlanTests has no battery test, so b8 passes unseen and only the clock reply
        // ending at index 16 is reported.
        row("reply nobody waits for is skipped", samplingPlanTests(),
            cat({b8, hex("68 88 06 3A 3B 17 1D 02 18 B9 16")}), {"16:88:ok"});
    }
    void tailTests()
    {
        QFETCH(std::vector<ReplyTest>, order);
        QFETCH(QByteArray, stream);
        ReplyRecogniser r(order);
        QTEST(events(r, Bytes(stream.begin(), stream.end())), "expected");
    }

    // While replies are due, only the first due reply ends a frame: a
    // reply-shaped run of bytes inside a longer due reply is data.
    void awaitedReplies_data()
    {
        QTest::addColumn<std::vector<ReplyTest>>("order");
        QTest::addColumn<QByteArray>("due"); // reply commands awaited, in order
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("expected");
        const Bytes status = hex("68 8C 01 14 09 16"); // a good status reply
        Bytes dir(240, 0);
        // The status frame sits at data offset 50, which is frame indices 53 to 58.
        std::copy(status.begin(), status.end(), dir.begin() + 50);
        const Bytes dirFrame = buildFrame(0x82, dir);
        Bytes tc(16, 0);
        const Bytes battery = hex("68 86 01 25 14 16");
        // The battery frame sits at data offset 4, which is frame indices 7 to 12 of the 21-byte
        // thermocouple frame.
        std::copy(battery.begin(), battery.end(), tc.begin() + 4);
        const Bytes tcFrame = buildFrame(0x90, tc);
        const Bytes plan = hex("68 87 06 F4 01 B4 00 00 00 9E 16");
        const Bytes clock = hex("68 88 06 3A 3B 17 1D 02 18 B9 16");
        auto row = [](const char *name, std::vector<ReplyTest> order, QByteArray due, const Bytes &s, QStringList ev) {
            QTest::newRow(name) << order << due << qb(s) << ev;
        };
        // With nothing awaited, the first frame to end wins: the embedded status is reported at
        // index 58 and the directory is not reported.
        row("nothing due: the status inside the directory hides it", runListTests(-1), {}, dirFrame, {"58:8c:ok"});
        row("directory and status due: the directory whole, then the status", runListTests(-1), QByteArray("\x82\x8c"),
            cat({dirFrame, status}), {"244:82:ok", "250:8c:ok"});
        row("a battery reply inside the thermocouple reply", loggerCheckTests(), QByteArray("\x90"), tcFrame,
            {"20:90:ok"});
        row("a due reply with a bad checksum ends its wait", loggerCheckTests(), QByteArray("\x86\x90"),
            cat({hex("68 86 01 25 15 16"), tcFrame}), {"5:86:bad", "26:90:ok"});
        row("a reply not due is passed over", samplingPlanTests(), QByteArray("\x88"), cat({plan, clock}),
            {"21:88:ok"});
        // Once the awaited clock has arrived the wait list is empty, so the plan is recognised
        // again.
        row("once nothing is due, every test runs again", samplingPlanTests(), QByteArray("\x88"), cat({clock, plan}),
            {"10:88:ok", "21:87:ok"});
    }
    void awaitedReplies()
    {
        QFETCH(std::vector<ReplyTest>, order);
        QFETCH(QByteArray, due);
        QFETCH(QByteArray, stream);
        ReplyRecogniser r(order);
        for (char c : due)
            r.await(std::uint8_t(c));
        QTEST(events(r, Bytes(stream.begin(), stream.end())), "expected");
        // Every awaited reply in each row has arrived.
        QCOMPARE(r.awaitedCount(), std::size_t(0));
    }

    void bufferRestartsAndStaysBounded()
    {
        // The bound is 64 bytes, and a live frame is 37 bytes (32 data + 5).
        ReplyRecogniser r(calibrationTests(), 64);
        const Bytes live = frameOf(0x2A, 32, 0x11);
        QCOMPARE(events(r, live).size(), 1);
        QCOMPARE(r.count(), std::size_t(0)); // restarts after a recognised frame

        // Hours of frames with bad checksums and noise: the buffer never grows
        // past its bound, and a good frame after them is still recognised.
        Bytes bad = live;
        // Index 35 is the checksum, so each copy is a frame with a bad checksum.
        bad[35] ^= 0xFF;
        for (int i = 0; i < 2000; ++i) {
            for (std::uint8_t b : bad)
                r.push(b);
            QVERIFY(r.count() <= 64);
        }
        QCOMPARE(events(r, live).size(), 1);

        // A bound below the longest frame is raised to fit it.
        ReplyRecogniser tiny(runListTests(224), 8);
        const Bytes dir = frameOf(0x82, 240);
        // 1000 bytes of 0x68 come before the 245-byte directory; the bound of 8 is raised to fit
        // the frame, which ends at 1000 + 244 = 1244.
        QCOMPARE(events(tiny, cat({Bytes(1000, 0x68), dir})), QStringList({"1244:82:ok"}));
    }
};

QTEST_GUILESS_MAIN(TestLoggerFrame)
#include "tst_loggerframe.moc"

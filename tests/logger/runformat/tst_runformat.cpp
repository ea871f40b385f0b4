// The stored run's forms read back as they were written: the channel of an
// input over TCLocation, the run sample text value by value, its stored
// bytes, and the values the format cannot hold.
#include "logger/runformat/RunFormat.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

using namespace runformat;

namespace {

// Raw logger bytes: samples x inputs little-endian u16, row by row.
QByteArray raw(const QList<int> &values)
{
    QByteArray bytes;
    for (int v : values) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    }
    return bytes;
}

// Every group of a sample text read and written again.
QByteArray rewritten(const QByteArray &text)
{
    // The buffer is filled with '?' so that a trailing part group, which the loop never writes,
    // still shows up in the comparison.
    QByteArray out(text.size(), '?');
    // Only whole groups of kGroupChars characters are read, and the first group that cannot be
    // written as whole tenths turns the whole result into "refused".
    for (qsizetype at = 0; at + kGroupChars <= text.size(); at += kGroupChars) {
        const auto tenths = groupTenths(groupValue(text.constData() + at));
        if (!tenths)
            return "refused";
        writeGroup(out.data() + at, *tenths);
    }
    return out;
}

} // namespace

class TestRunFormat : public QObject {
    Q_OBJECT
private slots:
    void inputMark_data();
    void inputMark();
    void inputOfChannel_data();
    void inputOfChannel();
    void tcLocationRoundTrip();
    void sampleTextRoundTrip_data();
    void sampleTextRoundTrip();
    void group_data();
    void group();
    void groupReadsAsTheRunTime();
    void valueOutsideTheFormat_data();
    void valueOutsideTheFormat();
    void storedBytes();
};

// Each kind of stored mask text, hostile ones included: only a "1" or a "0"
// at the input's own place says anything.
void TestRunFormat::inputMark_data()
{
    QTest::addColumn<QString>("tcLocation");
    QTest::addColumn<int>("input");
    QTest::addColumn<InputMark>("mark");
    const QString imported = QStringLiteral("a1010000000000000a");
    // The mark is the character at index input + 1, just after the leading filler: index 1 here is
    // '1' and index 2 is '0'.
    QTest::newRow("input 1") << imported << 0 << InputMark::Recorded;
    QTest::newRow("input 2") << imported << 1 << InputMark::NotRecorded;
    QTest::newRow("input 16") << "a0000000000000001a" << 15 << InputMark::Recorded;
    // The end characters are never checked: input 16 reads index 17, which is the filler 'a' in
    // this text and a '1' in the next.
    QTest::newRow("trailing filler") << "a1111111111111111a" << 16 << InputMark::Unmarked;
    QTest::newRow("read past the filler") << "a11111111111111111" << 16 << InputMark::Recorded;
    // With no leading filler the places shift, and input 0 reads index 1, which here is '0'.
    QTest::newRow("leading filler") << "1000000000000000a" << 0 << InputMark::NotRecorded;
    QTest::newRow("negative input") << "11111111111111111" << -1 << InputMark::Unmarked;
    QTest::newRow("short text") << "a1" << 0 << InputMark::Recorded;
    QTest::newRow("short text ends") << "a1" << 1 << InputMark::Unmarked;
    QTest::newRow("other character") << "a1x10000000000000a" << 1 << InputMark::Unmarked;
    QTest::newRow("NULL") << QString() << 0 << InputMark::Unmarked;
    QTest::newRow("empty") << "" << 0 << InputMark::Unmarked;
    QTest::newRow("one character") << "1" << 0 << InputMark::Unmarked;
    QTest::newRow("not a number") << "abc" << 0 << InputMark::Unmarked;
    // Text that parses as a number is still read character by character, and index 2 of 1.0e+300
    // is '0'.
    QTest::newRow("number text") << "1.0e+300" << 1 << InputMark::NotRecorded;
    QTest::newRow("infinite") << "-Inf" << 0 << InputMark::Unmarked;
    const QString huge(100000, QLatin1Char('1'));
    // Input 99998 reads index 99999, the last of the 100000 characters; one input more falls off
    // the end.
    QTest::newRow("huge") << huge << 99998 << InputMark::Recorded;
    QTest::newRow("huge ends") << huge << 99999 << InputMark::Unmarked;
    // For INT_MAX, input + 1 overflows an int; both extremes come back Unmarked.
    QTest::newRow("largest input") << huge << std::numeric_limits<int>::max() << InputMark::Unmarked;
    QTest::newRow("smallest input") << huge << std::numeric_limits<int>::min() << InputMark::Unmarked;
}

void TestRunFormat::inputMark()
{
    QFETCH(QString, tcLocation);
    QFETCH(int, input);
    QFETCH(InputMark, mark);
    QCOMPARE(runformat::inputMark(tcLocation, input), mark);
}

void TestRunFormat::inputOfChannel_data()
{
    QTest::addColumn<QString>("tcLocation");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("input");
    // k counts recorded inputs from zero and the answer is the zero-based input: the second '1' in
    // a1010000000000000a stands at input 2.
    QTest::newRow("first") << "a1010000000000000a" << 0 << 0;
    QTest::newRow("second") << "a1010000000000000a" << 1 << 2;
    QTest::newRow("none left") << "a1010000000000000a" << 2 << kNoInput;
    QTest::newRow("input 16") << "a0000000000000001a" << 0 << 15;
    // A '1' at index 0 is filler, not an input, so no input is found.
    QTest::newRow("filler not counted") << "10000000000000000a" << 0 << kNoInput;
    QTest::newRow("empty mask") << "" << 0 << kNoInput;
    QTest::newRow("short mask") << "a01" << 0 << 1;
    QTest::newRow("short mask ends") << "a01" << 1 << kNoInput;
    QTest::newRow("negative k") << "a1111111111111111a" << -1 << kNoInput;
    QTest::newRow("all sixteen") << "a1111111111111111a" << 15 << 15;
    // inputMark reads index 17 of this text as Recorded, but the channel lookup scans only the
    // sixteen input places.
    QTest::newRow("no seventeenth") << "a11111111111111111" << 16 << kNoInput;
}

void TestRunFormat::inputOfChannel()
{
    QFETCH(QString, tcLocation);
    QFETCH(int, k);
    QFETCH(int, input);
    QCOMPARE(runformat::inputOfChannel(tcLocation, k), input);
}

// Mask -> TCLocation -> the inputs of its channels -> the same text.
void TestRunFormat::tcLocationRoundTrip()
{
    // The masks cover no inputs, the lowest bit, two bits, the highest bit, a mixed set and all
    // sixteen.
    for (int m : {0x0000, 0x0001, 0x0005, 0x8000, 0x1234, 0xFFFF}) {
        const auto mask = std::uint16_t(m);
        const QString text = tcLocationText(mask);
        // The text has sixteen input places between two end characters, as in a1010000000000000a.
        QCOMPARE(text.size(), 18);
        std::vector<int> inputs;
        std::uint16_t back = 0;
        // Steps k upward until kNoInput, turning each zero-based input into the one-based number
        // that recorded uses below.
        for (int k = 0, input; (input = runformat::inputOfChannel(text, k)) != kNoInput; ++k) {
            inputs.push_back(input + 1);
            // Rebuilding the mask from the inputs found must give back the same text.
            back |= std::uint16_t(1u << input);
        }
        std::vector<int> recorded;
        for (int i = 0; i < 16; ++i)
            if (mask & (1u << i))
                recorded.push_back(i + 1);
        QCOMPARE(inputs, recorded);
        QCOMPARE(int(inputs.size()), recordedInputs(mask));
        QCOMPARE(tcLocationText(back), text);
    }
}

// What the import writes is read and written again byte for byte.
void TestRunFormat::sampleTextRoundTrip_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("text");
    // Each value is written as a five-digit group, and 15000 is still kept as it is.
    QTest::newRow("zero and the largest valid")
        << 2 << QList<int>{0, 15000, 7, 14999} << QByteArray("00000150000000714999");
    // 15001 is treated as a glitch and replaced by the previous value of the same input, 250.
    QTest::newRow("glitch takes the previous") << 1 << QList<int>{250, 15001, 260} << QByteArray("002500025000260");
    // Input 0 reads 65535, 65535, 300: the first sample takes the later 300, and the second then
    // takes its previous value, also 300.
    QTest::newRow("first-sample glitch takes a later value")
        << 2 << QList<int>{65535, 1, 65535, 2, 300, 3} << QByteArray("003000000100300000020030000003");
    // With no valid value anywhere, the first sample keeps 65535 and 40000 takes that previous
    // value.
    QTest::newRow("glitch of an input with no valid value stays")
        << 1 << QList<int>{65535, 40000} << QByteArray("6553565535");
    // Four values of three inputs hold one whole sample, so the fourth value is dropped.
    QTest::newRow("short buffer keeps whole samples") << 3 << QList<int>{1, 2, 3, 4} << QByteArray("000010000200003");
    QTest::newRow("sixteen inputs") << 16 << QList<int>(16, 1234) << QByteArray("01234").repeated(16);
    // Zero inputs and seventeen inputs both give no text.
    QTest::newRow("no inputs") << 0 << QList<int>{1, 2} << QByteArray();
    QTest::newRow("seventeen inputs") << 17 << QList<int>(17, 1) << QByteArray();
}

void TestRunFormat::sampleTextRoundTrip()
{
    QFETCH(int, inputs);
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, text);
    const QByteArray written = sampleText(raw(values), inputs);
    QCOMPARE(written, text);
    QCOMPARE(rewritten(written), text);
    // Storing the text with storedRunData and reading it back with sampleTextIn must also return
    // it unchanged.
    QCOMPARE(sampleTextIn(storedRunData(written)).toByteArray(), text);
}

// A stored group, the value read from it and the group it is written back
// as; groups outside the format read as the run time's atof gives them.
void TestRunFormat::group_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("written"); // "refused": cannot be written
    // A group reads as its leading number divided by ten: 00007 is 0.7 and -9999 is -999.9.
    QTest::newRow("0.0") << QByteArray("00000") << 0.f << QByteArray("00000");
    QTest::newRow("0.7") << QByteArray("00007") << 0.7f << QByteArray("00007");
    QTest::newRow("largest") << QByteArray("99999") << 9999.9f << QByteArray("99999");
    QTest::newRow("-0.4") << QByteArray("-0004") << -0.4f << QByteArray("-0004");
    QTest::newRow("smallest") << QByteArray("-9999") << -999.9f << QByteArray("-9999");
    // Negative zero reads as zero and is written back without its sign.
    QTest::newRow("-0.0") << QByteArray("-0000") << 0.f << QByteArray("00000");
    // Reading stops at the first byte that cannot continue the number, so 12ab- reads as 12,
    // giving 1.2, written back as 00012.
    QTest::newRow("leading number") << QByteArray("12ab-") << 1.2f << QByteArray("00012");
    QTest::newRow("no number") << QByteArray("abcde") << 0.f << QByteArray("00000");
    // Bytes just outside the digits, in each place, end the number there.
    QTest::newRow("'/' first") << QByteArray("/2345") << 0.f << QByteArray("00000");
    QTest::newRow("':' second") << QByteArray("1:345") << 0.1f << QByteArray("00001");
    QTest::newRow("byte 0xba third") << QByteArray("12\xba"
                                                   "45")
                                     << 1.2f << QByteArray("00012");
    QTest::newRow("byte 0x80 fourth") << QByteArray("123\x80"
                                                    "5")
                                      << 12.3f << QByteArray("00123");
    QTest::newRow("':' fifth") << QByteArray("1234:") << 123.4f << QByteArray("01234");
    QTest::newRow("byte 0xff fifth") << QByteArray("9999\xff") << 999.9f << QByteArray("09999");
    // atof reads +7.5, giving 0.75, which is not a whole number of tenths and so cannot be
    // written.
    QTest::newRow("not whole tenths") << QByteArray("+7.5a") << 0.75f << QByteArray("refused");
    // 1e+10 divided by ten is 1e9, far beyond five characters.
    QTest::newRow("1e+10") << QByteArray("1e+10") << 1e9f << QByteArray("refused");
    // 9e999 overflows a float to infinity.
    QTest::newRow("9e999") << QByteArray("9e999") << std::numeric_limits<float>::infinity() << QByteArray("refused");
}

void TestRunFormat::group()
{
    QFETCH(QByteArray, group);
    QFETCH(float, value);
    QFETCH(QByteArray, written);
    QCOMPARE(groupValue(group.constData()), value);
    QCOMPARE(rewritten(group), written);
    if (written != "refused")
        QCOMPARE(rewritten(written), written);
}

// The quick read of a group gives the run time's atof for every group of
// five digits, and for each byte in each place of a few groups.
void TestRunFormat::groupReadsAsTheRunTime()
{
    // The byte past the group stays zero, since the memcpy below copies only kGroupChars bytes, so
    // g is always a terminated string.
    char g[kGroupChars + 1] = {};
    for (int v = 0; v < 100000; ++v) {
        // %05d pads each v to five digits, so every group from 00000 to 99999 is tried.
        std::snprintf(g, sizeof g, "%05d", v);
        // Comparing bit patterns means that even values equal as floats, such as 0 and -0, must
        // match exactly.
        QCOMPARE(std::bit_cast<quint32>(groupValue(g)), std::bit_cast<quint32>(groupValueOfText(g)));
    }
    for (const char *base : {"00000", "99999", "12345", "-0004"})
        for (int at = 0; at < kGroupChars; ++at)
            for (int b = 0; b < 256; ++b) {
                std::memcpy(g, base, kGroupChars);
                // b = 0 puts a terminator inside the group, so a text cut short is checked as
                // well.
                g[at] = char(b);
                QCOMPARE(std::bit_cast<quint32>(groupValue(g)), std::bit_cast<quint32>(groupValueOfText(g)));
            }
}

void TestRunFormat::valueOutsideTheFormat_data()
{
    QTest::addColumn<float>("degrees");
    QTest::addColumn<int>("tenths"); // -100000: refused
    QTest::newRow("1500.0") << 1500.f << 15000;
    // 0.1f is not exactly 0.1, yet it still maps to one tenth.
    QTest::newRow("nearest float of 0.1") << 0.1f << 1;
    QTest::newRow("-999.9") << -999.9f << -9999;
    // -10000 tenths would need a sign and five digits.
    QTest::newRow("-1000.0 needs six characters") << -1000.f << -100000;
    QTest::newRow("10000.0 needs six digits") << 10000.f << -100000;
    QTest::newRow("1e9") << 1e9f << -100000;
    // 0.05 lies halfway between two tenths and is refused.
    QTest::newRow("half a tenth") << 0.05f << -100000;
    QTest::newRow("inf") << std::numeric_limits<float>::infinity() << -100000;
    QTest::newRow("-inf") << -std::numeric_limits<float>::infinity() << -100000;
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << -100000;
}

void TestRunFormat::valueOutsideTheFormat()
{
    QFETCH(float, degrees);
    QFETCH(int, tenths);
    // value_or turns a refusal into -100000, the value the table uses to mark it.
    QCOMPARE(groupTenths(degrees).value_or(-100000), tenths);
}

void TestRunFormat::storedBytes()
{
    // storedRunData appends one NUL, and with no text the stored bytes are that NUL alone.
    QCOMPARE(storedRunData("0012300456"), QByteArray("0012300456\0", 11));
    QCOMPARE(storedRunData({}), QByteArray(1, '\0'));
    // sampleTextIn stops at the first NUL, and when there is none it takes all the bytes.
    QCOMPARE(sampleTextIn(QByteArray("00123\0"
                                     "00456\0",
                                     12))
                 .toByteArray(),
             QByteArray("00123"));
    QCOMPARE(sampleTextIn("00123").toByteArray(), QByteArray("00123"));
    // 2003 divided by 2 inputs times 5 characters rounds down to 200; zero or negative inputs give
    // 0.
    QCOMPARE(wholeSamples(2003, 2), 200);
    QCOMPARE(wholeSamples(2003, 0), 0);
    QCOMPARE(wholeSamples(2003, -2), 0);
    // storedChannels takes the leading number, skipping a leading space and stopping at the x; an
    // empty text gives 0.
    QCOMPARE(storedChannels(u"16"), 16);
    QCOMPARE(storedChannels(u" 3x"), 3);
    QCOMPARE(storedChannels(u""), 0);
}

QTEST_GUILESS_MAIN(TestRunFormat)
#include "tst_runformat.moc"

/*
 * Checks the conv conversions between numbers and text with Qt Test's data-driven pattern. Each
 * _data slot builds a table of named rows, and the paired slot fetches one row at a time and
 * compares the conversion with the expected text or number. The last slot switches both the C
 * numeric locale and QLocale's default to German. It then repeats formatting, parsing and
 * realToText, so a decimal comma in either place must not change the point-based results.
 */
#include <QtTest>

#include <clocale>

#include "shell/core/TextConv.h"

// Values as text and the run time's ASCII conversions (decimal only, never
// following the locale).
class TestTextConv : public QObject {
    Q_OBJECT
private slots:
    void realToText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 120.0 << "120";
        QTest::newRow("fraction") << 85.5 << "85.5";
        QTest::newRow("small") << 1e-5 << "0.00001";
        // One third shows the cut to 15 significant digits: fifteen 3s after the point, with
        // nothing from the double's later digits.
        QTest::newRow("third") << 1.0 / 3 << "0.333333333333333";
        // 0.1 + 0.2 is not exactly 0.3 as a double, but it rounds to 0.3 at 15 significant digits.
        QTest::newRow("sum error hidden") << 0.1 + 0.2 << "0.3";
        QTest::newRow("negative") << -3.0 << "-3";
        QTest::newRow("negative fraction") << -0.5 << "-0.5";
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero loses its sign and reads the same as zero.
        QTest::newRow("negative zero") << -0.0 << "0";
        // 1e20 has 21 digits, more than the 15 kept, yet it is written out in full with zeros and
        // never switches to an exponent.
        QTest::newRow("large, no exponent") << 1e20 << "100000000000000000000";
        // 1234567.891234567 has 16 significant digits; keeping 15 leaves 123456789123456 followed
        // by 7, which rounds up to 1234567.89123457.
        QTest::newRow("rounded to 15 digits") << 1234567.891234567 << "1234567.89123457";
        QTest::newRow("thousands, no separator") << 25000.25 << "25000.25";
    }
    void realToText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(conv::realToText(value), text);
    }

    void variantToText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QVariant(qint64(17)) << "17";
        QTest::newRow("yes") << QVariant(qint64(-1)) << "-1";
        // A bool goes to the yes/no integers: true gives -1, like the row above, and false gives
        // 0.
        QTest::newRow("bool true") << QVariant(true) << "-1";
        QTest::newRow("bool false") << QVariant(false) << "0";
        QTest::newRow("real") << QVariant(120.0) << "120";
        // singleToDouble turns 0.3f into a double that prints as 0.3, while the plain widening in
        // the next row keeps the float's binary error at 15 digits.
        QTest::newRow("single written as double") << QVariant(conv::singleToDouble(0.3f)) << "0.3";
        QTest::newRow("single without rounding") << QVariant(double(0.3f)) << "0.300000011920929";
        QTest::newRow("text unchanged") << QVariant(QString(" Product ")) << " Product ";
        // The 15-byte array has a zero byte after ten digits; only the bytes before it become
        // text, and "rest" is dropped.
        QTest::newRow("bytes up to zero") << QVariant(QByteArray("0025000250\0rest", 15)) << "0025000250";
        // A null variant gives empty text.
        QTest::newRow("null") << QVariant() << "";
    }
    void variantToText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(conv::variantToText(value), text);
    }

    void asciiToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "17" << 17;
        // Leading blanks and one sign are skipped, then digits are read until the first non-digit;
        // the tail does not make the read fail.
        QTest::newRow("blanks and tail") << "  -42abc" << -42;
        QTest::newRow("plus") << "+5" << 5;
        QTest::newRow("real truncated") << "3.9" << 3;
        QTest::newRow("word") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        // Only decimal is read, so "0x1A" stops after the 0 and gives 0.
        QTest::newRow("hex is not read") << "0x1A" << 0;
        QTest::newRow("tab and newline") << "\t\n 8" << 8;
        QTest::newRow("sign alone") << "-" << 0;
        // The sign must be followed directly by a digit; with a blank in between, nothing is read.
        QTest::newRow("blank after sign") << "- 3" << 0;
        QTest::newRow("full-width digit") << QString::fromUtf8("\xef\xbc\x91") << 0;
        // Values past the int range clamp to its bounds instead of wrapping.
        QTest::newRow("overflow clamps") << "99999999999" << 2147483647;
        QTest::newRow("underflow clamps") << "-99999999999" << -2147483647 - 1;
    }
    void asciiToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(conv::asciiToInt(text), value);
        // asciiToLong must equal the int value for every row, so it too clamps at the 32-bit
        // bounds.
        QCOMPARE(conv::asciiToLong(text), value);
    }

    void asciiToDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "85.5" << 85.5;
        // The blanks are skipped, the mantissa is -3.5 and the exponent 1, giving -35; the x ends
        // the read.
        QTest::newRow("exponent and tail") << "  -3.5e1x" << -35.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        // An 'e' with no digits after it, here or after a sign in the next row, is not part of the
        // number, and the value ends before it.
        QTest::newRow("exponent without digits") << "1e" << 1.0;
        QTest::newRow("exponent sign without digits") << "2e+" << 2.0;
        // The comma ends the number, so "1,5" reads as 1.
        QTest::newRow("comma is not a point") << "1,5" << 1.0;
        QTest::newRow("hex is not read") << "0x10" << 0.0;
        // Unlike strtod, the words inf and nan are not taken; they read as 0.
        QTest::newRow("inf is not read") << "inf" << 0.0;
        QTest::newRow("nan is not read") << "nan" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("plus") << "+2.25" << 2.25;
        QTest::newRow("sample digits") << "00250" << 250.0;
        QTest::newRow("negative sample") << "-0015" << -15.0;
        QTest::newRow("trailing point") << "7." << 7.0;
    }
    void asciiToDouble()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(conv::asciiToDouble(text), value);
        // The byte-view overload must give the same value when fed the UTF-8 of the same text.
        QCOMPARE(conv::asciiToDouble(QByteArrayView(text.toUtf8())), value);
    }

    void numbersIgnoreTheLocale()
    {
        // Qt takes the process locale from the environment; a decimal comma
        // there, or as QLocale's default, must not reach any of these.
        const QByteArray previous = std::setlocale(LC_NUMERIC, nullptr);
        // setlocale returns null for a locale that is not installed, so comma records whether
        // either German name took; the checks run either way.
        const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(conv::format("%3.1f", 85.5), QString("85.5"));
        // 2.346 at two places rounds up to 2.35 and keeps the point.
        QCOMPARE(conv::format("%1.2f", 2.346), QString("2.35"));
        QCOMPARE(conv::format("%05d", 250), QString("00250"));
        // The zero padding counts the sign in the width of 5, giving -0015.
        QCOMPARE(conv::format("%05d", -15), QString("-0015"));
        QCOMPARE(conv::format("%d", 1234567), QString("1234567"));
        QCOMPARE(conv::format("%s-%d", "a", 1), QString("a-1"));
        QCOMPARE(conv::asciiToDouble(QStringLiteral("85.5")), 85.5);
        QCOMPARE(conv::realToText(1234.5), QString("1234.5"));
        // Both locales are put back, so nothing after this slot in the process runs under a
        // decimal comma.
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_NUMERIC, previous.constData());
        if (!comma)
            qInfo("no decimal-comma C locale installed; checked with QLocale's default only");
    }
};

QTEST_GUILESS_MAIN(TestTextConv)
#include "tst_textconv.moc"

/*
 * Turns stored values and texts into each other without the C library's locale-dependent
 * functions. The atoi/atof-like readers share one scanner template, instantiated for QStringView
 * and QByteArrayView, that maps each character to ASCII and stops at the first one its rule
 * rejects. realToText writes reals as plain decimals of at most 15 significant digits;
 * variantToText and variantToUtf8 choose a text by the value's stored type and send floats through
 * singleToDouble first. The fits tests reject infinity and NaN words before reading the number.
 */
#include "shell/core/TextConv.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <string>

namespace conv {

namespace {

// Character access shared by the QString and byte-text overloads; anything
// outside ASCII is a character that no rule accepts.
char toAscii(QChar c)
{
    // '\x7f' is neither blank, digit, sign, point nor 'e', so any non-ASCII character, a
    // full-width digit included, ends a scan.
    return c.unicode() < 128 ? char(c.unicode()) : '\x7f';
}
char toAscii(char c)
{
    return static_cast<unsigned char>(c) < 128 ? c : '\x7f';
}

template <typename View> char charAt(View text, qsizetype i)
{
    return toAscii(text[i]);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads in 64 bits so that a value just past the 32-bit range can still be clamped: "
// -2147483649" reads 2147483649, is negated and returns the minimum.
template <typename View> qint32 leadingInteger(View text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(charAt(text, i)))
        ++i;
    bool negative = false;
    if (i < n && (charAt(text, i) == '+' || charAt(text, i) == '-')) {
        negative = charAt(text, i) == '-';
        ++i;
    }
    qint64 value = 0;
    const qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; i < n && isDigit(charAt(text, i)); ++i) {
        // Once past 2^31 the value is clamped anyway, so further digits are skipped; this keeps a
        // long run of digits from overflowing 64 bits.
        if (value <= limit)
            value = value * 10 + (charAt(text, i) - '0');
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (value < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

// The accepted prefix is copied into a plain ASCII string, with '+' dropped, because from_chars
// takes neither a leading '+' nor the QChar text.
template <typename View> double leadingReal(View text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(charAt(text, i)))
        ++i;
    std::string number;
    if (i < n && (charAt(text, i) == '+' || charAt(text, i) == '-')) {
        if (charAt(text, i) == '-')
            number += '-';
        ++i;
    }
    bool digits = false;
    for (; i < n && isDigit(charAt(text, i)); ++i) {
        number += charAt(text, i);
        digits = true;
    }
    if (i < n && charAt(text, i) == '.') {
        number += '.';
        for (++i; i < n && isDigit(charAt(text, i)); ++i) {
            number += charAt(text, i);
            digits = true;
        }
    }
    // A sign or a point alone, as in "-." or ".e5", is no number and reads 0.
    if (!digits)
        return 0.0;
    if (i < n && (charAt(text, i) == 'e' || charAt(text, i) == 'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (charAt(text, j) == '+' || charAt(text, j) == '-')) {
            exponent += charAt(text, j);
            ++j;
        }
        // An 'e' with no digit after it is left out, so "2e" and "2e+" read as 2.
        if (j < n && isDigit(charAt(text, j))) {
            for (; j < n && isDigit(charAt(text, j)); ++j)
                exponent += charAt(text, j);
            number += exponent;
        }
    }
    double value = 0.0;
    const char *first = number.data();
    const char *last = first + number.size();
    // from_chars takes no leading '+' and no lone '.'; both were handled above.
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Like atof: overflow gives +-HUGE_VAL, underflow 0.
        const bool negative = number[0] == '-';
        const auto e = number.find('e');
        // An out-of-range exponent that is not negative means overflow ("1e400" gives HUGE_VAL)
        // and a negative one underflow ("1e-400" gives 0), keeping the sign.
        const bool hugeExponent = e != std::string::npos && number[e + 1] != '-';
        if (hugeExponent || e == std::string::npos)
            return negative ? -HUGE_VAL : HUGE_VAL;
        return negative ? -0.0 : 0.0;
    }
    return value;
}

} // namespace

int asciiToInt(QStringView text)
{
    return leadingInteger(text);
}
qint32 asciiToLong(QStringView text)
{
    return leadingInteger(text);
}
double asciiToDouble(QStringView text)
{
    return leadingReal(text);
}
double asciiToDouble(QByteArrayView text)
{
    return leadingReal(text);
}

namespace {

// A real that is no finite number as text, signed or not.
bool namesNoFiniteNumber(QStringView text)
{
    // Only the whole trimmed word counts: "-Inf" matches, "infx" does not.
    QStringView t = text.trimmed();
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        t = t.mid(1);
    for (const char16_t *word : {u"inf", u"infinity", u"nan"})
        if (t.compare(QStringView(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool fitsSingle(QStringView text)
{
    // Needed because leadingReal reads "inf" as 0, which would otherwise fit.
    if (namesNoFiniteNumber(text))
        return false;
    return std::fabs(leadingReal(text)) <= double(std::numeric_limits<float>::max());
}

// Reads the text as a real, not through leadingInteger: "3e9" is 3e9 here and fails, although
// asciiToLong would read 3.
bool fitsLong(QStringView text)
{
    if (namesNoFiniteNumber(text))
        return false;
    const double v = leadingReal(text);
    return v >= double(std::numeric_limits<qint32>::min()) && v <= double(std::numeric_limits<qint32>::max());
}

QString realToText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (value == 0.0)
        return QStringLiteral("0");
    // Round to 15 significant digits: d.dddddddddddddde+XX.
    char buf[64];
    // Precision 14 in scientific form gives 15 significant digits. For 120.0:
    // "1.20000000000000e+02" gives digits "12" after trimming and exponent 2, so pointPos 3 pads
    // one zero: "120".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const bool negative = sci[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::size_t epos = sci.find('e');
    std::string digits;
    for (std::size_t k = start; k < epos; ++k)
        if (sci[k] != '.')
            digits += sci[k];
    const int exponent = std::stoi(sci.substr(epos + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // The value is 0.digits * 10^(exponent + 1).
    const int pointPos = exponent + 1; // digits before the point
    std::string out;
    if (negative)
        out += '-';
    // For 1e-5: exponent -5 gives pointPos -4, so four zeros go after "0." and then "1":
    // "0.00001".
    if (pointPos <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-pointPos), '0');
        out += digits;
    } else if (static_cast<std::size_t>(pointPos) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(pointPos) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(pointPos));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(pointPos));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

double singleToDouble(float value)
{
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char buf[64];
    // The shortest text that reads back as the float, such as "0.3" for 0.3f, parsed as a double
    // gives 0.3 rather than the float's exact value 0.30000001192092896.
    const auto res = std::to_chars(buf, buf + sizeof buf, value); // shortest round trip
    double out = 0.0;
    std::from_chars(buf, res.ptr, out);
    return out;
}

namespace {

// A byte value up to its first zero: the text a C string of it would be.
QByteArray untilZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

} // namespace

QString variantToText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True is written as -1, false as 0.
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        // Unsigned types go through toULongLong so that values above the signed 64-bit range do
        // not turn negative.
        return QString::number(value.toULongLong());
    case QMetaType::Double:
        return realToText(value.toDouble());
    case QMetaType::Float:
        // Without singleToDouble, 0.3f would print as "0.300000011920929".
        return realToText(singleToDouble(value.toFloat()));
    case QMetaType::QByteArray:
        return QString::fromLatin1(untilZero(value.toByteArray()));
    case QMetaType::QString:
        return value.toString();
    default:
        return value.toString();
    }
}

QByteArray variantToUtf8(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return untilZero(value.toByteArray());
    return variantToText(value).toUtf8();
}

QString format(const char *fmt, ...)
{
    // QString::vasprintf formats numbers in the C locale, whatever the
    // process locale or QLocale's default.
    va_list ap;
    va_start(ap, fmt);
    const QString out = QString::vasprintf(fmt, ap);
    va_end(ap);
    return out;
}

} // namespace conv

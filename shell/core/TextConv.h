#pragma once
// Conversions between stored values and the texts the pages work with.
// All of them are locale-independent and decimal only: the program never
// reads or writes numbers through the C library's locale-dependent
// functions (atof also takes "0x10" and "inf"; printf's %f follows
// LC_NUMERIC, which Qt sets from the environment).

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace conv {

// The run time's atoi/atol: leading white space skipped, an optional sign,
// the leading decimal digits taken; 0 when there are none. Values beyond
// the 32-bit range are clamped to it.
int asciiToInt(QStringView text);
qint32 asciiToLong(QStringView text);

// The run time's atof, decimal syntax only: leading white space skipped,
// sign, digits with an optional point, an optional exponent that is taken
// only when digits follow it; 0 when there is no number. No hexadecimal,
// no "inf" or "nan", and '.' is the decimal point whatever the locale.
double asciiToDouble(QStringView text);
double asciiToDouble(QByteArrayView text);

// Whether the text of a stored number holds a value its field can hold: not
// a real that is infinite or not a number (as such a real reads as text:
// "inf", "-Infinity", "nan"), and within the range of a 32-bit float
// (fitsSingle) or of a 32-bit integer (fitsLong). Any other text fits,
// one that is no number included (the run time's number of it is 0).
bool fitsSingle(QStringView text);
bool fitsLong(QStringView text);

// A real number as plain decimal text: at most 15 significant digits,
// no exponent, no thousands separator, no trailing zeros or point
// (120.0 -> "120", 1e-5 -> "0.00001", 1.0/3 -> "0.333333333333333").
QString realToText(double value);

// The double whose shortest decimal form is that of the float, so that a
// single written into a double column reads back as written (0.3f -> 0.3).
double singleToDouble(float value);

// A stored value as text: integers in decimal, reals as realToText,
// booleans as "-1"/"0", text unchanged, bytes up to the first zero byte.
// A null value gives the empty text (callers that must tell NULL apart
// test it first).
QString variantToText(const QVariant &value);
// The same text in UTF-8, except that bytes stay as they are (up to the
// first zero byte). A null value gives no bytes.
QByteArray variantToUtf8(const QVariant &value);

// printf-style formatting that never follows the locale ("%05d", "%3.1f",
// "%1.2f", "%d", "%s" with UTF-8 arguments...). Use it for every number
// the program shows, stores or prints through a format.
QString format(const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

} // namespace conv

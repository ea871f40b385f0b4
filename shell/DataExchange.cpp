/*
 * Parses and range-checks the dialogs' numeric entry fields. The text is cut down to its number
 * part, converted with std::from_chars, then compared with inclusive bounds, and any failure goes
 * through fail(), which shows the message and refocuses the field. The line-edit forms first ask
 * changed(), which compares the edit's text with the text showStored() left in a dynamic property
 * on that same edit. So showStored() must run before a check for an untouched field to pass
 * without parsing.
 */
#include "shell/DataExchange.h"

#include "shell/core/MessageBox.h"

#include <QLineEdit>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ddx {

QString realParseMessage()
{
    return QStringLiteral("请键入一个数。");
}
QString intParseMessage()
{
    return QStringLiteral("请键入一个整数。");
}

QString realRangeMessage(double min, double max)
{
    return QStringLiteral("“请填入一个在%1和%2之间的数字。”").arg(formatG(min), formatG(max));
}

QString intRangeMessage(long min, long max)
{
    return QStringLiteral("“请填入一个在%1和%2之间的整数。”").arg(min).arg(max);
}

// std::to_chars in general format with precision 6 gives the %g form without a locale: 3000 gives
// "3000", 0.01 gives "0.01" and 1234567 gives "1.23457e+06"; 64 bytes are far more than such a
// form needs.
QString formatG(double value)
{
    // %g in the C locale, whatever locale the program runs in.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The number part of `text` without the blanks around it, or nothing when
// the text holds a character no number is written with (letters such as the
// "x" of hexadecimal or the words "inf" and "nan", any non-ASCII character).
std::optional<std::string> numberPart(const QString &text, bool real)
{
    // Each character is checked before trimming, so a blank inside the number, as in "1 2", passes
    // here; it is refused later, when from_chars stops at it and r.ptr is not end. Every character
    // kept is ASCII, so the narrowing to char loses nothing.
    std::string s;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool digit = u >= '0' && u <= '9';
        const bool sign = u == '+' || u == '-';
        const bool realChar = u == '.' || u == 'e' || u == 'E';
        if (!(digit || sign || (real && realChar) || u == ' ' || u == '\t'))
            return std::nullopt;
        s.push_back(char(u));
    }
    size_t b = 0;
    while (b < s.size() && isBlank(s[b]))
        ++b;
    size_t e = s.size();
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// A leading '+' is allowed, as with the C library's conversions (which
// from_chars does not take).
bool skipPlus(const std::string &s)
{
    // "+5" skips its sign; "++5", "+-5" and a lone "+" keep it, so from_chars meets the '+' and
    // fails.
    return s.size() >= 2 && s[0] == '+' && s[1] != '+' && s[1] != '-';
}

} // namespace

std::optional<double> parseReal(const QString &text)
{
    const auto s = numberPart(text, true);
    if (!s || s->empty())
        return std::nullopt;
    double v = 0;
    const char *begin = s->data() + (skipPlus(*s) ? 1 : 0);
    const char *end = s->data() + s->size();
    const auto r = std::from_chars(begin, end, v, std::chars_format::general);
    // A trailing character leaves r.ptr short of end, and an out-of-range result sets ec. Zero is
    // then refused unless the text starts with the digit: "-0", ".0" and "+0" fail, while "0",
    // "0.0" and "0e5" pass.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return std::nullopt;
    // A zero must be written starting with the digit 0.
    if (v == 0.0 && (*s)[0] != '0')
        return std::nullopt;
    return v;
}

std::optional<long> parseInt(const QString &text)
{
    const auto s = numberPart(text, false);
    if (!s || s->empty())
        return std::nullopt;
    int v = 0;
    const char *begin = s->data() + (skipPlus(*s) ? 1 : 0);
    const char *end = s->data() + s->size();
    // Base 10 only, with no exponent or point allowed by numberPart. The zero rule matches
    // parseReal: "-0" fails, "00" passes.
    const auto r = std::from_chars(begin, end, v, 10);
    if (r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    if (v == 0 && (*s)[0] != '0')
        return std::nullopt;
    return long(v);
}

namespace {

bool fail(QWidget *parent, const QString &message, QWidget *focus)
{
    // Returns false so that each check can end with return fail(...); selecting the text lets the
    // operator type straight over it.
    msg::show(parent, message, QString(), msg::Buttons::Ok, msg::Icon::Warning);
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(focus))
            edit->selectAll();
    }
    return false;
}

} // namespace

bool checkReal(QWidget *parent, const QString &text, double min, double max, double *out, QWidget *focus)
{
    // Parsing comes before the bounds, so a non-number gets the parse message rather than the
    // range one. The bounds are inclusive: with 1 and 3000, "3000" passes and "3000.5" fails.
    const auto v = parseReal(text);
    if (!v)
        return fail(parent, realParseMessage(), focus);
    if (*v < min || *v > max)
        return fail(parent, realRangeMessage(min, max), focus);
    if (out)
        *out = *v;
    return true;
}

bool checkInt(QWidget *parent, const QString &text, long min, long max, long *out, QWidget *focus)
{
    const auto v = parseInt(text);
    if (!v)
        return fail(parent, intParseMessage(), focus);
    if (*v < min || *v > max)
        return fail(parent, intRangeMessage(min, max), focus);
    if (out)
        *out = *v;
    return true;
}

bool checkFloat(QWidget *parent, const QString &text, float min, float max, float *out, QWidget *focus)
{
    const auto v = parseReal(text);
    if (!v)
        return fail(parent, realParseMessage(), focus);
    const float f = float(*v);
    // Both sides are compared as floats. "1e300" is a finite double, but it becomes an infinite
    // float and fails against any finite max.
    if (!(f >= min && f <= max))
        return fail(parent, realRangeMessage(double(min), double(max)), focus);
    if (out)
        *out = f;
    return true;
}

namespace {

// The property that holds the text an edit showed of its stored value.
constexpr char kStoredText[] = "ddxStoredText";

} // namespace

bool changed(const QLineEdit *edit)
{
    const QVariant stored = edit->property(kStoredText);
    // An exact text comparison: an operator who retypes the stored text leaves the field
    // unchanged, and it is not checked.
    return !stored.isValid() || stored.toString() != edit->text();
}

bool checkReal(QLineEdit *edit, double min, double max, double *out)
{
    if (!changed(edit))
        return true;
    // The edit's top-level window owns the message box.
    return checkReal(edit->window(), edit->text(), min, max, out, edit);
}

bool checkInt(QLineEdit *edit, long min, long max, long *out)
{
    if (!changed(edit))
        return true;
    return checkInt(edit->window(), edit->text(), min, max, out, edit);
}

bool checkFloat(QLineEdit *edit, float min, float max, float *out)
{
    if (!changed(edit))
        return true;
    return checkFloat(edit->window(), edit->text(), min, max, out, edit);
}

void showStored(QLineEdit *edit, const QString &text)
{
    // The limit is raised before setText so the text is not cut. The property is then set to that
    // same text, so changed() is false straight after.
    edit->setMaxLength(std::max(edit->maxLength(), int(text.size())));
    edit->setText(text);
    edit->setProperty(kStoredText, text);
}

} // namespace ddx

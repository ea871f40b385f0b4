#include "controls/LegacyText.h"

#include <QList>

namespace legacy {

QByteArray bytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            out.append(char(c));
        } else {
            // Lead and trail byte of a double-byte character; the values only
            // need to lie outside the ASCII range.
            out.append(char(0xA1));
            out.append(char(0xA1));
        }
    }
    return out;
}

int byteLength(const QString &text)
{
    return int(bytes(text).size());
}

} // namespace legacy

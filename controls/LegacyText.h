#pragma once
// Texts as the legacy double-byte code page counts them: an ASCII character
// is one byte, every other character (the degree sign, Chinese) two bytes,
// both at or above 0x80. Character positions and tip widths are measured in
// these bytes, not in QChars.

#include <QByteArray>
#include <QString>

namespace legacy {

QByteArray bytes(const QString &text);
int byteLength(const QString &text);

} // namespace legacy

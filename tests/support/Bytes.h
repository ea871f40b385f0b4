#pragma once
// Byte helpers the tests share.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace testsupport {

// Hex text to bytes, blanks ignored ("68 07 00 6F 16").
inline QByteArray hexBytes(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A byte vector as a QByteArray.
inline QByteArray toByteArray(const std::vector<std::uint8_t> &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

} // namespace testsupport

#pragma once
// Reads of OpenType font files and collections: the faces, their table
// records, their names and their Unicode character maps. Every read stays
// inside the data and answers nothing (0, empty) where it would not.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <utility>
#include <vector>

namespace report::otf {

constexpr quint32 tagOf(const char (&s)[5])
{
    return quint32(uchar(s[0])) << 24 | quint32(uchar(s[1])) << 16 | quint32(uchar(s[2])) << 8 | quint32(uchar(s[3]));
}

// Big-endian reads that answer 0 outside the data.
struct Bytes {
    const QByteArray &d;
    bool has(qint64 at, qint64 len) const { return at >= 0 && len >= 0 && at <= d.size() && len <= d.size() - at; }
    quint16 u16(qint64 at) const { return has(at, 2) ? qFromBigEndian<quint16>(d.constData() + at) : 0; }
    quint32 u32(qint64 at) const { return has(at, 4) ? qFromBigEndian<quint32>(d.constData() + at) : 0; }
};

// A table record: where the table lies in the file and its checksum.
struct Table {
    quint32 tag = 0;
    quint32 offset = 0;
    quint32 length = 0;
    quint32 sum = 0;
};

// The start of each face: one for a single font, several in a collection.
QList<quint32> faceStarts(const QByteArray &d);

// The table records of the face at `start`; empty when one lies outside the data.
QList<Table> tablesOf(const QByteArray &d, quint32 start);

// The record of table `tag`, or null.
const Table *findTable(const QList<Table> &tables, quint32 tag);

// Name `id` in English from the Windows records (UTF-16), else from the
// Macintosh Roman ones.
QString nameOf(const QByteArray &d, const Table &name, quint16 id);

// A character map: (code point, glyph) pairs in code point order, each
// code point once.
using CodeMap = std::vector<std::pair<uint, uint>>;

// The face's Unicode map (the full-range subtable when it has one) and
// where its variation-sequence subtable is (0 when none).
CodeMap readCmap(const QByteArray &d, const Table &cmap, qint64 *variations = nullptr);

} // namespace report::otf

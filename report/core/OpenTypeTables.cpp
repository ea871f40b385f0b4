/*
 * Reads the parts of an OpenType font or collection that rebuilding a face needs: where each face
 * starts, its table list, a name string and its Unicode character map. Every read goes through
 * Bytes. The face list, the table directory and format 12 groups are checked with has() first, and
 * a failed check gives an empty result. readCmap prefers a format 12 subtable to a format 4 one,
 * also notes a format 14 subtable, and returns pairs sorted by code point with each code point
 * once.
 */
#include "report/core/OpenTypeTables.h"

#include <algorithm>

namespace report::otf {

// A file that does not begin with the collection tag is one face at offset 0, provided it holds a
// 12-byte offset table. A collection lists n face offsets from byte 12, and the whole list must
// lie in the file.
QList<quint32> faceStarts(const QByteArray &d)
{
    const Bytes b{d};
    if (b.u32(0) != tagOf("ttcf"))
        return d.size() >= 12 ? QList<quint32>{0} : QList<quint32>{};
    const quint32 n = b.u32(8);
    if (!b.has(12, qint64(n) * 4))
        return {};
    QList<quint32> out;
    for (quint32 i = 0; i < n; ++i)
        out.append(b.u32(12 + 4 * qint64(i)));
    return out;
}

QList<Table> tablesOf(const QByteArray &d, quint32 start)
{
    const Bytes b{d};
    const quint16 n = b.u16(qint64(start) + 4);
    if (!b.has(start, 12 + 16 * qint64(n)))
        return {};
    QList<Table> out;
    for (int i = 0; i < n; ++i) {
        const qint64 rec = qint64(start) + 12 + 16 * i;
        // A directory record stores tag, checksum, offset and length, and the braces take them as
        // tag, offset, length and checksum.
        const Table t{b.u32(rec), b.u32(rec + 8), b.u32(rec + 12), b.u32(rec + 4)};
        // One table that runs past the file's end drops the whole table list.
        if (!b.has(t.offset, t.length))
            return {};
        out.append(t);
    }
    return out;
}

const Table *findTable(const QList<Table> &tables, quint32 tag)
{
    for (const Table &t : tables)
        if (t.tag == tag)
            return &t;
    return nullptr;
}

// Prefers a Windows Unicode string in US English (0x409), then the first other Windows Unicode
// one, then the first Mac Roman one read as Latin-1. It gives an empty string when no record has
// `id`.
QString nameOf(const QByteArray &d, const Table &name, quint16 id)
{
    const Bytes b{d};
    const qint64 base = name.offset;
    const quint16 count = b.u16(base + 2);
    const qint64 strings = base + b.u16(base + 4);
    QString mac;
    QString windows;
    for (int i = 0; i < count; ++i) {
        const qint64 rec = base + 6 + 12 * i;
        const quint16 platform = b.u16(rec), encoding = b.u16(rec + 2), language = b.u16(rec + 4);
        const quint16 nameId = b.u16(rec + 6), len = b.u16(rec + 8), off = b.u16(rec + 10);
        if (nameId != id || !b.has(strings + off, len))
            continue;
        const char *text = d.constData() + strings + off;
        if (platform == 3 && (encoding == 1 || encoding == 10)) {
            QString s;
            // The string is UTF-16BE code units; an odd last byte is dropped.
            for (int k = 0; k + 1 < len; k += 2)
                s.append(QChar(qFromBigEndian<quint16>(text + k)));
            if (language == 0x409)
                return s;
            if (windows.isEmpty())
                windows = s;
        } else if (platform == 1 && encoding == 0 && mac.isEmpty()) {
            mac = QString::fromLatin1(text, len);
        }
    }
    return windows.isEmpty() ? mac : windows;
}

namespace {

// More mappings than there are code points: subtables that overlap
// themselves, which no readable font has.
constexpr size_t kMaxMappings = 0x110000;

// Puts the pairs read in code point order; where a code point is mapped
// twice the later mapping counts.
void settle(CodeMap &map)
{
    // A map already sorted without repeats, as most subtables give, is left as it is.
    if (std::is_sorted(map.begin(), map.end(), [](const auto &a, const auto &b) { return a.first < b.first; })) {
        if (std::adjacent_find(map.begin(), map.end(), [](const auto &a, const auto &b) { return a.first == b.first; })
            == map.end())
            return;
    }
    // The sort is stable, so equal code points keep their read order, and keeping the last of each
    // run keeps the later mapping; for example, (65,3),(65,7) keeps (65,7).
    std::stable_sort(map.begin(), map.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    CodeMap out;
    out.reserve(map.size());
    for (size_t i = 0; i < map.size(); ++i)
        if (i + 1 == map.size() || map[i + 1].first != map[i].first)
            out.push_back(map[i]);
    map.swap(out);
}

CodeMap readFormat12(const Bytes &b, qint64 sub)
{
    CodeMap out;
    const quint32 groups = b.u32(sub + 12);
    if (!b.has(sub + 16, qint64(groups) * 12))
        return out;
    qint64 mappings = 0;
    // Counts the mappings before reserving, stopping once past kMaxMappings, so overlapping
    // full-range groups are refused without allocating. Ends are clamped to 0x10FFFF, and a group
    // whose first exceeds its last counts 0.
    for (quint32 i = 0; i < groups && mappings <= qint64(kMaxMappings); ++i) {
        const qint64 g = sub + 16 + 12 * qint64(i);
        mappings += std::max<qint64>(0, qint64(std::min<quint32>(b.u32(g + 4), 0x10FFFF)) - b.u32(g) + 1);
    }
    if (mappings > qint64(kMaxMappings))
        return out;
    out.reserve(size_t(mappings));
    for (quint32 i = 0; i < groups; ++i) {
        const qint64 g = sub + 16 + 12 * qint64(i);
        const quint32 first = b.u32(g), last = std::min<quint32>(b.u32(g + 4), 0x10FFFF), glyph = b.u32(g + 8);
        for (quint32 c = first; c <= last && c >= first; ++c) {
            // Glyph 0 is the missing glyph and is not recorded.
            if (glyph + (c - first) != 0)
                out.emplace_back(c, glyph + (c - first));
            if (out.size() > kMaxMappings)
                return {};
        }
    }
    settle(out);
    return out;
}

CodeMap readFormat4(const Bytes &b, qint64 sub)
{
    CodeMap out;
    // Offset 6 holds twice the segment count; after it come the end codes at 14, a 2-byte pad,
    // then the start codes, deltas and range offsets. With 3 segments these are at 14, 22, 28 and
    // 34.
    const int segments = b.u16(sub + 6) / 2;
    const qint64 ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                 ranges = deltas + 2 * segments;
    for (int i = 0; i < segments; ++i) {
        const uint first = b.u16(starts + 2 * i), last = b.u16(ends + 2 * i);
        const quint16 delta = b.u16(deltas + 2 * i), range = b.u16(ranges + 2 * i);
        // `c < 0xFFFF` leaves out the code point of the closing 0xFFFF segment.
        for (uint c = first; c <= last && c < 0xFFFF; ++c) {
            quint16 glyph = 0;
            if (range == 0) {
                glyph = quint16(c + delta);
            } else {
                // A range offset counts bytes from its own entry, so a code point's glyph lies at
                // that entry plus `range` plus 2 for each code point past `first`. Only a nonzero
                // glyph gets the delta, modulo 65536.
                glyph = b.u16(ranges + 2 * i + range + 2 * qint64(c - first));
                if (glyph != 0)
                    glyph = quint16(glyph + delta);
            }
            if (glyph != 0)
                out.emplace_back(c, glyph);
            if (out.size() > kMaxMappings)
                return {};
        }
    }
    settle(out);
    return out;
}

bool isUnicode(quint16 platform, quint16 encoding)
{
    return platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
}

} // namespace

CodeMap readCmap(const QByteArray &d, const Table &cmap, qint64 *variations)
{
    const Bytes b{d};
    const qint64 base = cmap.offset;
    const quint16 n = b.u16(base + 2);
    qint64 full = 0, bmp = 0;
    for (int i = 0; i < n; ++i) {
        const qint64 rec = base + 4 + 8 * i;
        const quint16 platform = b.u16(rec), encoding = b.u16(rec + 2);
        const qint64 sub = base + b.u32(rec + 4);
        const quint16 format = b.u16(sub);
        // A format 14 subtable is noted only when the caller passes `variations`; the last one
        // listed counts.
        if (format == 14 && platform == 0 && encoding == 5 && variations)
            *variations = sub;
        if (!isUnicode(platform, encoding))
            continue;
        // The first Unicode format 12 subtable is used, since it reaches past the basic plane;
        // format 4 is read only when there is none.
        if (format == 12 && !full)
            full = sub;
        if (format == 4 && !bmp)
            bmp = sub;
    }
    if (full)
        return readFormat12(b, full);
    if (bmp)
        return readFormat4(b, bmp);
    return {};
}

} // namespace report::otf

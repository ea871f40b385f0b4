#include "report/core/FontFace.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QList>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <map>

namespace report {

namespace {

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

struct Table {
    quint32 tag = 0;
    quint32 offset = 0;
    quint32 length = 0;
};

// The start of each face: one for a single font, several in a collection.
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

// The table records of the face at `start`; empty when one lies outside the data.
QList<Table> tablesOf(const QByteArray &d, quint32 start)
{
    const Bytes b{d};
    const quint16 n = b.u16(qint64(start) + 4);
    if (!b.has(start, 12 + 16 * qint64(n)))
        return {};
    QList<Table> out;
    for (int i = 0; i < n; ++i) {
        const qint64 rec = qint64(start) + 12 + 16 * i;
        const Table t{b.u32(rec), b.u32(rec + 8), b.u32(rec + 12)};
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

// Name `id` in English from the Windows records (UTF-16), else from the
// Macintosh Roman ones.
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

using CodeMap = std::map<uint, uint>;

CodeMap readFormat12(const Bytes &b, qint64 sub)
{
    CodeMap out;
    const quint32 groups = b.u32(sub + 12);
    if (!b.has(sub + 16, qint64(groups) * 12))
        return out;
    for (quint32 i = 0; i < groups; ++i) {
        const qint64 g = sub + 16 + 12 * qint64(i);
        const quint32 first = b.u32(g), last = std::min<quint32>(b.u32(g + 4), 0x10FFFF), glyph = b.u32(g + 8);
        for (quint32 c = first; c <= last && c >= first; ++c)
            if (glyph + (c - first) != 0)
                out[c] = glyph + (c - first);
    }
    return out;
}

CodeMap readFormat4(const Bytes &b, qint64 sub)
{
    CodeMap out;
    const int segments = b.u16(sub + 6) / 2;
    const qint64 ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                 ranges = deltas + 2 * segments;
    for (int i = 0; i < segments; ++i) {
        const uint first = b.u16(starts + 2 * i), last = b.u16(ends + 2 * i);
        const quint16 delta = b.u16(deltas + 2 * i), range = b.u16(ranges + 2 * i);
        for (uint c = first; c <= last && c < 0xFFFF; ++c) {
            quint16 glyph = 0;
            if (range == 0) {
                glyph = quint16(c + delta);
            } else {
                glyph = b.u16(ranges + 2 * i + range + 2 * qint64(c - first));
                if (glyph != 0)
                    glyph = quint16(glyph + delta);
            }
            if (glyph != 0)
                out[c] = glyph;
        }
    }
    return out;
}

bool isUnicode(quint16 platform, quint16 encoding)
{
    return platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
}

// The face's Unicode map (the full-range subtable when it has one) and
// where its variation-sequence subtable is (0 when none).
CodeMap readCmap(const QByteArray &d, const Table &cmap, qint64 *variations = nullptr)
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
        if (format == 14 && platform == 0 && encoding == 5 && variations)
            *variations = sub;
        if (!isUnicode(platform, encoding))
            continue;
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

void put16(QByteArray &out, quint16 v)
{
    const char s[2] = {char(v >> 8), char(v)};
    out.append(s, 2);
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v >> 16));
    put16(out, quint16(v));
}

QByteArray format12(const CodeMap &map)
{
    QByteArray groups;
    quint32 count = 0;
    for (auto it = map.begin(); it != map.end();) {
        const uint first = it->first, glyph = it->second;
        uint last = first;
        for (++it; it != map.end() && it->first == last + 1 && it->second == glyph + (last + 1 - first); ++it)
            ++last;
        put32(groups, first);
        put32(groups, last);
        put32(groups, glyph);
        ++count;
    }
    QByteArray out;
    put16(out, 12);
    put16(out, 0);
    put32(out, quint32(16 + groups.size()));
    put32(out, 0);
    put32(out, count);
    return out + groups;
}

// The basic-plane part as a format 4 subtable: runs of consecutive code
// points, each by a delta when its glyphs follow on, else by a glyph array.
// Empty when it does not fit the format's 16-bit length.
QByteArray format4(const CodeMap &map)
{
    struct Run {
        uint first, last;
        QList<quint16> glyphs;
    };
    QList<Run> runs;
    for (const auto &[c, g] : map) {
        if (c >= 0xFFFF || g > 0xFFFF)
            continue;
        if (runs.isEmpty() || runs.last().last + 1 != c)
            runs.append({c, c, {}});
        runs.last().last = c;
        runs.last().glyphs.append(quint16(g));
    }
    runs.append({0xFFFF, 0xFFFF, {0}}); // the closing segment
    const int segments = int(runs.size());
    QByteArray ends, starts, deltas, ranges, array;
    for (int i = 0; i < segments; ++i) {
        const Run &r = runs[i];
        bool follows = true;
        for (int k = 1; k < r.glyphs.size() && follows; ++k)
            follows = r.glyphs[k] == quint16(r.glyphs[0] + k);
        put16(ends, quint16(r.last));
        put16(starts, quint16(r.first));
        if (follows || i == segments - 1) {
            put16(deltas, i == segments - 1 ? 1 : quint16(r.glyphs[0] - r.first));
            put16(ranges, 0);
        } else {
            put16(deltas, 0);
            // From this segment's range entry to its first glyph.
            const qint64 offset = 2 * qint64(segments - i) + array.size();
            if (offset > 0xFFFF)
                return {};
            put16(ranges, quint16(offset));
            for (quint16 g : r.glyphs)
                put16(array, g);
        }
    }
    const qint64 length = 16 + 8 * qint64(segments) + array.size();
    if (length > 0xFFFF)
        return {};
    int power = 1, log2 = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put16(out, 4);
    put16(out, quint16(length));
    put16(out, 0);
    put16(out, quint16(2 * segments));
    put16(out, quint16(2 * power));
    put16(out, quint16(log2));
    put16(out, quint16(2 * segments - 2 * power));
    out += ends;
    put16(out, 0);
    return out + starts + deltas + ranges + array;
}

bool isRadical(uint c)
{
    return c >= 0x2E80 && c <= 0x2FDF;
}

QByteArray buildCmap(const CodeMap &map, const QByteArray &variations)
{
    QList<std::pair<quint32, QByteArray>> subtables; // (platform << 16 | encoding, data)
    if (!variations.isEmpty())
        subtables.append({0u << 16 | 5, variations});
    if (QByteArray bmp = format4(map); !bmp.isEmpty())
        subtables.append({3u << 16 | 1, bmp});
    subtables.append({3u << 16 | 10, format12(map)});
    QByteArray head, body;
    put16(head, 0);
    put16(head, quint16(subtables.size()));
    const quint32 first = quint32(4 + 8 * subtables.size());
    for (const auto &[id, data] : subtables) {
        put16(head, quint16(id >> 16));
        put16(head, quint16(id));
        put32(head, first + quint32(body.size()));
        body += data;
        while (body.size() % 4)
            body.append('\0');
    }
    return head + body;
}

QByteArray buildName(const QString &family, const QString &style)
{
    QString postscript = family + QLatin1Char('-') + style;
    postscript.remove(QLatin1Char(' '));
    const QList<std::pair<quint16, QString>> names = {
        {1, family}, {2, style}, {4, family + QLatin1Char(' ') + style}, {6, postscript}};
    QByteArray records, strings;
    for (const auto &[id, text] : names) {
        put16(records, 3);
        put16(records, 1);
        put16(records, 0x409);
        put16(records, id);
        put16(records, quint16(text.size() * 2));
        put16(records, quint16(strings.size()));
        for (QChar ch : text)
            put16(strings, ch.unicode());
    }
    QByteArray out;
    put16(out, 0);
    put16(out, quint16(names.size()));
    put16(out, quint16(6 + records.size()));
    return out + records + strings;
}

quint32 checksum(const QByteArray &data)
{
    quint32 sum = 0;
    QByteArray padded = data;
    while (padded.size() % 4)
        padded.append('\0');
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + i);
    return sum;
}

// A single font of the given tables, sorted by tag as the format wants.
QByteArray writeFont(quint32 version, std::map<quint32, QByteArray> tables)
{
    const int n = int(tables.size());
    int power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray head, body;
    put32(head, version);
    put16(head, quint16(n));
    put16(head, quint16(16 * power));
    put16(head, quint16(log2));
    put16(head, quint16(16 * n - 16 * power));
    const quint32 first = quint32(12 + 16 * n);
    for (const auto &[tag, data] : tables) {
        put32(head, tag);
        put32(head, checksum(data));
        put32(head, first + quint32(body.size()));
        put32(head, quint32(data.size()));
        body += data;
        while (body.size() % 4)
            body.append('\0');
    }
    return head + body;
}

QString findFontFile(const QString &fileName)
{
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    for (const QString &d : {QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts")})
        if (!dirs.contains(d))
            dirs.append(d);
    for (const QString &dir : std::as_const(dirs)) {
        QDirIterator it(dir, {fileName}, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        if (it.hasNext())
            return it.next();
    }
    return QString();
}

} // namespace

QStringList faceFamilies(const QByteArray &file)
{
    QStringList out;
    for (quint32 start : faceStarts(file)) {
        const QList<Table> tables = tablesOf(file, start);
        const Table *name = findTable(tables, tagOf("name"));
        out.append(name ? nameOf(file, *name, 1) : QString());
    }
    return out;
}

QHash<uint, uint> characterMap(const QByteArray &font)
{
    QHash<uint, uint> out;
    const QList<quint32> starts = faceStarts(font);
    if (starts.size() != 1)
        return out;
    const QList<Table> tables = tablesOf(font, starts[0]);
    if (const Table *cmap = findTable(tables, tagOf("cmap")))
        for (const auto &[c, g] : readCmap(font, *cmap))
            out.insert(c, g);
    return out;
}

QByteArray faceWithoutRadicalAliases(const QByteArray &file, const QString &family, const QString &newFamily)
{
    for (quint32 start : faceStarts(file)) {
        const QList<Table> tables = tablesOf(file, start);
        const Table *name = findTable(tables, tagOf("name"));
        const Table *cmap = findTable(tables, tagOf("cmap"));
        if (!name || !cmap || (nameOf(file, *name, 1) != family && nameOf(file, *name, 16) != family))
            continue;
        qint64 variations = 0;
        CodeMap map = readCmap(file, *cmap, &variations);
        if (map.empty())
            return {};
        QHash<uint, int> sharedOutside; // glyph -> code points outside the radical blocks
        for (const auto &[c, g] : map)
            if (!isRadical(c))
                ++sharedOutside[g];
        for (auto it = map.begin(); it != map.end();)
            it = isRadical(it->first) && sharedOutside.value(it->second) > 0 ? map.erase(it) : std::next(it);

        QByteArray sequences;
        if (variations) {
            const quint32 length = Bytes{file}.u32(variations + 2);
            if (Bytes{file}.has(variations, length))
                sequences = file.mid(variations, length);
        }
        QString style = nameOf(file, *name, 17);
        if (style.isEmpty())
            style = nameOf(file, *name, 2);
        if (style.isEmpty())
            style = QStringLiteral("Regular");

        std::map<quint32, QByteArray> out;
        for (const Table &t : tables)
            out[t.tag] = file.mid(t.offset, t.length);
        out[tagOf("cmap")] = buildCmap(map, sequences);
        out[tagOf("name")] = buildName(newFamily, style);
        // The whole-font checksum is not needed by the readers the report uses.
        if (QByteArray &headTable = out[tagOf("head")]; headTable.size() >= 12)
            qToBigEndian<quint32>(0, headTable.data() + 8);
        return writeFont(Bytes{file}.u32(start), std::move(out));
    }
    return {};
}

QString reportMonoFamily()
{
    static const QString family = [] {
        const QString installed = QStringLiteral("Noto Sans Mono CJK SC");
        const QString ours = QStringLiteral("Pyrotrace Mono CJK SC");
        int added = 0;
        for (const QString &fileName :
             {QStringLiteral("NotoSansCJK-Regular.ttc"), QStringLiteral("NotoSansCJK-Bold.ttc")}) {
            QFile f(findFontFile(fileName));
            if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
                continue;
            uchar *mapped = f.map(0, f.size());
            if (!mapped)
                continue;
            const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), f.size());
            const QByteArray face = faceWithoutRadicalAliases(data, installed, ours);
            if (!face.isEmpty() && QFontDatabase::addApplicationFontFromData(face) >= 0)
                ++added;
            f.unmap(mapped);
        }
        return added ? ours : installed;
    }();
    return family;
}

} // namespace report

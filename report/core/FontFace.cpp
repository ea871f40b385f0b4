#include "report/core/FontFace.h"

#include "report/core/OpenTypeTables.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QList>
#include <QSet>
#include <QStandardPaths>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace report {

using namespace otf;

namespace {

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

// Big-endian writes into a buffer sized beforehand.
struct Writer {
    char *p;
    void u16(quint16 v)
    {
        qToBigEndian(v, p);
        p += 2;
    }
    void u32(quint32 v)
    {
        qToBigEndian(v, p);
        p += 4;
    }
};

// The full-range part as a format 12 subtable: one group for each run of
// consecutive code points whose glyphs follow on.
struct Format12 {
    struct Group {
        uint first, last, glyph;
    };
    std::vector<Group> groups;

    explicit Format12(const CodeMap &map)
    {
        for (const auto &[c, g] : map) {
            if (!groups.empty() && groups.back().last + 1 == c && groups.back().glyph + (c - groups.back().first) == g)
                groups.back().last = c;
            else
                groups.push_back({c, c, g});
        }
    }
    qint64 size() const { return 16 + 12 * qint64(groups.size()); }
    void write(Writer &w) const
    {
        w.u16(12);
        w.u16(0);
        w.u32(quint32(size()));
        w.u32(0);
        w.u32(quint32(groups.size()));
        for (const Group &g : groups) {
            w.u32(g.first);
            w.u32(g.last);
            w.u32(g.glyph);
        }
    }
};

// The basic-plane part as a format 4 subtable: runs of consecutive code
// points, each by a delta when its glyphs follow on, else by a glyph array.
// Empty (size 0) when it does not fit the format's 16-bit length.
struct Format4 {
    struct Run {
        uint first, last;
        size_t from;  // the run's first mapping in the map
        bool follows; // its glyphs follow on
    };
    const CodeMap &map;
    std::vector<Run> runs;
    qint64 arrayWords = 0;

    explicit Format4(const CodeMap &m) : map(m)
    {
        for (size_t i = 0; i < map.size(); ++i) {
            const auto [c, g] = map[i];
            if (c >= 0xFFFF || g > 0xFFFF)
                continue;
            if (!runs.empty() && runs.back().last + 1 == c) {
                Run &r = runs.back();
                r.follows = r.follows && quint16(g) == quint16(map[r.from].second + (c - r.first));
                r.last = c;
            } else {
                runs.push_back({c, c, i, true});
            }
        }
        runs.push_back({0xFFFF, 0xFFFF, map.size(), true}); // the closing segment
        for (const Run &r : runs)
            if (!r.follows)
                arrayWords += r.last - r.first + 1;
    }
    qint64 segments() const { return qint64(runs.size()); }
    qint64 size() const
    {
        // Each glyph array must be reached by a 16-bit offset from its range entry.
        qint64 before = 0;
        for (qint64 i = 0; i < segments(); ++i) {
            const Run &r = runs[size_t(i)];
            if (!r.follows) {
                if (2 * (segments() - i) + 2 * before > 0xFFFF)
                    return 0;
                before += r.last - r.first + 1;
            }
        }
        const qint64 length = 16 + 8 * segments() + 2 * arrayWords;
        return length > 0xFFFF ? 0 : length;
    }
    void write(Writer &w) const
    {
        const qint64 n = segments();
        int power = 1, log2 = 0;
        while (power * 2 <= n) {
            power *= 2;
            ++log2;
        }
        w.u16(4);
        w.u16(quint16(size()));
        w.u16(0);
        w.u16(quint16(2 * n));
        w.u16(quint16(2 * power));
        w.u16(quint16(log2));
        w.u16(quint16(2 * n - 2 * power));
        for (const Run &r : runs)
            w.u16(quint16(r.last));
        w.u16(0);
        for (const Run &r : runs)
            w.u16(quint16(r.first));
        for (qint64 i = 0; i < n; ++i) {
            const Run &r = runs[size_t(i)];
            w.u16(i == n - 1 ? 1 : r.follows ? quint16(map[r.from].second - r.first) : 0);
        }
        qint64 before = 0;
        for (qint64 i = 0; i < n; ++i) {
            const Run &r = runs[size_t(i)];
            if (r.follows || i == n - 1) {
                w.u16(0);
            } else {
                // From this segment's range entry to its first glyph.
                w.u16(quint16(2 * (n - i) + 2 * before));
                before += r.last - r.first + 1;
            }
        }
        for (qint64 i = 0; i + 1 < n; ++i) {
            const Run &r = runs[size_t(i)];
            if (!r.follows)
                for (size_t k = r.from; k <= r.from + (r.last - r.first); ++k)
                    w.u16(quint16(map[k].second));
        }
    }
};

bool isRadical(uint c)
{
    return c >= 0x2E80 && c <= 0x2FDF;
}

QByteArray buildCmap(const CodeMap &map, const QByteArray &variations)
{
    const Format4 bmp(map);
    const Format12 full(map);
    const qint64 bmpSize = bmp.size();
    auto padded = [](qint64 n) { return (n + 3) / 4 * 4; };
    const int subtables = (variations.isEmpty() ? 0 : 1) + (bmpSize ? 1 : 0) + 1;
    const qint64 first = 4 + 8 * subtables;
    const qint64 atBmp = first + padded(variations.size());
    const qint64 atFull = atBmp + padded(bmpSize);
    QByteArray out(atFull + padded(full.size()), '\0');
    Writer w{out.data()};
    w.u16(0);
    w.u16(quint16(subtables));
    if (!variations.isEmpty()) {
        w.u16(0);
        w.u16(5);
        w.u32(quint32(first));
    }
    if (bmpSize) {
        w.u16(3);
        w.u16(1);
        w.u32(quint32(atBmp));
    }
    w.u16(3);
    w.u16(10);
    w.u32(quint32(atFull));
    std::memcpy(out.data() + first, variations.constData(), size_t(variations.size()));
    if (bmpSize) {
        Writer b{out.data() + atBmp};
        bmp.write(b);
    }
    Writer f{out.data() + atFull};
    full.write(f);
    return out;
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

// A table of a font being written: where it will lie, its size and checksum.
struct Entry {
    quint32 offset = 0;
    quint32 length = 0;
    quint32 sum = 0;
};

// The offset table and table directory of a single font, its entries sorted
// by tag as the format wants.
QByteArray directory(quint32 version, const std::map<quint32, Entry> &entries)
{
    const int n = int(entries.size());
    int power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray head;
    put32(head, version);
    put16(head, quint16(n));
    put16(head, quint16(16 * power));
    put16(head, quint16(log2));
    put16(head, quint16(16 * n - 16 * power));
    for (const auto &[tag, e] : entries) {
        put32(head, tag);
        put32(head, e.sum);
        put32(head, e.offset);
        put32(head, e.length);
    }
    return head;
}

qint64 directorySize(qsizetype tables)
{
    return 12 + 16 * qint64(tables);
}

// A single font of the given tables.
QByteArray writeFont(quint32 version, const std::map<quint32, QByteArray> &tables)
{
    std::map<quint32, Entry> entries;
    quint32 at = quint32(directorySize(qsizetype(tables.size())));
    qint64 total = at;
    for (const auto &[tag, data] : tables) {
        entries[tag] = {at, quint32(data.size()), checksum(data)};
        const qint64 padded = (data.size() + 3) / 4 * 4;
        at += quint32(padded);
        total += padded;
    }
    QByteArray out;
    out.reserve(total);
    out += directory(version, entries);
    for (const auto &[tag, data] : tables) {
        out += data;
        while (out.size() % 4)
            out.append('\0');
    }
    return out;
}

// The face of `family` in `file`: where it starts and its tables, and the
// tables that take the place of its own (the character map without the
// radical aliases, the new family name, the head without the whole-font
// checksum). False when there is no such face or its map cannot be read.
struct RebuiltFace {
    quint32 version = 0;
    QList<Table> tables;
    std::map<quint32, QByteArray> replaced;
};

bool rebuildFace(const QByteArray &file, const QString &family, const QString &newFamily, RebuiltFace &out)
{
    for (quint32 start : faceStarts(file)) {
        const QList<Table> tables = tablesOf(file, start);
        const Table *name = findTable(tables, tagOf("name"));
        const Table *cmap = findTable(tables, tagOf("cmap"));
        const Table *head = findTable(tables, tagOf("head"));
        if (!name || !cmap || (nameOf(file, *name, 1) != family && nameOf(file, *name, 16) != family))
            continue;
        qint64 variations = 0;
        CodeMap map = readCmap(file, *cmap, &variations);
        if (map.empty())
            return false;
        // The glyphs of the radicals, then those of them that a character
        // outside the radical blocks also has.
        QSet<uint> radicalGlyphs, shared;
        for (const auto &[c, g] : map)
            if (isRadical(c))
                radicalGlyphs.insert(g);
        for (const auto &[c, g] : map)
            if (!isRadical(c) && radicalGlyphs.contains(g))
                shared.insert(g);
        map.erase(std::remove_if(map.begin(), map.end(),
                                 [&](const auto &m) { return isRadical(m.first) && shared.contains(m.second); }),
                  map.end());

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

        out.version = Bytes{file}.u32(start);
        out.tables = tables;
        out.replaced.clear();
        out.replaced[tagOf("cmap")] = buildCmap(map, sequences);
        out.replaced[tagOf("name")] = buildName(newFamily, style);
        // The whole-font checksum is not needed by the readers the report uses.
        if (head && head->length >= 12) {
            QByteArray headTable = file.mid(head->offset, head->length);
            qToBigEndian<quint32>(0, headTable.data() + 8);
            out.replaced[tagOf("head")] = headTable;
        }
        return true;
    }
    return false;
}

QString findFontFile(const QString &fileName)
{
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    for (const QString &d : {QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts")})
        if (!dirs.contains(d))
            dirs.append(d);
    for (const QString &dir : std::as_const(dirs)) {
        // Names compared as they come (a name filter would build a pattern for the walk).
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            if (it.nextFileInfo().fileName().compare(fileName, Qt::CaseInsensitive) == 0)
                return it.filePath();
    }
    return QString();
}

} // namespace

QByteArray faceWithoutRadicalAliases(const QByteArray &file, const QString &family, const QString &newFamily)
{
    RebuiltFace face;
    if (!rebuildFace(file, family, newFamily, face))
        return {};
    std::map<quint32, QByteArray> out = face.replaced;
    for (const Table &t : std::as_const(face.tables))
        if (!out.count(t.tag))
            out[t.tag] = file.mid(t.offset, t.length);
    return writeFont(face.version, out);
}

FaceOverlay faceOverlay(const QByteArray &file, const QString &family, const QString &newFamily, qint64 appendAt)
{
    RebuiltFace face;
    if (appendAt < file.size() || appendAt % 4 || !rebuildFace(file, family, newFamily, face))
        return {};
    FaceOverlay out;
    out.appendAt = appendAt;
    std::map<quint32, Entry> entries;
    quint32 firstKept = std::numeric_limits<quint32>::max();
    for (const Table &t : std::as_const(face.tables))
        if (!face.replaced.count(t.tag)) {
            entries[t.tag] = {t.offset, t.length, t.sum};
            firstKept = std::min(firstKept, t.offset);
        }
    for (const auto &[tag, data] : face.replaced) {
        if (appendAt + out.tail.size() + data.size() > std::numeric_limits<quint32>::max())
            return {};
        entries[tag] = {quint32(appendAt + out.tail.size()), quint32(data.size()), checksum(data)};
        out.tail += data;
        while (out.tail.size() % 4)
            out.tail.append('\0');
    }
    // The new directory is written over the collection's first bytes: it
    // must end before the first table the face keeps.
    if (directorySize(qsizetype(entries.size())) > firstKept)
        return {};
    out.header = directory(face.version, entries);
    return out;
}

namespace {

// The face of `family` in the collection `path`, renamed to `newFamily`,
// registered with the font database: laid over a private mapping of the
// file where the platform has one (only the directory and the rebuilt
// tables are memory of ours; the glyphs stay pages of the file, read as
// they are drawn), else built as a copy.
bool registerFace(const QString &path, const QString &family, const QString &newFamily)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() <= 0)
        return false;
#ifdef Q_OS_UNIX
    const qint64 page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    const qint64 appendAt = (f.size() + page - 1) / page * page;
    // Room for the rebuilt tables (their character map is far smaller than
    // the file's own maps together), past the file's last page.
    const qint64 room = std::max<qint64>(f.size() / 8, 1 << 20);
    const qint64 total = appendAt + room;
    void *region = mmap(nullptr, size_t(total), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region != MAP_FAILED) {
        char *base = static_cast<char *>(region);
        const bool mapped =
            mmap(base, size_t(f.size()), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, f.handle(), 0) != MAP_FAILED;
        const FaceOverlay overlay =
            mapped ? faceOverlay(QByteArray::fromRawData(base, f.size()), family, newFamily, appendAt) : FaceOverlay();
        if (!overlay.isNull() && overlay.tail.size() <= room) {
            // The private mapping takes the new directory over its first
            // page only; the file itself is not written.
            std::memcpy(base, overlay.header.constData(), size_t(overlay.header.size()));
            std::memcpy(base + appendAt, overlay.tail.constData(), size_t(overlay.tail.size()));
            const qint64 used = appendAt + overlay.tail.size();
            if (mprotect(base, size_t(total), PROT_READ) == 0
                && QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(base, used)) >= 0)
                return true; // the font database reads it for the rest of the process
        }
        munmap(region, size_t(total));
    }
#endif
    uchar *mapped = f.map(0, f.size());
    if (!mapped)
        return false;
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), f.size());
    const QByteArray face = faceWithoutRadicalAliases(data, family, newFamily);
    f.unmap(mapped);
    return !face.isEmpty() && QFontDatabase::addApplicationFontFromData(face) >= 0;
}

} // namespace

QString reportMonoFamily(bool bold)
{
    const QString installed = QStringLiteral("Noto Sans Mono CJK SC");
    const QString ours = QStringLiteral("Pyrotrace Mono CJK SC");
    static const bool regular = registerFace(findFontFile(QStringLiteral("NotoSansCJK-Regular.ttc")), installed, ours);
    if (!regular)
        return installed;
    if (bold) {
        // Registered before the first bold font is made, so that it is
        // drawn from its own face rather than made bold from the regular.
        static const bool added = registerFace(findFontFile(QStringLiteral("NotoSansCJK-Bold.ttc")), installed, ours);
        Q_UNUSED(added);
    }
    return ours;
}

} // namespace report

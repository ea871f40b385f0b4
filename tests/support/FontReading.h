#pragma once
// A font's family names and character map, read as the report's faces are.

#include "report/core/OpenTypeTables.h"

#include <QHash>
#include <QStringList>

namespace testsupport {

// The family names (name ID 1) of each face in a font file or collection.
inline QStringList faceFamilies(const QByteArray &file)
{
    using namespace report::otf;
    QStringList out;
    for (quint32 start : faceStarts(file)) {
        const QList<Table> tables = tablesOf(file, start);
        const Table *name = findTable(tables, tagOf("name"));
        out.append(name ? nameOf(file, *name, 1) : QString());
    }
    return out;
}

// The Unicode character map of a single font, code point to glyph (empty
// when it cannot be read or is a collection).
inline QHash<uint, uint> characterMap(const QByteArray &font)
{
    using namespace report::otf;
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

} // namespace testsupport

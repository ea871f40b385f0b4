#pragma once
// OpenType faces for the report's text layer. A PDF writer names each glyph
// it embeds by the lowest code point that maps to it; a CJK face that maps
// a Kangxi or supplementary radical (U+2E80-U+2FDF) to the glyph of the
// ideograph it looks like (U+2F42 and 文) would record the radical for the
// ideograph. The faces here keep every glyph and drop those radical entries
// from the character map, so each drawn ideograph is recorded as itself.

#include <QByteArray>
#include <QString>

namespace report {

// The face of `family` (name ID 1 or 16) in a font file or collection
// `file`, as a single OpenType font: its tables copied, its character map
// without the radicals whose glyph another code point also maps, its family
// renamed to `newFamily` (so it never takes the place of the installed
// face). Empty when there is no such face or the file cannot be read.
QByteArray faceWithoutRadicalAliases(const QByteArray &file, const QString &family, const QString &newFamily);

// The same face made to lie over the bytes of `file` itself, so that its
// large tables (the glyphs) are read where the collection has them and
// never copied: `header` (its table directory) is written over the file's
// first bytes and `tail` (the rebuilt tables) at `appendAt`, a multiple of
// 4 at or past the file's end. Empty when there is no such face, `appendAt`
// is not such a place, or the directory would overlap a table the face keeps.
struct FaceOverlay {
    QByteArray header;
    qint64 appendAt = 0;
    QByteArray tail;
    bool isNull() const { return header.isEmpty(); }
};
FaceOverlay faceOverlay(const QByteArray &file, const QString &family, const QString &newFamily, qint64 appendAt);

// The report's monospaced CJK face ("新宋体" in the layout) with its
// radical aliases dropped, registered with the font database at first use:
// the regular face, and the bold one too once `bold` is asked for. Its
// family name, or the installed face's family when no font file was found.
// Where it can, the face lies over the installed file's own pages (mapped,
// never read whole); else it is a copy. Needs a QGuiApplication.
QString reportMonoFamily(bool bold = false);

} // namespace report

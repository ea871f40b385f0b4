// The report's CJK face taken out of the installed collection: its radical
// aliases gone, every other character kept, renamed; laid over the
// collection's own bytes it reads as the same face and keeps the glyphs
// where the collection has them; unreadable files give nothing.

#include "report/core/FontFace.h"
#include "report/core/OpenTypeTables.h"
#include "support/FontReading.h"

#include <QFile>
#include <QtTest>

using namespace report;
using testsupport::characterMap;
using testsupport::faceFamilies;

namespace {

const QString kCollection = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
const QString kFamily = QStringLiteral("Noto Sans Mono CJK SC");

} // namespace

class TestFontFace : public QObject {
    Q_OBJECT

    QByteArray m_file;
    QByteArray m_face;

private slots:
    void initTestCase()
    {
        QFile f(kCollection);
        QVERIFY2(f.open(QIODevice::ReadOnly), "fonts-noto-cjk is not installed");
        m_file = f.readAll();
        QVERIFY(faceFamilies(m_file).contains(kFamily));
        m_face = faceWithoutRadicalAliases(m_file, kFamily, QStringLiteral("Test Mono"));
        QVERIFY(!m_face.isEmpty());
    }

    void renamedSingleFace() { QCOMPARE(faceFamilies(m_face), QStringList{QStringLiteral("Test Mono")}); }

    // The seven ideographs that share a glyph with a Kangxi radical, and the
    // rest of the basic ideographs, keep their glyphs; no radical is mapped
    // to a glyph that a character outside the radical blocks has.
    void radicalsDropped()
    {
        const QHash<uint, uint> map = characterMap(m_face);
        const struct {
            uint ideograph, radical;
        } pairs[] = {{0x6587, 0x2F42}, {0x5B50, 0x2F26}, {0x5DE5, 0x2F2F}, {0x7C73, 0x2F76},
                     {0x9AD8, 0x2FBC}, {0x6C34, 0x2F54}, {0x4E8C, 0x2F06}};
        for (const auto &p : pairs) {
            QVERIFY2(map.value(p.ideograph) != 0, qPrintable(QString::number(p.ideograph, 16)));
            QVERIFY2(!map.contains(p.radical), qPrintable(QString::number(p.radical, 16)));
        }
        for (uint c = 0x4E00; c <= 0x9FA5; ++c)
            QVERIFY2(map.value(c) != 0, qPrintable(QString::number(c, 16)));
        auto isRadical = [](uint c) { return c >= 0x2E80 && c <= 0x2FDF; };
        QSet<uint> others; // glyphs of the characters outside the radical blocks
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            if (!isRadical(it.key()))
                others.insert(it.value());
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            if (isRadical(it.key()))
                QVERIFY2(!others.contains(it.value()), qPrintable(QString::number(it.key(), 16)));
        QVERIFY(map.value('A') != 0);
        QVERIFY(map.size() > 40000);
    }

    // The collection with the overlay written over it, as the mapping has it.
    QByteArray laidOver(const FaceOverlay &o) const
    {
        return o.header + m_file.mid(o.header.size()) + QByteArray(o.appendAt - m_file.size(), '\0') + o.tail;
    }

    void overlayReadsAsTheCopy_data()
    {
        QTest::addColumn<qint64>("appendAt");
        QTest::newRow("at the file's end") << (m_file.size() + 3) / 4 * 4;
        QTest::newRow("a page past it") << (m_file.size() + 4095) / 4096 * 4096 + 4096;
    }
    void overlayReadsAsTheCopy()
    {
        QFETCH(qint64, appendAt);
        const FaceOverlay o = faceOverlay(m_file, kFamily, QStringLiteral("Test Mono"), appendAt);
        QVERIFY(!o.isNull());
        QCOMPARE(o.appendAt, appendAt);
        const QByteArray font = laidOver(o);
        QCOMPARE(faceFamilies(font), QStringList{QStringLiteral("Test Mono")});
        QCOMPARE(characterMap(font), characterMap(m_face));
        // Only the directory and the rebuilt tables are new: the glyphs
        // (most of the file) are read where the collection has them.
        QVERIFY2(o.tail.size() < m_file.size() / 20, qPrintable(QString::number(o.tail.size())));
        // Both are single fonts: their one face starts at 0.
        const QList<otf::Table> tables = otf::tablesOf(font, 0);
        const QList<otf::Table> copyTables = otf::tablesOf(m_face, 0);
        const otf::Table *cff = otf::findTable(tables, otf::tagOf("CFF "));
        const otf::Table *copy = otf::findTable(copyTables, otf::tagOf("CFF "));
        QVERIFY(cff && copy);
        QVERIFY(cff->length > m_file.size() / 2);
        QCOMPARE(cff->length, copy->length);
        QVERIFY(cff->offset >= quint32(o.header.size()) && qint64(cff->offset) + cff->length <= m_file.size());
        QVERIFY(font.mid(cff->offset, cff->length) == m_face.mid(copy->offset, cff->length));
    }

    void overlayRefusesAnEndInsideTheFile_data()
    {
        QTest::addColumn<qint64>("appendAt");
        QTest::newRow("inside the file") << m_file.size() / 2;
        QTest::newRow("not on a 4-byte boundary") << (m_file.size() + 3) / 4 * 4 + 1;
    }
    void overlayRefusesAnEndInsideTheFile()
    {
        QFETCH(qint64, appendAt);
        QVERIFY(faceOverlay(m_file, kFamily, QStringLiteral("Test Mono"), appendAt).isNull());
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray(4096, '\x5A');
        QTest::newRow("collection header only") << m_file.left(64);
        QTest::newRow("cut after the tables' directory") << m_file.left(4096);
        QByteArray huge = m_file.left(16);
        huge[8] = huge[9] = huge[10] = huge[11] = '\xFF'; // 4 billion faces
        QTest::newRow("face count past the data") << huge;
    }
    void unreadableFiles()
    {
        QFETCH(QByteArray, data);
        QVERIFY(faceWithoutRadicalAliases(data, kFamily, QStringLiteral("Test Mono")).isEmpty());
        QVERIFY(faceOverlay(data, kFamily, QStringLiteral("Test Mono"), (data.size() + 3) / 4 * 4).isNull());
        QVERIFY(characterMap(data).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFontFace)
#include "tst_fontface.moc"

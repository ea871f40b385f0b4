// The report's CJK face registered by a fresh process: it is the renamed
// face without the radical aliases, and its glyphs stay in the installed
// collection, so registering it adds little to the process (a copy of the
// face would add its whole size, about 16 MB, several times over).

#include "report/core/FontFace.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QtTest>

namespace {

// The resident size of this process, in bytes.
qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * 4096 : -1;
}

} // namespace

class TestReportFace : public QObject {
    Q_OBJECT

private slots:
    void registeredInPlace()
    {
        QVERIFY2(QFile::exists(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")),
                 "fonts-noto-cjk is not installed");
        QFontDatabase::families(); // the installed fonts are known before we measure
        const qint64 before = residentBytes();
        QVERIFY(before > 0);
        const QString family = report::reportMonoFamily();
        const qint64 grown = residentBytes() - before;

        QCOMPARE(family, QStringLiteral("Pyrotrace Mono CJK SC"));
        const QRawFont face = QRawFont::fromFont(QFont(family, 20));
        QCOMPARE(face.familyName(), family);
        QVERIFY(face.supportsCharacter(QChar(0x6587)));  // 文
        QVERIFY(!face.supportsCharacter(QChar(0x2F42))); // its radical, dropped
        QVERIFY2(grown < 20 << 20, qPrintable(QStringLiteral("%1 MB").arg(grown >> 20)));
    }
};

QTEST_MAIN(TestReportFace)
#include "tst_reportface.moc"

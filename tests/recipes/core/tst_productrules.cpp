// The product pages' rules without a window: marker boxes, the sample
// period text, the model table, channel names and colours, the save checks.

#include "recipes/core/ProductRules.h"

#include <QtTest>

using recipes::ProbeCells;
// Registers the list type with the meta-type system, which QTest::addColumn needs before
// `validate_data` can use a column of QList<ProbeCells>.
Q_DECLARE_METATYPE(QList<ProbeCells>)

namespace {

// Builds `rows` identical probe rows, each holding the texts `x` and `y`; with the defaults every
// probe sits at (1, 2), inside any board the tests accept.
QList<ProbeCells> cells(int rows, const QString &x = QStringLiteral("1"), const QString &y = QStringLiteral("2"))
{
    return QList<ProbeCells>(rows, ProbeCells{x, y});
}

} // namespace

class TestProductRules : public QObject {
    Q_OBJECT
private slots:
    void markerRect_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("xSize");
        QTest::addColumn<QString>("ySize");
        // QRect's right() and bottom() are inclusive, so the expected box is built from two points
        // and read back the same way in `markerRect`; each box spans 14 pixels each way.
        QTest::addColumn<QRect>("box"); // left, top, right, bottom (exclusive)
        // The rows fit left = 17 + 2·x with an X size of 204 and top = 125 + 2·y with a Y size of
        // 149: x 100 gives 217 and y 50 gives 225.
        QTest::newRow("inside") << "100"
                                << "50"
                                << "204"
                                << "149" << QRect(QPoint(217, 225), QPoint(231, 239));
        QTest::newRow("far corner") << "204"
                                    << "149"
                                    << "204"
                                    << "149" << QRect(QPoint(425, 423), QPoint(439, 437));
        QTest::newRow("origin") << "0"
                                << "0"
                                << "100"
                                << "100" << QRect(QPoint(17, 125), QPoint(31, 139));
        // 12.7 lands where 12 would: 17 + 2·12 = 41.
        QTest::newRow("fraction placed by whole part") << "12.7"
                                                       << "0"
                                                       << "204"
                                                       << "149" << QRect(QPoint(41, 125), QPoint(55, 139));
        // The size "204.0" scales like 204, so x 102 gives 17 + 204 = 221.
        QTest::newRow("stored real size") << "102"
                                          << "0"
                                          << "204.0"
                                          << "149" << QRect(QPoint(221, 125), QPoint(235, 139));
    }

    void markerRect()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, xSize);
        QFETCH(QString, ySize);
        QFETCH(QRect, box);
        const auto r = recipes::probeMarkerRect(x, y, xSize, ySize);
        QVERIFY(r);
        // The fetched QRect holds the exclusive corners as its two points.
        QCOMPARE(QRect(QPoint(r->left(), r->top()), QPoint(r->x() + r->width(), r->y() + r->height())), box);
    }

    void markerNeedsABoardSize()
    {
        // A zero or empty board size yields no rectangle rather than a division by zero.
        QVERIFY(!recipes::probeMarkerRect("10", "10", "0", "149"));
        QVERIFY(!recipes::probeMarkerRect("10", "10", "204", ""));
        // A tiny board puts the probe far outside any screen: no marker, no overflow.
        QVERIFY(!recipes::probeMarkerRect("2000000000", "1", "0.0001", "1"));
    }

    void samplePeriodText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        // The stored value is divided by 1000 and shown with two places and two blanks before the
        // unit, so 2010 becomes "2.01".
        QTest::newRow("500") << "500" << QStringLiteral("0.50  秒");
        QTest::newRow("2010") << "2010" << QStringLiteral("2.01  秒");
        QTest::newRow("0") << "0" << QStringLiteral("0.00  秒");
        // Empty text reads as zero, not as an error.
        QTest::newRow("empty") << "" << QStringLiteral("0.00  秒");
    }

    void samplePeriodText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QCOMPARE(recipes::samplePeriodText(stored), text);
    }

    void models_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("typeId");
        // Each model maps to a channel count and a type id that `loggerModelName` maps back to the
        // same name.
        QTest::newRow("K4") << "Quelmar K4" << 4 << 1;
        QTest::newRow("K6") << "Quelmar K6" << 6 << 2;
        QTest::newRow("K8") << "Quelmar K8" << 8 << 3;
        QTest::newRow("K10") << "Quelmar K10" << 10 << 4;
        QTest::newRow("K12") << "Quelmar K12" << 12 << 5;
        QTest::newRow("K14") << "Quelmar K14" << 14 << 6;
        // Names must match exactly; any other spelling gives {0, 0}.
        QTest::newRow("letter case counts") << "quelmar k4" << 0 << 0;
        QTest::newRow("trailing blank counts") << "Quelmar K4 " << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
    }

    void models()
    {
        QFETCH(QString, name);
        QFETCH(int, channels);
        QFETCH(int, typeId);
        QCOMPARE(recipes::modelInfo(name), (recipes::ModelInfo{channels, typeId}));
        // Type id 0 has no name, so the unknown rows expect an empty string.
        QCOMPARE(recipes::loggerModelName(QString::number(typeId)), typeId ? name : QString());
    }

    void defaultColours()
    {
        QCOMPARE(recipes::defaultColour(1), QColor(128, 128, 128));
        QCOMPARE(recipes::defaultColour(3), QColor(55, 55, 255));
        QCOMPARE(recipes::defaultColour(14), QColor(50, 155, 50));
        QCOMPARE(recipes::defaultColour(16), QColor(50, 50, 128));
        // Collecting all 16 colours in a set proves no two channels share one.
        QSet<QRgb> distinct;
        for (int ch = 1; ch <= 16; ++ch)
            distinct.insert(recipes::defaultColour(ch).rgb());
        QCOMPARE(distinct.size(), 16);
    }

    void channelNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("channel");
        QTest::newRow("first") << "Channel 1" << 1;
        QTest::newRow("last") << "Channel 16" << 16;
        // Only "Channel N" with N from 1 to 16, written without padding, sign or extra blanks,
        // gives a channel; everything else gives 0.
        QTest::newRow("beyond") << "Channel 17" << 0;
        QTest::newRow("zero") << "Channel 0" << 0;
        QTest::newRow("leading zero") << "Channel 01" << 0;
        QTest::newRow("lower case") << "channel 1" << 0;
        QTest::newRow("two blanks") << "Channel  1" << 0;
        QTest::newRow("trailing blank") << "Channel 1 " << 0;
        QTest::newRow("sign") << "Channel +1" << 0;
    }

    void channelNames()
    {
        QFETCH(QString, name);
        QFETCH(int, channel);
        QCOMPARE(recipes::channelNumber(name), channel);
        // For every valid name, `channelName` builds the same text back.
        if (channel)
            QCOMPARE(recipes::channelName(channel), name);
    }

    void colourTexts()
    {
        QCOMPARE(recipes::colourFromTexts("255", "0", "128"), QColor(255, 0, 128));
        // Each part keeps its low 8 bits.
        QCOMPARE(recipes::colourFromTexts("256", "511", "-1"), QColor(0, 255, 255));
    }

    void validate_data()
    {
        const QString xMsg = QStringLiteral("请重新输入X的尺寸(20->10000)");
        const QString yMsg = QStringLiteral("请重新输入Y的尺寸(20->10000)");
        const QString noName = QStringLiteral("产品名称不能为空!");
        // Fourteen rows at (1, 2) with only the third replaced, so any error names Channel 3.
        auto channel3 = [](const QString &x, const QString &y) {
            QList<ProbeCells> c = cells(14);
            c[2] = {x, y};
            return c;
        };
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<ProbeCells>>("rows");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Both size limits are inclusive: 20 and 10000 pass.
        QTest::newRow("smallest") << 20 << 20 << cells(4) << "P" << QString();
        QTest::newRow("largest") << 10000 << 10000 << cells(4) << "P" << QString();
        QTest::newRow("width 19") << 19 << 100 << cells(4) << "P" << xMsg;
        QTest::newRow("width 10001") << 10001 << 100 << cells(4) << "P" << xMsg;
        // Width is checked before height and before the name, so only the X message appears.
        QTest::newRow("both wrong: X only") << 19 << 19 << cells(4) << "" << xMsg;
        QTest::newRow("height 10001") << 100 << 10001 << cells(4) << "P" << yMsg;
        QTest::newRow("channel 3 X beyond")
            << 100 << 100 << channel3("101", "2") << "P" << QStringLiteral("Channel 3 数据越界,请重新输入");
        QTest::newRow("channel 3 Y beyond")
            << 100 << 50 << channel3("1", "51") << "P" << QStringLiteral("Channel 3 数据越界,请重新输入");
        // A probe exactly on the board edge is accepted; only a value above width or height fails.
        QTest::newRow("on the edge") << 100 << 50 << channel3("100", "50") << "P" << QString();
        // 20.7 against width 20 passes because only the whole part is compared.
        QTest::newRow("whole part counts") << 20 << 20 << channel3("20.7", "1") << "P" << QString();
        // Channels 2 and 3 are both out, but only the first one is named.
        QTest::newRow("first channel named") << 100 << 100 << QList<ProbeCells>{{"1", "1"}, {"200", "1"}, {"300", "1"}}
                                             << "P" << QStringLiteral("Channel 2 数据越界,请重新输入");
        QTest::newRow("missing rows read empty") << 100 << 100 << QList<ProbeCells>{} << "P" << QString();
        QTest::newRow("empty name last") << 100 << 100 << cells(4) << "" << noName;
        // Position errors are reported before the empty name.
        QTest::newRow("position before name")
            << 100 << 100 << channel3("101", "2") << "" << QStringLiteral("Channel 3 数据越界,请重新输入");
    }

    void validate()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QList<ProbeCells>, rows);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // An empty optional means the product passes; `value_or` turns that into the empty
        // expected message.
        QCOMPARE(recipes::validateProduct(width, height, rows, name).value_or(QString()), message);
    }

    void detailsPlacement()
    {
        QCOMPARE(recipes::detailsPlacement(1280, 23, 20, 1), QRect(236, 44, 330, 650));
        // In both rows left is half the screen width (integer division) minus 404: 1280 gives 640
        // − 404 = 236, and 1025 gives 512 − 404.
        QCOMPARE(recipes::detailsPlacement(1025, 0, 0, 0).left(), 512 - 404);
    }
};

QTEST_GUILESS_MAIN(TestProductRules)
#include "tst_productrules.moc"

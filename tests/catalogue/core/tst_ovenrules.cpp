// The oven page's rules without widgets: length classes, the lengths a save
// stores, and the sketch and zone-edit geometry.

#include "catalogue/core/OvenRules.h"
#include "catalogue/core/OvenSketch.h"

#include <QtTest>

class TestOvenRules : public QObject {
    Q_OBJECT

private slots:
    void lengthTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cls");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("length");
        // checkNumber classes, by these rows: 1 for digits only, 0 for one point, -2 for any other
        // character, -1 for empty; only empty and class 1 give a stored length.
        QTest::newRow("empty stores 0") << "" << -1 << true << 0;
        QTest::newRow("120") << "120" << 1 << true << 120;
        QTest::newRow("leading zero") << "007" << 1 << true << 7;
        QTest::newRow("largest long") << "2147483647" << 1 << true << 2147483647;
        // One past the qint32 maximum is still classed as whole but gives no stored length.
        QTest::newRow("past the long range") << "2147483648" << 1 << false << 0;
        QTest::newRow("12.5 is not whole") << "12.5" << 0 << false << 0;
        QTest::newRow("lone point") << "." << 0 << false << 0;
        QTest::newRow("two points") << "1.2.3" << -2 << false << 0;
        QTest::newRow("letter") << "12a" << -2 << false << 0;
        QTest::newRow("sign") << "-5" << -2 << false << 0;
        QTest::newRow("leading blank") << " 12" << -2 << false << 0;
        // Full-width digits are classed as other characters, so only ASCII digits count.
        QTest::newRow("full-width digit") << QStringLiteral("１２") << -2 << false << 0;
    }

    void lengthTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, cls);
        QFETCH(bool, stored);
        QFETCH(int, length);
        QCOMPARE(catalogue::checkNumber(text), cls);
        const std::optional<qint32> v = catalogue::zoneLength(text);
        QCOMPARE(v.has_value(), stored);
        if (stored)
            QCOMPARE(*v, length);
    }

    void firstRefusedZone()
    {
        catalogue::LengthCheck c = catalogue::checkLengths({"100", "110", "1a", "130", "14.0"});
        // refusedZone counts from 1: "1a" is the third text, and the later "14.0" does not change
        // it; with any refusal no length is kept.
        QCOMPARE(c.refusedZone, 3);
        QVERIFY(c.lengths.empty());
        c = catalogue::checkLengths({"100", "", "0120"});
        // 0 means no zone was refused; empty stores 0 and "0120" stores 120.
        QCOMPARE(c.refusedZone, 0);
        QCOMPARE(c.lengths, (std::vector<qint32>{100, 0, 120}));
        QCOMPARE(catalogue::refusedLengthText(3), QStringLiteral("3   非法字符"));
    }

    void newZoneLength_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("length");
        QTest::newRow("120") << "120" << 120;
        // Unlike zoneLength, a shown 12.5 keeps its whole part, 12.
        QTest::newRow("12.5") << "12.5" << 12;
        QTest::newRow("empty") << "" << 0;
    }

    void newZoneLength()
    {
        QFETCH(QString, shown);
        QFETCH(int, length);
        QCOMPARE(catalogue::newZoneLength(shown), length);
    }

    void sketch_data()
    {
        // Corners as drawn: (left, top) included, (right, bottom) excluded.
        QTest::addColumn<int>("zones");
        QTest::addColumn<QRect>("body");
        QTest::addColumn<QRect>("base");
        QTest::addColumn<QPolygon>("hood");
        QTest::addColumn<QRect>("tower");
        // Turns exclusive right and bottom edges into QRect's inclusive corner: r(335, 350, 465,
        // 400) is 130 wide and 50 high.
        auto r = [](int l, int t, int rt, int b) { return QRect(QPoint(l, t), QPoint(rt - 1, b - 1)); };
        // The body is 40 per zone plus 10 wide, centred on 400 (335 to 465 for 3 zones). The base
        // is inset 28 on each side, the hood's top is 17 and 18 inside the base's ends, and the
        // tower stands at the body's right edge less 15.
        QTest::newRow("3 zones") << 3 << r(335, 350, 465, 400) << r(363, 399, 437, 417)
                                 << QPolygon({{363, 350}, {380, 330}, {419, 330}, {437, 350}})
                                 << QRect(450, 300, 8, 50);
        QTest::newRow("4 zones") << 4 << r(315, 350, 485, 400) << r(343, 399, 457, 417)
                                 << QPolygon({{343, 350}, {360, 330}, {439, 330}, {457, 350}})
                                 << QRect(470, 300, 8, 50);
        QTest::newRow("16 zones") << 16 << r(75, 350, 725, 400) << r(103, 399, 697, 417)
                                  << QPolygon({{103, 350}, {120, 330}, {679, 330}, {697, 350}})
                                  << QRect(710, 300, 8, 50);
    }

    void sketch()
    {
        QFETCH(int, zones);
        QFETCH(QRect, body);
        QFETCH(QRect, base);
        QFETCH(QPolygon, hood);
        QFETCH(QRect, tower);
        const catalogue::OvenSketch s = catalogue::ovenSketch(zones);
        QCOMPARE(s.body, body);
        QCOMPARE(s.base, base);
        QCOMPARE(s.hood, hood);
        QCOMPARE(s.tower, tower);
    }

    void zoneEdits_data()
    {
        QTest::addColumn<int>("zones");
        QTest::addColumn<QList<int>>("lefts");
        // Edits start 8 right of the body's left edge (335 + 8 = 343) and step 40 per zone.
        QTest::newRow("3 zones") << 3 << QList<int>{343, 383, 423};
        QTest::newRow("16 zones") << 16 << QList<int>{83,  123, 163, 203, 243, 283, 323, 363,
                                                      403, 443, 483, 523, 563, 603, 643, 683};
    }

    void zoneEdits()
    {
        QFETCH(int, zones);
        QFETCH(QList<int>, lefts);
        for (int j = 0; j < zones; ++j)
            QCOMPARE(catalogue::zoneEditRect(zones, j), QRect(lefts.at(j), 365, 35, 20));
    }

    void shownZonesBounded()
    {
        // Counts below 0 show no edit, and counts past kMaxZoneEdits are held to it.
        QCOMPARE(catalogue::shownZones(-3), 0);
        QCOMPARE(catalogue::shownZones(7), 7);
        QCOMPARE(catalogue::shownZones(18), catalogue::kMaxZoneEdits);
    }
};

QTEST_GUILESS_MAIN(TestOvenRules)
#include "tst_ovenrules.moc"

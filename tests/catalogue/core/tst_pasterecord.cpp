// The paste record's tables: type codes, the wizard's boxes and their
// single-precision range check, the preset window of a new supplier.

#include "catalogue/core/PasteRecord.h"

#include <QtTest>

#include <set>

namespace {

// Walks the boxes pasteWizardBoxes gives for the page and returns the first one whose id matches,
// so a row of ranges() names its box by page and id.
const catalogue::PasteBox *findBox(int page, int id)
{
    for (const catalogue::PasteBox &b : catalogue::pasteWizardBoxes(page))
        if (b.id == id)
            return &b;
    // Null when the page has no box with that id, such as a page with no boxes; ranges() checks
    // for it before it dereferences.
    return nullptr;
}

} // namespace

// Checks the paste record's fixed tables through data-driven slots: each *_data slot adds rows,
// and Qt runs the slot of the same name once per row.
class TestPasteRecord : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a name with the code pasteTypeCode should give; code 0 marks a text that
    // names no type.
    void typeCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("免洗") << QStringLiteral("免洗") << 1;
        QTest::newRow("水溶性") << QStringLiteral("水溶性") << 2;
        QTest::newRow("低残留") << QStringLiteral("低残留") << 3;
        QTest::newRow("无铅") << QStringLiteral("无铅") << 4;
        QTest::newRow("RMA") << QStringLiteral("RMA") << 5;
        // An empty name gives code 0, as every other text that is not exactly one of the five
        // names does.
        QTest::newRow("empty") << QString() << 0;
        // The match is exact: a trailing blank, another letter case or a code given in place of a
        // name each give 0.
        QTest::newRow("trailing blank") << QStringLiteral("无铅 ") << 0;
        QTest::newRow("other case") << QStringLiteral("rma") << 0;
        QTest::newRow("a code is no name") << QStringLiteral("4") << 0;
    }

    // Checks both directions. For example "RMA" must give 5, and then pasteTypeName("5") must give
    // "RMA" back.
    void typeCodes()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(catalogue::pasteTypeCode(name), code);
        // The reverse check is skipped for code 0, because 0 is the "no type" result and has no
        // name.
        if (code)
            QCOMPARE(catalogue::pasteTypeName(QString::number(code)), name);
    }

    // pasteTypeName takes the code as text, and every text here must give an empty name: "0" and
    // "6" lie outside the codes, " 4" and "04" are not written exactly, and a name is not a code.
    void typeNameOutsideCodes()
    {
        // The code itself is the failure message, so a failing entry names itself.
        for (const char *code : {"0", "6", "", " 4", "04", "无铅"})
            QVERIFY2(catalogue::pasteTypeName(QString::fromUtf8(code)).isEmpty(), code);
    }

    // Typed numbers against the boxes' ranges, in single precision.
    void ranges_data()
    {
        // Columns: the wizard page, the box's id on it, the number typed, and whether the box
        // accepts it.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("id");
        QTest::addColumn<double>("typed");
        QTest::addColumn<bool>("accepted");
        // The same 20 is accepted by one box and refused by another, so each box carries its own
        // range.
        QTest::newRow("Min Reflow 20") << 2 << 1049 << 20.0 << true;
        QTest::newRow("Target Reflow 20") << 2 << 1051 << 20.0 << false;
        // As a double, 0.1 is slightly less than float(0.1). The row passes only because the check
        // compares in single precision.
        QTest::newRow("Min Ramp 0.1 (float bound)") << 2 << 1245 << 0.1 << true;
        QTest::newRow("Max Ramp 5") << 2 << 1244 << 5.0 << true;
        // 5.01 lies just above the maximum that the row before accepts.
        QTest::newRow("Max Ramp 5.01") << 2 << 1244 << 5.01 << false;
        QTest::newRow("Min Soak Time 0.1") << 3 << 1041 << 0.1 << true;
        QTest::newRow("Target TAL 0.09") << 4 << 1034 << 0.09 << false;
        QTest::newRow("Liquidous 400") << 5 << 1238 << 400.0 << true;
        QTest::newRow("Liquidous 400.5") << 5 << 1238 << 400.5 << false;
        QTest::newRow("Min Cool -10") << 5 << 1029 << -10.0 << true;
        QTest::newRow("Min Cool -10.01") << 5 << 1029 << -10.01 << false;
        // A double beyond float's range must be refused rather than turned into an out-of-range
        // single.
        QTest::newRow("beyond float") << 5 << 1238 << 1e300 << false;
        QTest::newRow("below float") << 5 << 1029 << -1e300 << false;
    }

    // Finds the box, checks whether the typed number is accepted, and checks which value comes
    // back.
    void ranges()
    {
        QFETCH(int, page);
        QFETCH(int, id);
        QFETCH(double, typed);
        QFETCH(bool, accepted);
        const catalogue::PasteBox *box = findBox(page, id);
        QVERIFY(box);
        // The result is optional: it holds a value only when the box accepts the number.
        const auto v = catalogue::acceptPasteValue(typed, *box);
        QCOMPARE(v.has_value(), accepted);
        // An accepted number comes back as its single-precision rounding, float(typed), and not as
        // the double that was typed.
        if (accepted)
            QCOMPARE(*v, float(typed));
    }

    // No range of pages 2 to 4 takes 0; every default lies in its range and
    // shows in its short form; each page edits its values once, and pages 2
    // to 5 together edit the whole window.
    void boxes()
    {
        // Collects the value index of each box; a value edited by two boxes fails the insert
        // below.
        std::set<int> edited;
        // Page 5 is included for the default and uniqueness checks.
        for (int page = 2; page <= 5; ++page) {
            for (const catalogue::PasteBox &b : catalogue::pasteWizardBoxes(page)) {
                // Page 5 is left out of the zero rule.
                if (page < 5)
                    QVERIFY2(!catalogue::acceptPasteValue(0.0, b), qPrintable(catalogue::pasteColumn(b.value)));
                // Each box's default, widened to double, must pass its own box's check.
                QVERIFY(catalogue::acceptPasteValue(double(b.initial), b));
                // insert reports false for a value that is already in the set, which catches a
                // value edited on two boxes.
                QVERIFY(edited.insert(b.value).second);
            }
        }
        // Pages 2 to 5 together must cover every value of the window once.
        QCOMPARE(int(edited.size()), int(catalogue::kPasteValueCount));
        // pasteBoxText gives the short form: 0.1f shows as "0.1" and not as its float expansion,
        // whole numbers show without a point, and the minus sign is kept.
        QCOMPARE(catalogue::pasteBoxText(0.1f), QStringLiteral("0.1"));
        QCOMPARE(catalogue::pasteBoxText(0.8f), QStringLiteral("0.8"));
        QCOMPARE(catalogue::pasteBoxText(230.0f), QStringLiteral("230"));
        QCOMPARE(catalogue::pasteBoxText(-3.0f), QStringLiteral("-3"));
        QCOMPARE(catalogue::pasteBoxText(183.3f), QStringLiteral("183.3"));
        // Page 1 has no boxes, so its range checks have nothing to do.
        QVERIFY(catalogue::pasteWizardBoxes(1).empty());
    }

    // The supplier's preset window sets each of the 24 values once, and each
    // lies within the wizard's range, so an edit that changes nothing passes.
    void presetWindow()
    {
        // The value indexes of the presets seen so far, used to catch a value that is set twice.
        std::set<int> seen;
        for (const catalogue::PastePreset &p : catalogue::supplierPresetWindow()) {
            QVERIFY(seen.insert(p.value).second);
            // For each preset, finds the boxes on pages 2 to 5 that edit its value, and requires
            // the preset's number to pass each one.
            for (int page = 2; page <= 5; ++page)
                for (const catalogue::PasteBox &b : catalogue::pasteWizardBoxes(page))
                    if (b.value == p.value)
                        QVERIFY2(catalogue::acceptPasteValue(p.number, b), qPrintable(catalogue::pasteColumn(p.value)));
        }
        // Together the presets set as many distinct values as the window holds.
        QCOMPARE(int(seen.size()), int(catalogue::kPasteValueCount));
        // The column name keeps its two spaces exactly as written here.
        QCOMPARE(catalogue::pasteColumn(catalogue::MaxSoakRate), QStringLiteral("Max Soak  Rate"));
        // A new supplier's default paste is named after the supplier, with "-New" appended.
        QCOMPARE(catalogue::defaultPasteName(QStringLiteral("N")), QStringLiteral("N-New"));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestPasteRecord)
#include "tst_pasterecord.moc"

/*
 * Tests the shell's field checks and screen scaling. ddx::checkReal and ddx::checkInt parse a
 * field's text against inclusive bounds: on success they write the value and show no box, and on
 * failure they show one Ok box and leave the output untouched. msg::Recorder collects those boxes
 * so each test can inspect them. The scaling test installs fixed metrics through
 * scaling::ScopedMetrics and checks the derived factors and the truncation in scaling::scaled.
 */
#include <QtTest>

#include <QLineEdit>

#include "shell/DataExchange.h"
#include "shell/Scaling.h"
#include "shell/core/MessageBox.h"

class TestDataExchange : public QObject {
    Q_OBJECT
private slots:
    void realField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<double>("value");
        const QString notANumber = QStringLiteral("请键入一个数。");
        // Surrounding blanks and tabs are accepted: " 12.5\t" yields 12.5.
        QTest::newRow("in range") << " 12.5\t" << 1.0 << 3000.0 << "" << 12.5;
        // Bounds are inclusive, so the maximum itself passes.
        QTest::newRow("bound itself") << "3000" << 1.0 << 3000.0 << "" << 3000.0;
        QTest::newRow("exponent") << "1e2" << 1.0 << 3000.0 << "" << 100.0;
        QTest::newRow("zero") << "0.0" << 0.0 << 1.0 << "" << 0.0;
        QTest::newRow("above") << "3000.5" << 1.0 << 3000.0 << QStringLiteral("“请填入一个在1和3000之间的数字。”")
                               << 0.0;
        QTest::newRow("below, real bounds")
            << "0" << 0.1 << 3.5 << QStringLiteral("“请填入一个在0.1和3.5之间的数字。”") << 0.0;
        // Bounds are printed with six significant digits: 1/3 shows as 0.333333 and 1234567 as
        // 1.23457e+06.
        QTest::newRow("six digits") << "0.1" << 1.0 / 3.0 << 1234567.0
                                    << QStringLiteral("“请填入一个在0.333333和1.23457e+06之间的数字。”") << 0.0;
        QTest::newRow("letters") << "abc" << 1.0 << 3000.0 << notANumber << 0.0;
        QTest::newRow("trailing letters") << "12abc" << 1.0 << 3000.0 << notANumber << 0.0;
        QTest::newRow("empty") << "" << 1.0 << 3000.0 << notANumber << 0.0;
        QTest::newRow("comma decimal") << "1,5" << 1.0 << 3000.0 << notANumber << 0.0;
        QTest::newRow("hex") << "0x10" << 1.0 << 3000.0 << notANumber << 0.0;
        QTest::newRow("nan") << "nan" << 1.0 << 3000.0 << notANumber << 0.0;
        // A value overflowing a double gets the shared message rather than the range message.
        QTest::newRow("overflow") << "1e999" << 1.0 << 3000.0 << notANumber << 0.0;
        QTest::newRow("full-width digits") << QStringLiteral("１２") << 1.0 << 3000.0 << notANumber << 0.0;
    }

    void realField()
    {
        QFETCH(QString, text);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, message);
        QFETCH(double, value);
        // Collects the boxes the check shows. A null field means only the text is checked.
        msg::Recorder rec;
        // -1 marks the output so that a failed check can be seen to have written nothing.
        double out = -1;
        const bool ok = ddx::checkReal(nullptr, text, min, max, &out);
        QCOMPARE(ok, message.isEmpty());
        if (ok) {
            QVERIFY(rec.boxes.isEmpty());
            QCOMPARE(out, value);
        } else {
            QCOMPARE(rec.texts(), QStringList{message});
            QCOMPARE(rec.boxes[0].caption, QStringLiteral("Quelmar3"));
            QCOMPARE(rec.boxes[0].buttons, msg::Buttons::Ok);
            QCOMPARE(out, -1.0); // nothing written
        }
    }

    void intField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("value");
        const QString notAnInt = QStringLiteral("请键入一个整数。");
        QTest::newRow("in range") << " 42 " << 0 << 99 << "" << 42;
        QTest::newRow("plus sign") << "+7" << 0 << 99 << "" << 7;
        QTest::newRow("negative") << "-5" << -10 << 99 << "" << -5;
        QTest::newRow("above") << "100" << 0 << 99 << QStringLiteral("“请填入一个在0和99之间的整数。”") << 0;
        QTest::newRow("below") << "-11" << -10 << 10 << QStringLiteral("“请填入一个在-10和10之间的整数。”") << 0;
        QTest::newRow("real") << "1.5" << 0 << 99 << notAnInt << 0;
        QTest::newRow("empty") << "" << 0 << 99 << notAnInt << 0;
        QTest::newRow("inner blank") << "1 2" << 0 << 99 << notAnInt << 0;
        // A number too large for the integer parse gets the shared message, not the range message.
        QTest::newRow("too large") << "99999999999" << 0 << 99 << notAnInt << 0;
    }

    void intField()
    {
        QFETCH(QString, text);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QString, message);
        QFETCH(int, value);
        msg::Recorder rec;
        // The output is a long while the bounds are ints, so the expected value is widened before
        // comparing.
        long out = -1;
        const bool ok = ddx::checkInt(nullptr, text, min, max, &out);
        QCOMPARE(ok, message.isEmpty());
        if (ok)
            QCOMPARE(out, long(value));
        else {
            QCOMPARE(rec.texts(), QStringList{message});
            QCOMPARE(out, -1L);
        }
    }

    void failedEditGetsFocusWithItsTextSelected()
    {
        msg::Recorder rec;
        QWidget w;
        auto *other = new QLineEdit(&w);
        auto *edit = new QLineEdit(QStringLiteral("x1"), &w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Focus starts on another edit, so the check itself must move it.
        other->setFocus();
        double out = 0;
        // This overload reads the text from the edit. On failure it focuses the edit and selects
        // all of its text.
        QVERIFY(!ddx::checkReal(edit, 0, 10, &out));
        // Focus changes arrive through the event loop, so the test waits for them.
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), QStringLiteral("x1"));
        QCOMPARE(rec.boxes.size(), 1);
    }

    // A field showing its stored text is not checked and keeps the caller's
    // value; typed over (even with another bad value), it is checked again,
    // and typed back to what was shown it is untouched again.
    void storedFieldIsCheckedOnlyWhenTyped()
    {
        msg::Recorder rec;
        QLineEdit edit;
        edit.setText(QStringLiteral("0"));
        long out = 7;
        // Text set with setText is not stored, so "0" is checked and fails the minimum of 3,
        // giving the first box.
        QVERIFY(!ddx::checkInt(&edit, 3, 16, &out)); // a text the program set, not stored
        // Marks "0" as the edit's stored text, so that text now counts as unchanged.
        ddx::showStored(&edit, QStringLiteral("0"));
        QVERIFY(!ddx::changed(&edit));
        QVERIFY(ddx::checkInt(&edit, 3, 16, &out));
        QCOMPARE(out, 7L);
        edit.setText(QStringLiteral("20"));
        QVERIFY(ddx::changed(&edit));
        QVERIFY(!ddx::checkInt(&edit, 3, 16, &out));
        edit.setText(QStringLiteral("0"));
        QVERIFY(ddx::checkInt(&edit, 3, 16, &out));
        // One box from the program-set "0" and one from the typed "20".
        QCOMPARE(rec.boxes.size(), 2);
    }

    void screenScaling()
    {
        scaling::SystemMetrics m;
        m.screenWidth = 1024;
        m.screenHeight = 768;
        m.captionHeight = 19;
        m.menuHeight = 19;
        m.borderHeight = 1;
        const scaling::ScopedMetrics scoped(m);
        // While scoped is alive, systemMetrics returns m.
        QCOMPARE(scaling::systemMetrics().menuHeight, 19);
        const auto chart = scaling::chartFactors();
        const auto viewer = scaling::viewerFactors();
        // 0.8 is 1024 / 1280, so a 1280-wide layout maps onto the 1024-pixel screen.
        QCOMPARE(chart.x, 0.8f);
        // 768 - 38 - 38 - 4 - 2 = 686; 768 - 38 - 19 - 2 = 709
        QCOMPARE(chart.y, 686.0f / 948.0f);
        QCOMPARE(viewer.y, 709.0f / 948.0f);
        // 1280 × 0.8 gives exactly 1024.
        QCOMPARE(scaling::scaled(1280, chart.x), 1024);
        QCOMPARE(scaling::scaled(199, chart.y), 144);  // 144.0021: truncated
        QCOMPARE(scaling::scaled(950, viewer.y), 710); // 710.49: truncated, not rounded
        QCOMPARE(scaling::scaled(-5, 0.5f), -2);       // toward zero
    }
};

// Generates main for the test class. The moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestDataExchange)
#include "tst_dataexchange.moc"

// The digits-only field: what typing and pasting leave in it, and the hint
// beside it whenever the operator's key or paste is refused.
#include "controls/DigitsEdit.h"

#include "support/DigitsHint.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>
#include <QtTest>

using testsupport::digitsHint;

class TestDigitsEdit : public QObject {
    Q_OBJECT
private slots:
    void input_data();
    void input();
    void hintBesideTheFieldUntilItLosesTheFocus();
};

// Each row starts the field with a text, types its keys one at a time, then pastes one whole
// string, and gives the text left in the field and whether the hint shows.
void TestDigitsEdit::input_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hint");
    QTest::newRow("digits typed") << ""
                                  << "125"
                                  << ""
                                  << "125" << false;
    // The point is refused, and said: the hint is still there after the 5.
    QTest::newRow("12.5 typed") << ""
                                << "12.5"
                                << ""
                                << "125" << true;
    // The minus sign is refused and the 3 after it is taken.
    QTest::newRow("a sign typed") << ""
                                  << "-3"
                                  << ""
                                  << "3" << true;
    // The blank typed after the starting 1 is refused.
    QTest::newRow("a blank typed") << "1"
                                   << " "
                                   << ""
                                   << "1" << true;
    QTest::newRow("digits pasted") << "1"
                                   << ""
                                   << "25"
                                   << "125" << false;
    // A paste is taken whole or refused whole: never 125 from 12.5.
    QTest::newRow("12.5 pasted") << ""
                                 << ""
                                 << "12.5"
                                 << "" << true;
    // The comma form is refused whole as well, and the 7 already there stays.
    QTest::newRow("12,5 pasted") << "7"
                                 << ""
                                 << "12,5"
                                 << "7" << true;
    // These full-width characters count as decimal digits in Unicode, yet the field refuses them.
    QTest::newRow("a full-width digit pasted") << ""
                                               << "" << QString::fromUtf8("１２") << "" << true;
}

void TestDigitsEdit::input()
{
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(bool, hint);
    QWidget window;
    window.resize(200, 100);
    auto *edit = new DigitsEdit(&window);
    edit->setGeometry(10, 10, 80, 22);
    window.show();
    edit->setText(start);
    // Cursor at the end with nothing selected, so typed and pasted text lands after the starting
    // text.
    edit->end(false);
    QTest::keyClicks(edit, typed);
    if (!pasted.isEmpty()) {
        // The paste goes through the system clipboard and the platform's paste key sequence, as
        // for the operator.
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(edit, QKeySequence::Paste);
    }
    QCOMPARE(edit->text(), text);
    // digitsHint reads the hint's text, empty when no hint is shown.
    QCOMPARE(digitsHint(edit), hint ? QStringLiteral("只能输入数字") : QString());
}

void TestDigitsEdit::hintBesideTheFieldUntilItLosesTheFocus()
{
    QWidget window;
    window.resize(300, 100);
    auto *edit = new DigitsEdit(&window);
    edit->setGeometry(20, 30, 80, 22);
    auto *other = new QLineEdit(&window);
    other->setGeometry(150, 30, 80, 22);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A text the program puts in stays as it is, with no hint.
    edit->setText(QStringLiteral("12.5"));
    QCOMPARE(edit->text(), QStringLiteral("12.5"));
    QCOMPARE(digitsHint(edit), QString());

    edit->setFocus();
    QTest::keyClicks(edit, "x");
    QCOMPARE(digitsHint(edit), QStringLiteral("只能输入数字"));
    const auto *label = edit->findChild<QLabel *>(QStringLiteral("digitsHint"));
    // The hint sits just under the field in screen coordinates, left edges aligned, 2 pixels below
    // its bottom; this field is 22 high, so that is its local (0, 24).
    QCOMPARE(label->pos(), edit->mapToGlobal(QPoint(0, edit->height() + 2)));
    other->setFocus();
    // QTRY_COMPARE keeps processing events until the hint has gone, since it leaves only after the
    // focus has moved.
    QTRY_COMPARE(digitsHint(edit), QString());
}

QTEST_MAIN(TestDigitsEdit)
#include "tst_digitsedit.moc"

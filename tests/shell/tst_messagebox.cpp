/*
 * Tests three shell pieces: message boxes routed through a sink, Qt's Chinese texts and locale,
 * and the page registry that maps command ids to openers. The first test's Recorder gives back its
 * queued answers and records each box's text and caption. The second installs Qt's translation and
 * the widget sink, answers the real modal box from a timer, then resets the sink. The third clears
 * the registry before and after so its entries reach no other test.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QMessageBox>

#include "shell/MessageBoxSink.h"
#include "shell/PageRegistry.h"
#include "shell/QtLanguage.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void recorderAnswersInOrderThenFallsBack()
    {
        msg::Recorder rec;
        rec.answers = {msg::Answer::No};
        QCOMPARE(msg::show(nullptr, "a", "c", msg::Buttons::YesNo), msg::Answer::No);
        // With the queued answers used up, this box gets Yes, and its empty caption becomes
        // msg::defaultCaption().
        QCOMPARE(msg::show(nullptr, "b", QString(), msg::Buttons::YesNo), msg::Answer::Yes);
        QCOMPARE(rec.texts(), QStringList({"a", "b"}));
        QCOMPARE(rec.boxes[0].caption, QString("c"));
        QCOMPARE(rec.boxes[1].caption, msg::defaultCaption());
    }

    // Qt's own words come from its Chinese translation and locale; the
    // program's number texts keep their C format.
    void qtTextsInChinese()
    {
        QVERIFY2(qtlanguage::install(*QCoreApplication::instance()), "Qt's zh_CN translation is not installed");
        msg::installWidgetSink();
        QStringList shown;
        // The zero timer fires inside the modal box's event loop; clicking No there is what makes
        // show return No.
        QTimer::singleShot(0, [&shown] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *b : box->buttons())
                shown << b->text();
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(msg::show(nullptr, QStringLiteral("删除?"), QString(), msg::Buttons::YesNoCancel), msg::Answer::No);
        // Sorted so the check does not rest on the order buttons() gives.
        shown.sort();
        QCOMPARE(shown, QStringList({QStringLiteral("取消"), QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}));
        // Drops the widget sink so later boxes do not open real widgets.
        msg::setDefaultSink(nullptr);

        QCOMPARE(QLocale().monthName(3), QStringLiteral("三月"));
        QCalendarWidget calendar;
        QCOMPARE(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
        // The number keeps its '.' and eight-character width under the Chinese locale.
        QCOMPARE(conv::format("%8.1f", 12345.6), QStringLiteral(" 12345.6"));
        QCOMPARE(QString::number(1234.5, 'f', 2), QStringLiteral("1234.50"));
    }

    void pageRegistryRunsOnlyRegisteredCommands()
    {
        pages::clear();
        int opened = 0;
        pages::registerPage(1004, [&](QWidget *) { ++opened; });
        QVERIFY(pages::openPage(1004, nullptr));
        // An unregistered id returns false without running any opener.
        QVERIFY(!pages::openPage(1005, nullptr));
        QCOMPARE(opened, 1);
        pages::clear();
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"

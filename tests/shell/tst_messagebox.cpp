#include <QtTest>

#include "shell/PageRegistry.h"
#include "shell/core/MessageBox.h"

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void recorderAnswersInOrderThenFallsBack()
    {
        msg::Recorder rec;
        rec.answers = {msg::Answer::No};
        QCOMPARE(msg::show(nullptr, "a", "c", msg::Buttons::YesNo), msg::Answer::No);
        QCOMPARE(msg::show(nullptr, "b", QString(), msg::Buttons::YesNo), msg::Answer::Yes);
        QCOMPARE(rec.texts(), QStringList({"a", "b"}));
        QCOMPARE(rec.boxes[0].caption, QString("c"));
        QCOMPARE(rec.boxes[1].caption, msg::defaultCaption());
    }

    void pageRegistryRunsOnlyRegisteredCommands()
    {
        pages::clear();
        int opened = 0;
        pages::registerPage(1004, [&](QWidget *) { ++opened; });
        QVERIFY(pages::openPage(1004, nullptr));
        QVERIFY(!pages::openPage(1005, nullptr));
        QCOMPARE(opened, 1);
        pages::clear();
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"

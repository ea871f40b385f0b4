// The run viewer window: placement over the main client area, one window per
// open, the report tab's print preview through the hub, closing deletes it,
// the report printer chosen by the first run's logger capacity.
#include "viewer/ProfileViewer.h"
#include "viewer/ReportPrinter.h"
#include "viewer/core/Printer.h"
#include "viewer/core/RunState.h"

#include "shell/PageRegistry.h"
#include "shell/PyrotraceView.h"
#include "shell/Scaling.h"
#include "shell/core/Commands.h"
#include "shell/core/Globals.h"
#include "support/Database.h"
#include "support/OpenViewers.h"

#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {

// The viewer windows open over the hub's main window, oldest first.
QList<CProfileViewer *> viewersOf(QWidget &hub)
{
    return hub.window()->findChildren<CProfileViewer *>(Qt::FindDirectChildrenOnly);
}

} // namespace

class TestProfileViewer : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void layout();
    void reportTabPreviews();
    void windowsPerOpen_closeDeletes();
    void printerByTheFirstRun_data();
    void printerByTheFirstRun();
};

void TestProfileViewer::cleanup()
{
    pages::clear();
    testsupport::closeOpenViewers();
    clearMainClientSource(this);
}

void TestProfileViewer::layout()
{
    const scaling::ScopedMetrics metrics({1280, 1024, 20, 20, 1});
    const QRect client(0, 40, 1280, 950);
    setMainClientSource(this, [client] { return client; });
    CPyrotraceView hub;
    CProfileViewer *v = CProfileViewer::open(&hub);
    QCOMPARE(v->geometry(), client);
    QVERIFY(v->testAttribute(Qt::WA_DeleteOnClose));
    // y = (1024 - 2 x 20 - 20 - 2 x 1) / 948
    QCOMPARE(v->m_fWindowScaleY, float(962.0 / 948));
    QCOMPARE(v->tabControl()->geometry(), QRect(0, 0, 1279, int(969 * (962.0f / 948))));
    QCOMPARE(v->mainButton()->geometry(), QRect(1170, 0, 70, 20));
    QCOMPARE(v->tabBar()->count(), 2);
    QCOMPARE(v->tabBar()->tabText(0), QStringLiteral("曲线检视"));
    QCOMPARE(v->tabBar()->tabText(1), QStringLiteral("测试报告"));
    QCOMPARE(v->page()->geometry(), QRect(QPoint(0, 25), v->tabControl()->size()));
    QVERIFY(v->page()->isVisible());
}

void TestProfileViewer::reportTabPreviews()
{
    CPyrotraceView hub;
    CProfileViewer *first = CProfileViewer::open(&hub);
    CProfileViewer *second = CProfileViewer::open(&hub);
    int previews = 0;
    pages::registerPage(cmd::FilePrintPreview, [&](QWidget *parent) {
        ++previews;
        QCOMPARE(parent, &hub);
    });
    second->tabBar()->setCurrentIndex(1);
    QCOMPARE(previews, 1);
    QCOMPARE(second->tabBar()->currentIndex(), 0);
    QVERIFY(first->isVisible());
}

void TestProfileViewer::windowsPerOpen_closeDeletes()
{
    CPyrotraceView hub;
    pages::registerPage(cmd::ProfileViewer, [](QWidget *parent) { CProfileViewer::open(parent); });
    QVERIFY(hub.OnCommand(cmd::ProfileViewer));
    QVERIFY(hub.OnCommand(cmd::ProfileViewer));
    QCOMPARE(viewersOf(hub).size(), 2);
    QPointer<CProfileViewer> first = viewersOf(hub).first();
    QVERIFY(first->isWindow());
    QCOMPARE(first->parentWidget(), hub.window());

    first->mainButton()->click();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(viewersOf(hub).size(), 1);
    QPointer<CProfileViewer> second = viewersOf(hub).first();
    QVERIFY(second->isVisible());
    QTest::keyClick(second, Qt::Key_Escape);
    QTRY_VERIFY(second.isNull());
}

void TestProfileViewer::printerByTheFirstRun_data()
{
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<QString>("printer");
    QTest::newRow("6 inputs") << "6" << viewer::xpsWriterName();
    QTest::newRow("14 inputs") << "14" << viewer::faxPrinterName();
}

void TestProfileViewer::printerByTheFirstRun()
{
    QFETCH(QString, capacity);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(db.exec(QStringLiteral("UPDATE RunData SET ChannelNum = '%1'").arg(capacity)));
    // The run state holds no run yet, or another capacity than the first run's.
    viewer::runState().header.channelNum = capacity == QLatin1String("6") ? QString() : QStringLiteral("6");
    const auto systemList = viewer::printerList();
    viewer::printerList() = [] {
        return QStringList{viewer::faxPrinterName(), viewer::xpsWriterName(), QStringLiteral("PDF")};
    };
    CPyrotraceView hub;
    CProfileViewer::open(&hub);
    viewer::printerList() = systemList;
    QCOMPARE(viewer::runState().header.channelNum, capacity);
    QTEST(viewer::reportPrinter(), "printer");
    viewer::setReportPrinter(QString());
}

QTEST_MAIN(TestProfileViewer)
#include "tst_profileviewer.moc"

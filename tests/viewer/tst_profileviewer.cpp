// The run viewer window: placement over the main client area, one window per
// open, the report tab's print preview through the hub, closing deletes it,
// the report printer chosen by the first run's logger capacity.
#include "viewer/ProfileViewer.h"
#include "viewer/ProfilerViewerPage1.h"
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

#include <memory>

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
    void windowsShareTheStateTheyAreGiven();

private:
    // The run state the viewers are opened on, as the program's start-up
    // hands its own to them.
    const std::unique_ptr<viewer::RunState> m_state = std::make_unique<viewer::RunState>();
};

void TestProfileViewer::cleanup()
{
    pages::clear();
    testsupport::closeOpenViewers();
    g_rcMainClient = QRect();
}

void TestProfileViewer::layout()
{
    const scaling::ScopedMetrics metrics({1280, 1024, 20, 20, 1});
    const QRect client(0, 40, 1280, 950);
    g_rcMainClient = client;
    CPyrotraceView hub;
    CProfileViewer *v = CProfileViewer::open(&hub, *m_state);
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
    CProfileViewer *first = CProfileViewer::open(&hub, *m_state);
    CProfileViewer *second = CProfileViewer::open(&hub, *m_state);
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
    pages::registerPage(cmd::ProfileViewer, [this](QWidget *parent) { CProfileViewer::open(parent, *m_state); });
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
    m_state->header.channelNum = capacity == QLatin1String("6") ? QString() : QStringLiteral("6");
    const auto systemList = viewer::printerList();
    viewer::printerList() = [] {
        return QStringList{viewer::faxPrinterName(), viewer::xpsWriterName(), QStringLiteral("PDF")};
    };
    CPyrotraceView hub;
    CProfileViewer::open(&hub, *m_state);
    viewer::printerList() = systemList;
    QCOMPARE(m_state->header.channelNum, capacity);
    QTEST(viewer::reportPrinter(), "printer");
    viewer::setReportPrinter(QString());
}

void TestProfileViewer::windowsShareTheStateTheyAreGiven()
{
    // Two windows on one state, a third on another: each page works on the
    // state its window was given, and the run one window opens is the run
    // every window on that state sees.
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    const auto other = std::make_unique<viewer::RunState>();
    CPyrotraceView hub;
    const auto pageOf = [](CProfileViewer *v) { return qobject_cast<CProfilerViewerPage1 *>(v->page()); };
    CProfilerViewerPage1 *first = pageOf(CProfileViewer::open(&hub, *m_state));
    CProfilerViewerPage1 *second = pageOf(CProfileViewer::open(&hub, *m_state));
    CProfilerViewerPage1 *third = pageOf(CProfileViewer::open(&hub, *other));
    QVERIFY(first && second && third);
    QCOMPARE(&first->state(), m_state.get());
    QCOMPARE(&second->state(), m_state.get());
    QCOMPARE(&third->state(), other.get());
    QVERIFY(!m_state->header.runId.isEmpty());
    QCOMPARE(other->header.runId, m_state->header.runId);
    m_state->header.runId.clear();
    second->runLists().OnRunClick(0);
    QCOMPARE(first->state().header.runId, other->header.runId);
}

QTEST_MAIN(TestProfileViewer)
#include "tst_profileviewer.moc"

// The chart page on a test database at a 1:1 scale: layout after the start,
// the limits box and the timers, the context menu, a second page's start,
// opening runs by click and after a date change or a deletion, the
// deletion's questions, the legend popup and "show all", the chart in the
// back buffer, and its figures for the run state as it stands.
#include "viewer/ChartSimulation.h"
#include "viewer/MyColour.h"
#include "viewer/ProfileDetails.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/ChartPage.h"

#include "controls/ControlId.h"
#include "controls/MatrixStatic.h"
#include "controls/MyList.h"
#include "controls/MyMovableStatic.h"
#include "controls/MyStatic.h"
#include "report/core/Report.h"
#include "shell/Scaling.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/AlikeNames.h"
#include "support/ChartPageFixture.h"
#include "support/Database.h"
#include "support/ReportPdf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace viewer;

namespace {

// A run of `product` on inputs 1 and 2 (flat 100 and 150 degrees, 300
// samples of 1 s).
// The same for the product whose name is the SQL value `product`.
bool addRunOf(testsupport::DatabaseFixture &db, const QString &product, const QString &date)
{
    const QByteArray text = QByteArray("0100001500").repeated(300);
    return db.exec(QStringLiteral("INSERT INTO RunData (Date, ProductID, RecipeID, \"Sample Period\", TotalCounter, "
                                  "ValidChannel, TCLocation, ChannelNum, \"Run Data\") "
                                  "SELECT '%1', ProductID, 1, 1000, '300', '2', 'a1100000000000000a', '6', "
                                  "CAST('%2' || char(0) AS BLOB) FROM Products WHERE ProductName = %3")
                       .arg(date, QString::fromLatin1(text), product));
}

bool addRun(testsupport::DatabaseFixture &db, const QString &product, const QString &date)
{
    return addRunOf(db, u'\'' + product + u'\'', date);
}

// A run of the starter product on inputs 1 .. `inputs`, each flat at
// `degrees` (300 samples of 1 s).
bool addRunOnInputs(testsupport::DatabaseFixture &db, const QString &date, int inputs, int degrees)
{
    const QByteArray value = QByteArray::number(degrees * 10).rightJustified(5, '0');
    const QByteArray text = value.repeated(inputs * 300);
    const QString mask = u'a' + QString(inputs, u'1') + QString(16 - inputs, u'0') + u'a';
    return db.exec(QStringLiteral("INSERT INTO RunData (Date, ProductID, RecipeID, \"Sample Period\", TotalCounter, "
                                  "ValidChannel, TCLocation, ChannelNum, \"Run Data\") "
                                  "VALUES ('%1', 1, 1, 1000, '300', '%2', '%3', '6', CAST('%4' || char(0) AS BLOB))")
                       .arg(date, QString::number(inputs), mask, QString::fromLatin1(text)));
}

// Every result text of stored channel `c`, joined.
QString resultTexts(const AnalysisResults &r, int c)
{
    QStringList out;
    for (const ChannelTexts *t :
         {&r.riseTimeSec, &r.riseTime, &r.riseRate, &r.preheatMax, &r.wavePeak, &r.secondDipTime, &r.mainDipTime})
        out << (*t)[size_t(c)];
    return out.join(u'|');
}

QString runIdOf(testsupport::DatabaseFixture &db, const QString &date)
{
    return db.scalar(QStringLiteral("SELECT max(RunID) FROM RunData WHERE Date = '%1'").arg(date)).toString();
}

using Page = testsupport::ChartPage;

// The texts of a list's column, top row first.
QStringList columnTexts(const CMyList &list, int column)
{
    QStringList out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out << list.GetItemText(i, column);
    return out;
}

QStringList activeTimers(CProfilerViewerPage1 &p)
{
    QStringList out;
    for (PageTimer id : kPageTimers)
        if (p.isTimerActive(id))
            out << QString::number(int(id));
    return out;
}

// Opens the page's context menu with a right click and reports whether a
// menu showed (closing it again).
bool contextMenuOpens(CProfilerViewerPage1 &p)
{
    // The menu runs its own event loop inside the event: a timer that fires in
    // that loop finds it open and closes it. When the event has been handled,
    // a menu that did not run a loop of its own would still be open.
    bool opened = false;
    const auto closePopup = [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    };
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, closePopup);
    closer.start(0);
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(600, 300), p.mapToGlobal(QPoint(600, 300)));
    QApplication::sendEvent(&p, &e);
    closePopup();
    return opened;
}

// What a page made now over `page`'s run state draws at `page`'s scales,
// size, option boxes and view, once it has worked out its figures: what
// `page` draws, asking for nothing itself, when its figures follow the
// state as it stands. (Made without a start, which would load the run
// again; the test-results mode its construction puts is the state's own.)
struct FreshDrawing {
    QImage buffer;
    ChartGeometry geometry;
};
FreshDrawing drawnByAFreshPage(testsupport::ChartPage &page)
{
    testsupport::ChartPage fresh(&page.state);
    fresh->resize(page->size());
    fresh->view() = page->view();
    for (int id : {pageid::AnnotationsBox, pageid::LimitsBox, pageid::ZonesBox, pageid::HighlightBox, pageid::DeltaTBox,
                   pageid::TimeCompBox})
        fresh->optionBox(id)->setChecked(page->optionBox(id)->isChecked());
    fresh->InvalidateChart();
    fresh->RenderPage();
    return {fresh->backBuffer().copy(), fresh->chartGeometry()};
}

// A chart part made over a page's run state with widgets and requests of
// its own: what it writes reaches the state through its Owned parts, and the
// page hears of none of it.
struct ForeignSimulation {
    explicit ForeignSimulation(RunState &state) : state(state)
    {
        for (CMyMovableStatic *&m : widgets.zoneMarkers)
            m = new CMyMovableStatic(&host);
        widgets.limitsBox = new QCheckBox(&host);
        widgets.zonesBox = new QCheckBox(&host);
        widgets.highlightBox = new QCheckBox(&host);
    }
    ChartPartContext context()
    {
        return ChartPartContext{state,
                                view,
                                [this]() -> const ChartGeometry & { return geometry; },
                                [](const QRect &) {},
                                timers,
                                host,
                                [](MarkMode) {},
                                [](AnalysedCurves) {}};
    }

    RunState &state;
    QWidget host;
    ViewState view;
    ChartGeometry geometry;
    ChartTimers timers{[](PageTimer) {}};
    ChartSimulation::Widgets widgets;
};

} // namespace

class TestViewerPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void layoutAfterStart();
    void limitsBoxAndTimers_data();
    void limitsBoxAndTimers();
    void contextMenu();
    void secondPage_resetsSharedOptions();
    void runClick_opensThatRun();
    void nextRun_keepsNoResultsOfTheRunBefore_data();
    void nextRun_keepsNoResultsOfTheRunBefore();
    void dateChange_reopensTheListedRun();
    void deletion();
    void deletionAgainstAHeldFile();
    void heldFileReadToldOnce();
    void runClickAgainstAHeldFile_keepsTheRunShown();
    void shownRunClickAgainstAHeldFile_tellsTheRefusal();
    void productClickAgainstAHeldFile_keepsTheLists();
    void listChangeAgainstAHeldFile_keepsTheLists_data();
    void listChangeAgainstAHeldFile_keepsTheLists();
    void runDetails_reopensTheRunAsSaved();
    void faultyRun_doubleClickOpensItsDetails_data();
    void faultyRun_doubleClickOpensItsDetails();
    void doubleClicks_openTheDetailsEveryTime_data();
    void doubleClicks_openTheDetailsEveryTime();
    void storedNames_listAndOpenTheirRuns();
    void alikeRecipeNames_openTheRunsOwn_data();
    void alikeRecipeNames_openTheRunsOwn();
    void colourPopup_data();
    void colourPopup();
    void showAll();
    void chartInTheBackBuffer();
    void paintWritesNothing();
    void stateChangedWithoutFiguresStep_drawsAsAPageThatRanIt_data();
    void stateChangedWithoutFiguresStep_drawsAsAPageThatRanIt();
    void writeWithoutRequest_drawsAsAFreshPage_data();
    void writeWithoutRequest_drawsAsAFreshPage();
    void twoPagesOverOneState_drawAndReadTheRunItHolds();
    void reportZones_asPlacedBeforeAnyPaint();
    void report_leavesTheViewersStateAsItWas();
    void noRuns();
    void unreadableRun_data();
    void unreadableRun();
    void chartModes_answerOnlyTheirOwnClicks_data();
    void chartModes_answerOnlyTheirOwnClicks();

private:
    std::unique_ptr<scaling::ScopedMetrics> m_metrics;
};

void TestViewerPage::initTestCase()
{
    m_metrics = std::make_unique<scaling::ScopedMetrics>(testsupport::oneToOne());
}

void TestViewerPage::cleanupTestCase()
{
    m_metrics.reset();
}

void TestViewerPage::layoutAfterStart()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    Page p;
    p.start();
    QCOMPARE(p->view().scaleX, 1.f);
    QCOMPARE(p->view().scaleY, 1.f);
    QCOMPARE(p->enlargeButton()->geometry(), QRect(1160, 525, 80, 18));
    QVERIFY(!p->restoreButton()->isVisible());
    QCOMPARE(p->restoreButton()->geometry(), QRect(1160, 910, 80, 18));
    QVERIFY(!p->deleteButton()->isEnabled());
    QCOMPARE(p->deleteButton()->geometry(), QRect(1000, 525, 100, 18));
    QCOMPARE(p->productList()->geometry(), QRect(0, 545, 236, 388));
    QCOMPARE(p->runList()->geometry(), QRect(238, 545, 1042, 388));
    QVERIFY(!p->cursorTable()->isVisible());
    QCOMPARE(p->swatch(1)->geometry(), QRect(1251, 50, 16, 16));
    QCOMPARE(p->swatch(16)->geometry(), QRect(1251, 350, 16, 16));
    QCOMPARE(p->showAllBox()->geometry(), QRect(1251, 450, 12, 12));
    QCOMPARE(p->optionBox(pageid::LimitsBox)->geometry(), QRect(972, 8, 12, 10));
    QCOMPARE(p->optionIcon(pageid::DeltaTIcon)->geometry(), QRect(1101, 3, 30, 20));
    QCOMPARE(p.readOutText(), testsupport::matrixForm(QStringLiteral("000°C")));
    QVERIFY(p->optionBox(pageid::AnnotationsBox)->isChecked());
    QVERIFY(p->dateFromCover()->isVisible() && !p->dateFromCover()->isEnabled());
    // The starter run is open: one recorded input of a 6-channel logger.
    QCOMPARE(p.state.header.runId, QStringLiteral("1"));
    QCOMPARE(p.state.header.loadedRunId, QStringLiteral("1"));
    QCOMPARE(p.state.samples.count, 200);
    QVERIFY(p->swatch(1)->isEnabled());
    QVERIFY(!p->swatch(2)->isEnabled());
    QCOMPARE(p->swatch(2)->BackColour(), QColor(Qt::white));
    QVERIFY(p->swatch(6)->isVisible() && !p->swatch(7)->isVisible());
    QCOMPARE(p->runList()->GetItemText(0, 1), QStringLiteral("RECIPE"));
    QCOMPARE(p.state.context.zoneCount, 6);                      // the recipe's oven of 4 zones
    QCOMPARE(p.state.results.wavePeak[0], QStringLiteral("25")); // analysed by the chain
    QCOMPARE(activeTimers(p.page), QStringList());
    QVERIFY(boxes.boxes.isEmpty());
}

void TestViewerPage::limitsBoxAndTimers_data()
{
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("clicks"); // 1: checked, 2: checked and unchecked
    QTest::addColumn<QStringList>("timers");
    QTest::addColumn<bool>("markers");
    QTest::newRow("checked") << false << 0 << 1 << QStringList{"4"} << true;
    QTest::newRow("unchecked") << false << 0 << 2 << QStringList{"1", "2", "3"} << false;
    QTest::newRow("checked while zoomed") << true << 0 << 1 << QStringList{"4"} << false;
    QTest::newRow("checked in cursor mode") << false << 1 << 1 << QStringList{"4"} << false;
}

void TestViewerPage::limitsBoxAndTimers()
{
    QFETCH(bool, zoomed);
    QFETCH(int, mode);
    QFETCH(int, clicks);
    testsupport::DatabaseFixture db;
    Page p;
    p.start();
    p->view().zoomed = zoomed;
    p.state.options.reportMode = viewer::ReportMode(mode);
    for (int k = 0; k < clicks; ++k)
        p->optionBox(pageid::LimitsBox)->click();
    QTEST(activeTimers(p.page), "timers");
    QTEST(p->thresholdMarker(pageid::MarkerSoakEnd)->isVisible(), "markers");
    QCOMPARE(p.state.options.showLimits, clicks % 2 == 1);
    QVERIFY(!p->thresholdMarker(pageid::MarkerReference)->isVisible());
}

void TestViewerPage::contextMenu()
{
    testsupport::DatabaseFixture db;
    Page p;
    p.start();
    QVERIFY(contextMenuOpens(p.page));
    std::unique_ptr<QMenu> menu(p->CreateContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    QCOMPARE(texts, (QStringList{"缩小", "游标线标示->游标[测试报告]", "文字叙述标示", "温度点标示", "时间标示",
                                 "时间+温度点标示", "斜率标示", "删除批注", "删除所有批注", "删除鼠标右侧曲线 |->",
                                 "<-| 删除鼠标左侧曲线", "温区位置调整", "设置为背景曲线", "清除背景",
                                 "模拟曲线->优化[测试报告]"}));
    const auto action = [&](int id) {
        for (QAction *a : menu->actions())
            if (a->data().toInt() == id)
                return a;
        return static_cast<QAction *>(nullptr);
    };
    QVERIFY(!action(menuid::ZoomOut)->isEnabled());
    QVERIFY(action(menuid::ReportMode)->isEnabled());
    QVERIFY(action(menuid::SetBackground)->isEnabled());
    QVERIFY(!action(menuid::ClearBackground)->isEnabled());
    QVERIFY(action(menuid::TrimRight)->isEnabled());
    QVERIFY(action(menuid::TextMode)->isEnabled()); // the page's annotations handle it

    p->view().zoomed = true;
    p->OnCommand(menuid::SetBackground);
    p->OnEnlargeChart();
    menu.reset(p->CreateContextMenu());
    QVERIFY(action(menuid::ZoomOut)->isEnabled());
    QVERIFY(!action(menuid::ReportMode)->isEnabled());
    QVERIFY(!action(menuid::SetBackground)->isEnabled());
    QVERIFY(action(menuid::ClearBackground)->isEnabled());
    QVERIFY(action(menuid::TextMode)->isEnabled());
    action(menuid::TextMode)->trigger();
    QCOMPARE(p->view().markMode, MarkMode::Text);

    // No run open: a right click opens no menu.
    p.state.header.runId.clear();
    QVERIFY(!contextMenuOpens(p.page));
}

void TestViewerPage::secondPage_resetsSharedOptions()
{
    testsupport::DatabaseFixture db;
    Page first;
    first.start();
    first->optionBox(pageid::AnnotationsBox)->click();
    QCOMPARE(first.state.options.showAnnotations, false);
    first.state.options.reportMode = ReportMode::Cursors;
    Page second(&first.state);
    QCOMPARE(first.state.options.reportMode, ReportMode::TestResults); // constructing a page
    second.start();
    QCOMPARE(first.state.options.showAnnotations, true); // its start
    QVERIFY(!first->optionBox(pageid::AnnotationsBox)->isChecked());
}

void TestViewerPage::runClick_opensThatRun()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    QVERIFY(addRun(db, "Product", "2013-01-01 10:00:00"));
    Page p;
    p.start();
    // The latest run stands first and is open.
    QCOMPARE(p.state.header.runId, runIdOf(db, "2013-01-02 10:00:00"));
    QCOMPARE(p.state.samples.count, 300);
    QCOMPARE(p->view().runLists.runDate, QStringLiteral("2013-01-02 10:00:00"));
    p->runLists().OnRunClick(2);
    QCOMPARE(p->view().runLists.runDate, QStringLiteral("2012-07-23 09:05:30"));
    QCOMPARE(p.state.header.runId, QStringLiteral("1"));
    QCOMPARE(p.state.header.loadedRunId, QStringLiteral("1"));
    QCOMPARE(p.state.samples.count, 200);
    QCOMPARE(p->runList()->ItemTextColour(2), QColor(255, 0, 0));
    QCOMPARE(p->runList()->ItemTextColour(0), QColor(0, 0, 0));
    QVERIFY(p->deleteButton()->isEnabled());
    p->runLists().OnRunClick(-1); // beside the rows: nothing
    QCOMPARE(p.state.header.runId, QStringLiteral("1"));
}

void TestViewerPage::nextRun_keepsNoResultsOfTheRunBefore_data()
{
    QTest::addColumn<bool>("cursorReport"); // which analyses the next run's opening (none of the results)
    QTest::newRow("test results") << false;
    QTest::newRow("cursor report") << true;
}

void TestViewerPage::nextRun_keepsNoResultsOfTheRunBefore()
{
    QFETCH(bool, cursorReport);
    testsupport::DatabaseFixture db;
    QVERIFY(addRunOnInputs(db, "2013-01-02 10:00:00", 6, 150)); // listed first: open at the start
    QVERIFY(addRunOnInputs(db, "2013-01-01 10:00:00", 4, 100));
    msg::Recorder boxes;
    Page p;
    p.start();
    QCOMPARE(p.state.header.channelCount, 6);
    const QString sixth = resultTexts(p.state.results, 5);
    QVERIFY(sixth.contains(QStringLiteral("150")));
    if (cursorReport)
        p->OnCommand(menuid::ReportMode);

    p->runLists().OnRunClick(1);
    QCOMPARE(p.state.header.channelCount, 4);
    const QString empty = resultTexts(AnalysisResults{}, 0);
    for (int c = 0; c < kChannels; ++c) {
        const QString texts = resultTexts(p.state.results, c);
        QVERIFY2(!texts.contains(QStringLiteral("150")), qPrintable(QString::number(c) + u' ' + texts));
        if (c >= 4 || cursorReport)
            QCOMPARE(texts, empty);
    }
    if (!cursorReport)
        QVERIFY(resultTexts(p.state.results, 3).contains(QStringLiteral("100")));
    QVERIFY(boxes.texts().isEmpty());
}

void TestViewerPage::dateChange_reopensTheListedRun()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    Page p;
    p.start();
    p->runLists().OnRunClick(1); // the starter run of 2012
    QCOMPARE(p.state.header.loadedRunId, QStringLiteral("1"));
    // Only runs up to 2012 are listed now; the first one is loaded.
    p->dateTo()->setDate(QDate(2012, 12, 31));
    QVERIFY(!p->dateToCover()->isVisible());
    QCOMPARE(p->view().runLists.dateTo, QStringLiteral("2012-12-31"));
    QCOMPARE(p->runList()->GetItemCount(), 1);
    QCOMPARE(p.state.header.runId, QStringLiteral("1"));
    QCOMPARE(p.state.header.loadedRunId, p.state.header.runId);
    // Nothing listed: no run named and none loaded.
    p->dateFrom()->setDate(QDate(2014, 1, 1));
    QCOMPARE(p->runList()->GetItemCount(), 0);
    QVERIFY(p.state.header.runId.isEmpty());
    QVERIFY(p.state.header.loadedRunId.isEmpty());
    QCOMPARE(p.state.samples.count, 0);
    QVERIFY(!p->swatch(1)->isVisible());
}

void TestViewerPage::deletion()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.exec("INSERT INTO Products (ProductName, \"Sample Period\", LoggerTypeID, \"X Size\", \"Y Size\", "
                    "ShowPic, Picture) VALUES ('Other', 1000, 2, 1, 1, 0, '')"));
    QVERIFY(addRun(db, "Other", "2013-01-01 10:00:00")); // same date as the one deleted
    QVERIFY(addRun(db, "Product", "2013-01-01 10:00:00"));
    QVERIFY(addRun(db, "Product", "2013-01-03 10:00:00"));
    const QString doomed = runIdOf(db, "2013-01-01 10:00:00");
    msg::Recorder boxes;
    boxes.answers = {msg::Answer::Yes};
    Page p;
    p.start();
    // "Other" stands first: its last run comes before Product's last one.
    QCOMPARE(p->view().runLists.selectedProduct, QByteArray("Other"));
    p->runLists().OnProductClick(1);
    QCOMPARE(p->view().runLists.selectedProduct, QByteArray("Product"));
    QCOMPARE(p->runList()->GetItemCount(), 3);

    p->runList()->clearSelection();
    p->runLists().OnDeleteRun();
    QCOMPARE(boxes.texts().last(), QStringLiteral("请选择要删除的曲线数据"));
    // Two rows selected: the later one in list order is asked for and deleted.
    p->runLists().OnRunClick(0);
    p->runList()->selectRow(0);
    p->runList()->selectionModel()->select(p->runList()->model()->index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(p->runList()->GetItemText(1, 0), QStringLiteral("2013-01-01 10:00:00"));
    boxes.clear();
    p->runLists().OnDeleteRun();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("确定删除 2013-01-01 10:00:00?\n所有相关曲线数据亦同步删除!!!"));
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("警告"));
    QCOMPARE(boxes.boxes[0].buttons, msg::Buttons::YesNo);
    QVERIFY(!p->deleteButton()->isEnabled());
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RunData WHERE RunID = %1").arg(doomed)).toInt(), 0);
    QCOMPARE(db.scalar("SELECT count(*) FROM RunData WHERE Date = '2013-01-01 10:00:00'").toInt(), 1);
    // The first listed run is loaded again.
    QCOMPARE(p.state.header.loadedRunId, p.state.header.runId);
    QCOMPARE(p.state.header.runId, p->runList()->GetItemText(0, 5));

    // Down to one run: refused, the button stays enabled.
    p->runLists().OnRunClick(1);
    boxes.answers = {msg::Answer::Yes};
    p->runList()->selectRow(1);
    p->runLists().OnDeleteRun();
    QCOMPARE(p->runList()->GetItemCount(), 1);
    p->runLists().OnRunClick(0);
    boxes.clear();
    p->runLists().OnDeleteRun();
    QCOMPARE(boxes.texts(), QStringList{"不能删除最后一组数据!"});
    QVERIFY(p->deleteButton()->isEnabled());
}

// Another program takes the file while the operator is asked: the delete
// says so once (the sentence of the held lock and the database's text),
// removes nothing and leaves the lists and the run as they were, with no
// read after it; once the lock is gone the delete lands.
void TestViewerPage::deletionAgainstAHeldFile()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-03 10:00:00"));
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    Page p;
    p.start();
    QCOMPARE(p->runList()->GetItemCount(), 2);
    const QString doomed = p->runList()->GetItemText(1, 5);
    p->runLists().OnRunClick(1);
    p->runList()->selectRow(1);
    const QString loaded = p.state.header.loadedRunId;
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    testsupport::LockAtQuestion boxes;
    boxes.peer = &peer;
    boxes.answers = {msg::Answer::Yes};
    p->deleteButton()->click();
    QCOMPARE(boxes.texts().mid(1), QStringList{db::refusedSaveText(
                                       db::Cause::Locked, QStringLiteral("database is locked"), db::notDeletedText())});
    QCOMPARE(p->runList()->GetItemCount(), 2);
    QCOMPARE(p.state.header.loadedRunId, loaded);
    QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RunData WHERE RunID = %1").arg(doomed)).toInt(), 1);

    // The run still looks chosen and the button is as it was: the retry is
    // the same press, with no other click.
    QVERIFY(p->deleteButton()->isEnabled());
    boxes.clear();
    boxes.answers = {msg::Answer::Yes};
    p->deleteButton()->click();
    QCOMPARE(boxes.boxes.size(), 1); // only the question
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RunData WHERE RunID = %1").arg(doomed)).toInt(), 0);
    QCOMPARE(p->runList()->GetItemCount(), 1);
}

// Another program holds the file while runs are clicked: the failed read is
// told once (the database's text), not again at the next click, and again
// once a click has read the file without error in between.
void TestViewerPage::heldFileReadToldOnce()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-03 10:00:00"));
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    msg::Recorder boxes;
    Page p;
    p.start();
    QCOMPARE(boxes.texts(), QStringList());
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    const QString locked = QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked");
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    p->runLists().OnRunClick(1);
    QCOMPARE(boxes.texts(), QStringList{locked});
    p->runLists().OnRunClick(0);
    QCOMPARE(boxes.texts(), QStringList{locked});
    QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));

    p->runLists().OnRunClick(1);
    QCOMPARE(boxes.texts(), QStringList{locked});
    QCOMPARE(p.state.header.loadedRunId, p->runList()->GetItemText(1, 5));
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    p->runLists().OnRunClick(0);
    QCOMPARE(boxes.texts(), (QStringList{locked, locked}));
    QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 200); // waits again as before
}

// Another program holds the file when a run is clicked: one box, and the
// page still shows the run it showed, its chart drawn as before and its row
// marked as the open one; once the lock is gone the same click opens the run.
void TestViewerPage::runClickAgainstAHeldFile_keepsTheRunShown()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-03 10:00:00"));
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    msg::Recorder boxes;
    Page p;
    p.start();
    p->RenderPage();
    const QImage chart = p->backBuffer().copy();
    const RunState shown = p.state;
    const RunHeader &header = shown.header;
    QVERIFY(shown.samples.count > 0);
    QWidget *rows = p->runList()->viewport();
    const QRect row1 = p->runList()->visualRect(p->runList()->model()->index(1, 0));
    const QString other = p->runList()->GetItemText(1, kRunIdColumn);
    QVERIFY(other != header.runId);

    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    QTest::mouseClick(rows, Qt::LeftButton, {}, row1.center());
    QTRY_VERIFY(!p->runLists().holdsBoxes());
    QCOMPARE(boxes.texts(), QStringList{db::refusedReadText(db::Cause::Locked, QStringLiteral("database is locked"))});
    QVERIFY(p.state.header == header && p.state.samples == shown.samples && p.state.channels == shown.channels);
    QVERIFY(p.state.context == shown.context && p.state.window == shown.window && p.state.results == shown.results);
    QCOMPARE(p->view().runLists.runDate, QStringLiteral("2013-01-03 10:00:00"));
    QCOMPARE(p->runList()->ItemTextColour(0), QColor(255, 0, 0));
    QCOMPARE(p->runList()->ItemTextColour(1), QColor(0, 0, 0));
    const QModelIndexList chosen = p->runList()->selectionModel()->selectedRows();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().row(), 0);
    p->RenderPage();
    QCOMPARE(p->backBuffer(), chart);

    QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
    boxes.clear();
    QTest::mouseClick(rows, Qt::LeftButton, {}, row1.center());
    QCOMPARE(p.state.header.loadedRunId, other);
    QCOMPARE(p->runList()->ItemTextColour(1), QColor(255, 0, 0));
    QVERIFY(!p->runLists().holdsBoxes());
    QCOMPARE(boxes.texts(), QStringList());
}

// Another program holds the file when a product is clicked: one box, and
// the lists, their marks and the run shown stay; once the lock is gone the
// same click lists the product's runs and opens its latest.
// A click on the run shown tells nothing the run told when it opened, but
// a refused read it tells, once, at once.
void TestViewerPage::shownRunClickAgainstAHeldFile_tellsTheRefusal()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-03 10:00:00"));
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    msg::Recorder boxes;
    Page p;
    p.start();
    const RunHeader header = p.state.header;
    const QRect row0 = p->runList()->visualRect(p->runList()->model()->index(0, 0));
    QCOMPARE(p->runList()->GetItemText(0, kRunIdColumn), header.runId);
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    QTest::mouseClick(p->runList()->viewport(), Qt::LeftButton, {}, row0.center());
    QCOMPARE(boxes.texts(), QStringList{db::refusedReadText(db::Cause::Locked, QStringLiteral("database is locked"))});
    QVERIFY(p.state.header == header);
    QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
}

void TestViewerPage::productClickAgainstAHeldFile_keepsTheLists()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.exec("INSERT INTO Products (ProductName, \"Sample Period\", LoggerTypeID, \"X Size\", \"Y Size\", "
                    "ShowPic, Picture) VALUES ('Other', 1000, 2, 1, 1, 0, '')"));
    QVERIFY(addRun(db, "Other", "2013-01-05 10:00:00"));
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    msg::Recorder boxes;
    Page p;
    p.start();
    QCOMPARE(p->productList()->GetItemCount(), 2);
    QCOMPARE(p->productList()->GetItemText(1, 0), QStringLiteral("Other"));
    const RunHeader header = p.state.header;
    const auto runRows = [&] { return columnTexts(*p->runList(), kRunIdColumn); };
    const QStringList listed = runRows();
    QWidget *products = p->productList()->viewport();
    const QPoint other = p->productList()->visualRect(p->productList()->model()->index(1, 0)).center();

    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    QTest::mouseClick(products, Qt::LeftButton, {}, other);
    QCOMPARE(boxes.texts(), QStringList{db::refusedReadText(db::Cause::Locked, QStringLiteral("database is locked"))});
    QCOMPARE(runRows(), listed);
    QVERIFY(p.state.header == header);
    QCOMPARE(p->productList()->ItemTextColour(0), QColor(255, 0, 0));
    QVERIFY(p->productList()->ItemTextColour(1) != QColor(255, 0, 0));
    const QModelIndexList chosen = p->productList()->selectionModel()->selectedRows();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().row(), 0);

    QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
    boxes.clear();
    QTest::mouseClick(products, Qt::LeftButton, {}, other);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(runRows(), QStringList{runIdOf(db, "2013-01-05 10:00:00")});
    QCOMPARE(p.state.header.loadedRunId, runIdOf(db, "2013-01-05 10:00:00"));
    QCOMPARE(p->productList()->ItemTextColour(1), QColor(255, 0, 0));
}

void TestViewerPage::listChangeAgainstAHeldFile_keepsTheLists_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("after"); // the runs listed once the lock is gone
    QTest::newRow("date from") << "from" << QStringList{"2013-01-03 10:00:00"};
    QTest::newRow("date to") << "to" << QStringList{"2012-07-23 09:05:30"};
    QTest::newRow("run deletion") << "delete" << QStringList{"2012-07-23 09:05:30"};
}

// Another program holds the file when the date range changes or a run is
// deleted: one box, and the lists, the range, the pickers and the run shown
// stay as they were; once the lock is gone the same action lands.
void TestViewerPage::listChangeAgainstAHeldFile_keepsTheLists()
{
    QFETCH(QString, action);
    QFETCH(QStringList, after);
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-03 10:00:00"));
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    msg::Recorder boxes;
    Page p;
    p.start();
    const auto listed = [&] {
        return columnTexts(*p->runList(), 0) << QStringLiteral("|") << columnTexts(*p->productList(), 0);
    };
    const QStringList before = listed();
    QCOMPARE(before.size(), 4);
    const RunHeader header = p.state.header;
    const QString boundFrom = p->view().runLists.dateFrom, boundTo = p->view().runLists.dateTo;
    const QDate from = p->dateFrom()->date(), to = p->dateTo()->date();
    if (action == "delete") {
        QTest::mouseClick(p->runList()->viewport(), Qt::LeftButton, {},
                          p->runList()->visualRect(p->runList()->model()->index(0, 0)).center());
        QTRY_VERIFY(!p->runLists().holdsBoxes());
        QVERIFY(p->deleteButton()->isEnabled());
    }
    const auto act = [&] {
        if (action == "from") {
            p->dateFrom()->setDate(QDate(2013, 1, 1));
        } else if (action == "to") {
            p->dateTo()->setDate(QDate(2012, 12, 31));
        } else {
            boxes.answers = {msg::Answer::Yes};
            QTest::mouseClick(p->deleteButton(), Qt::LeftButton);
        }
    };
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    boxes.clear();
    act();
    const QString locked = QStringLiteral("database is locked");
    if (action == "delete")
        QCOMPARE(boxes.texts().mid(1),
                 QStringList{db::refusedSaveText(db::Cause::Locked, locked, db::notDeletedText())});
    else
        QCOMPARE(boxes.texts(), QStringList{db::refusedReadText(db::Cause::Locked, locked)});
    QCOMPARE(listed(), before);
    QVERIFY(p.state.header == header);
    QCOMPARE(p->view().runLists.dateFrom, boundFrom);
    QCOMPARE(p->view().runLists.dateTo, boundTo);
    QCOMPARE(p->dateFrom()->date(), from);
    QCOMPARE(p->dateTo()->date(), to);
    QVERIFY(p->dateFromCover()->isVisible() && p->dateToCover()->isVisible());

    QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
    boxes.clear();
    act();
    QCOMPARE(boxes.texts().size(), action == "delete" ? 1 : 0);
    QCOMPARE(listed().mid(0, listed().indexOf(QStringLiteral("|"))), after);
}

void TestViewerPage::runDetails_reopensTheRunAsSaved()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.exec("INSERT INTO Products (ProductName, \"Sample Period\", LoggerTypeID, \"X Size\", \"Y Size\", "
                    "ShowPic, Picture) VALUES ('Other', 1000, 2, 1, 1, 0, '')"));
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    const QString id = runIdOf(db, "2013-01-02 10:00:00");
    Page p;
    p.start();
    RunDetailsRequest asked;
    p->dialogs().runDetails = [&](const RunDetailsRequest &r) {
        asked = r;
        // The dialog moves the run to another product and day.
        QVERIFY(db.exec(QStringLiteral("UPDATE RunData SET ProductID = 2, Date = '2013-05-05 05:05:05' "
                                       "WHERE RunID = %1")
                            .arg(id)));
    };
    p->runLists().OnRunDblClick(0);
    QCOMPARE(asked.runId, id);
    QCOMPARE(asked.date, QStringLiteral("2013-01-02 10:00:00"));
    QCOMPARE(asked.recipeName, QStringLiteral("RECIPE"));
    QCOMPARE(p->view().runLists.selectedProduct, QByteArray("Other"));
    QCOMPARE(p->runList()->GetItemText(0, 0), QStringLiteral("2013-05-05 05:05:05"));
    QCOMPARE(p.state.header.runId, id);
    QCOMPARE(p.state.header.loadedRunId, id);
    QCOMPARE(p->view().runLists.runDate, QStringLiteral("2013-05-05 05:05:05"));
    QCOMPARE(p->runList()->ItemTextColour(0), QColor(255, 0, 0));
}

// A run that tells a fault when it opens: a double-click on its row opens
// its details as for any other run, the fault told once before them; a
// single click that opens it tells it at once, and a click on it while it
// is shown tells nothing again (a modal box would take the second click of
// a double-click).
void TestViewerPage::faultyRun_doubleClickOpensItsDetails_data()
{
    QTest::addColumn<QString>("fault"); // on the starter run
    QTest::addColumn<QString>("told");
    QTest::newRow("recipe gone") << "RecipeID = 999"
                                 << "找不到本曲线的工艺,输送速度、设定温度和工艺窗口不能显示.";
    QTest::newRow("samples that cannot be read") << "\"Run Data\" = CAST('x' AS BLOB)"
                                                 << "2012-07-23 09:05:30 的曲线数据无法读取,不能显示.";
    QTest::newRow("channel count no number") << "ValidChannel = 'x'"
                                             << "2012-07-23 09:05:30 的曲线数据无法读取,不能显示.";
    QTest::newRow("no mask") << "TCLocation = NULL"
                             << "2012-07-23 09:05:30 的通道位置无法读取,没有通道位置的曲线不能显示.";
}

void TestViewerPage::faultyRun_doubleClickOpensItsDetails()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00")); // listed first and opened at the start
    QVERIFY(db.exec(QStringLiteral("UPDATE RunData SET %1 WHERE RunID = 1").arg(fault)));
    msg::Recorder boxes;
    Page p;
    p.start();
    QCOMPARE(boxes.texts(), QStringList());
    QList<RunDetailsRequest> asked;
    qsizetype boxesBeforeDetails = -1;
    p->dialogs().runDetails = [&](const RunDetailsRequest &r) {
        asked << r;
        boxesBeforeDetails = boxes.boxes.size();
    };
    QWidget *rows = p->runList()->viewport();
    const auto rowAt = [&](int row) { return p->runList()->visualRect(p->runList()->model()->index(row, 0)).center(); };
    QCOMPARE(p->runList()->GetItemText(1, kRunIdColumn), QStringLiteral("1"));

    QTest::mouseClick(rows, Qt::LeftButton, {}, rowAt(1));
    QTest::mouseDClick(rows, Qt::LeftButton, {}, rowAt(1));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].runId, QStringLiteral("1"));
    QCOMPARE(boxesBeforeDetails, 1); // told by the double-click, once
    QCOMPARE(boxes.texts(), QStringList{told});
    QVERIFY(!p->runLists().holdsBoxes());
    QCOMPARE(p.state.header.loadedRunId, QStringLiteral("1"));

    boxes.clear();
    QTest::mouseClick(rows, Qt::LeftButton, {}, rowAt(0));
    QTest::mouseClick(rows, Qt::LeftButton, {}, rowAt(1));
    QCOMPARE(p.state.header.loadedRunId, QStringLiteral("1"));
    QCOMPARE(boxes.texts(), QStringList{told});
    QVERIFY(!p->runLists().holdsBoxes());
    boxes.clear();
    QTest::mouseClick(rows, Qt::LeftButton, {}, rowAt(1));
    QCOMPARE(p.state.header.loadedRunId, QStringLiteral("1"));
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(!p->runLists().holdsBoxes());
    QCOMPARE(asked.size(), 1);
}

// Three double-clicks in a row on a run, each closing its details with a
// real click (取消, 确定, 取消): the details open every time; a faulty run
// tells its box once a round, before the details, and none between the
// details' close and the next double-click, where a modal box would take
// that double-click.
void TestViewerPage::doubleClicks_openTheDetailsEveryTime_data()
{
    QTest::addColumn<QString>("fault"); // on the starter run; empty: none
    QTest::addColumn<QString>("told");
    const QString unreadable = QStringLiteral("2012-07-23 09:05:30 的曲线数据无法读取,不能显示.");
    QTest::newRow("samples that cannot be read") << "\"Run Data\" = X'3031'" << unreadable;
    QTest::newRow("recipe gone") << "RecipeID = 999"
                                 << "找不到本曲线的工艺,输送速度、设定温度和工艺窗口不能显示.";
    QTest::newRow("no mask") << "TCLocation = NULL"
                             << "2012-07-23 09:05:30 的通道位置无法读取,没有通道位置的曲线不能显示.";
    QTest::newRow("channel count out of range") << "ValidChannel = 99999"
                                                << "曲线数据超出范围(最多16通道,每通道18000点),不能显示.";
    QTest::newRow("readable") << QString() << QString();
}

void TestViewerPage::doubleClicks_openTheDetailsEveryTime()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00")); // listed first and opened at the start
    if (!fault.isEmpty())
        QVERIFY(db.exec(QStringLiteral("UPDATE RunData SET %1 WHERE RunID = 1").arg(fault)));
    const QStringList once = told.isEmpty() ? QStringList() : QStringList{told};
    msg::Recorder boxes;
    Page p;
    p.start();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    QCOMPARE(boxes.texts(), QStringList());

    // The mouse as the window system reports it, on a clock of its own: the
    // second press of a double-click comes 80 ms after the first click and
    // its release while the details are open.
    ulong clock = ulong(QTest::lastMouseTimestamp) + 10000;
    const auto mouse = [&](QWidget *w, QPoint at, QEvent::Type type, ulong after) {
        clock += after;
        QWindow *window = w->window()->windowHandle();
        const QPointF local = window->mapFromGlobal(w->mapToGlobal(at));
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(window, local, window->mapToGlobal(local), buttons, Qt::LeftButton, type, {}, int(clock));
        QTest::lastMouseTimestamp = int(clock);
    };
    QWidget *rows = p->runList()->viewport();
    QCOMPARE(p->runList()->GetItemText(1, kRunIdColumn), QStringLiteral("1"));
    const QPoint row1 = p->runList()->visualRect(p->runList()->model()->index(1, 0)).center();

    for (int round = 0; round < 3; ++round) {
        const QString button = round == 1 ? QStringLiteral("确定") : QStringLiteral("取消");
        boxes.clear();
        QStringList toldBeforeDetails{"details never opened"};
        QTimer closer; // closes the details once they are open
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto *details = qobject_cast<CProfileDetails *>(QApplication::activeModalWidget());
            if (!details)
                return;
            closer.stop();
            toldBeforeDetails = boxes.texts();
            mouse(rows, row1, QEvent::MouseButtonRelease, 60);
            for (QPushButton *b : details->findChildren<QPushButton *>())
                if (b->text() == button) {
                    mouse(b, b->rect().center(), QEvent::MouseButtonPress, 1000);
                    mouse(b, b->rect().center(), QEvent::MouseButtonRelease, 80);
                }
        });
        closer.start(10);
        mouse(rows, row1, QEvent::MouseButtonPress, 2000);
        mouse(rows, row1, QEvent::MouseButtonRelease, 80);
        mouse(rows, row1, QEvent::MouseButtonPress, 80);
        QVERIFY2(!closer.isActive(), qPrintable(QStringLiteral("round %1: no details").arg(round)));
        // The details have closed and the run is open again, telling nothing more.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(p.state.header.loadedRunId, QStringLiteral("1"));
        QVERIFY(!p->runLists().holdsBoxes());
        QCOMPARE(boxes.texts().mid(toldBeforeDetails.size()), QStringList());
        QCOMPARE(toldBeforeDetails, once);
    }
}

// Product names another program stored in bytes that are not valid UTF-8,
// reading alike: each product lists and opens its own run, also after the
// run details.
void TestViewerPage::storedNames_listAndOpenTheirRuns()
{
    testsupport::DatabaseFixture db;
    const QStringList names{"CAST(X'FF41' AS TEXT)", "CAST(X'FE41' AS TEXT)"};
    for (const QString &name : names)
        QVERIFY(db.exec("INSERT INTO Products (ProductName, \"Sample Period\", LoggerTypeID, \"X Size\", "
                        "\"Y Size\", ShowPic, Picture) VALUES ("
                        + name + ", 1000, 2, 1, 1, 0, '')"));
    QVERIFY(addRunOf(db, names[0], "2013-01-01 10:00:00"));
    QVERIFY(addRunOf(db, names[1], "2013-01-02 10:00:00"));
    msg::Recorder boxes;
    Page p;
    p.start();
    p->dialogs().runDetails = [](const RunDetailsRequest &) {};
    QCOMPARE(p->productList()->GetItemCount(), 3);
    for (int k = 0; k < 2; ++k) {
        const QString run = runIdOf(db, QStringLiteral("2013-01-0%1 10:00:00").arg(k + 1));
        const int row = k + 1; // after the starter product
        QCOMPARE(p->productList()->GetItemText(row, 0), QStringLiteral("\uFFFDA"));
        p->runLists().OnProductClick(row);
        QCOMPARE(p->runList()->GetItemCount(), 1);
        QCOMPARE(p->runList()->GetItemText(0, kRunIdColumn), run);
        QCOMPARE(p.state.header.runId, run);
        QCOMPARE(p.state.header.loadedRunId, run);
        QCOMPARE(p.state.samples.count, 300);
        p->runLists().OnRunDblClick(0);
        QCOMPARE(p->view().runLists.selectedProduct, QByteArray(k == 0 ? "\xFF"
                                                                         "A"
                                                                       : "\xFE"
                                                                         "A"));
        QCOMPARE(p->runList()->GetItemCount(), 1);
        QCOMPARE(p.state.header.loadedRunId, run);
    }
    QVERIFY(boxes.boxes.isEmpty());
}

// A run whose recipe's stored name is not UTF-8, or reads as another
// recipe's: the run opens with its own recipe's speed, set-points and paste.
void TestViewerPage::alikeRecipeNames_openTheRunsOwn_data()
{
    testsupport::addAlikeNameRows();
}

void TestViewerPage::alikeRecipeNames_openTheRunsOwn()
{
    QFETCH(QString, name);
    QFETCH(QString, other);
    QFETCH(bool, otherFirst);
    testsupport::DatabaseFixture db;
    bool planted = true;
    const QString recipe = testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
        planted = planted
                  && db.exec("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed) VALUES (" + nameSql
                             + (chosen ? ", 1, 1, 77)" : ", 1, 1, 99)"));
        return db.scalar(QStringLiteral("SELECT max(RecipeID) FROM Recipe")).toString();
    });
    QVERIFY(planted);
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    QVERIFY(db.exec("UPDATE RunData SET RecipeID = " + recipe + " WHERE Date = '2013-01-02 10:00:00'"));
    msg::Recorder boxes;
    Page p;
    p.start();
    QCOMPARE(p.state.header.loadedRunId, runIdOf(db, "2013-01-02 10:00:00"));
    QCOMPARE(p.state.context.beltSpeed, QStringLiteral("77"));
    QVERIFY(boxes.boxes.isEmpty());
}

void TestViewerPage::colourPopup_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("colour"); // of "Channel 3" afterwards
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("show");
    QTest::newRow("preset 6") << "preset"
                              << "255,0,0"
                              << "" << -1;
    QTest::newRow("other colour cancelled") << "cancelled"
                                            << "0,0,255"
                                            << "" << -1;
    QTest::newRow("other colour") << "other"
                                  << "1,2,3"
                                  << "" << -1;
    QTest::newRow("label and OK") << "label ok"
                                  << "0,0,255"
                                  << "Wave" << 0;
    QTest::newRow("label and preset") << "label preset"
                                      << "255,0,0"
                                      << "" << -1;
}

void TestViewerPage::colourPopup()
{
    QFETCH(QString, action);
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    Page p;
    p.start();
    int result = -1;
    p->dialogs().runColourPopup = [&](CMyColour &popup) {
        popup.show();
        QCOMPARE(popup.m_nChannel, 3);
        QCOMPARE(popup.m_strProductID, QStringLiteral("1"));
        QVERIFY(popup.showBox()->isChecked());
        QCOMPARE(popup.geometry().topLeft(), QPoint(1108, 200));
        popup.chooseColour = [&](QWidget *) -> std::optional<QColor> {
            if (action == "cancelled")
                return std::nullopt;
            return QColor(1, 2, 3);
        };
        if (action.startsWith("label")) {
            popup.labelEdit()->setText(QStringLiteral("Wave"));
            popup.showBox()->setChecked(false);
        }
        if (action == "preset" || action == "label preset")
            popup.OnPreset(6);
        else if (action == "label ok")
            popup.okButton()->click();
        else
            popup.OnOtherColour();
        QVERIFY(!popup.isVisible());
        result = popup.result();
    };
    p->OnChannelSwatch(3);
    QCOMPARE(result, action == "label ok" ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QTEST(db.scalar("SELECT ColourR || ',' || ColourG || ',' || ColourB FROM ProductLoggerSettings "
                    "WHERE ProductID = 1 AND Name = 'Channel 3'")
              .toString(),
          "colour");
    QTEST(db.scalar("SELECT ChannelLabel FROM ProductLoggerSettings WHERE ProductID = 1 AND Name = 'Channel 3'")
              .toString(),
          "label");
    QTEST(db.scalar("SELECT Show FROM ProductLoggerSettings WHERE ProductID = 1 AND Name = 'Channel 3'").toInt(),
          "show");
    QVERIFY(p->view().zoomed);
    // Read back into the run state.
    QFETCH(QString, colour);
    const QStringList rgb = colour.split(',');
    QCOMPARE(p.state.channels.channelColour[2], qRgb(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()));
}

void TestViewerPage::showAll()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    QVERIFY(db.exec("UPDATE ProductLoggerSettings SET Show = 0 WHERE Name IN ('Channel 2', 'Channel 5')"));
    Page p;
    p.start();
    QCOMPARE(p.state.channels.show[1], false);
    QVERIFY(!p->showAllBox()->isChecked()); // input 2 is recorded and hidden
    QCOMPARE(p->swatch(2)->geometry(), QRect(1256, 75, 11, 11));
    const float hidden = p.state.samples.values[1][10];
    QCOMPARE(hidden, p.state.samples.loaded[1][10]);

    p.state.results.peakDiff = QStringLiteral("stale"); // the test-results analysis writes it
    p->showAllBox()->click();
    QCOMPARE(db.scalar("SELECT count(*) FROM ProductLoggerSettings WHERE ProductID = 1 AND Show = -1").toInt(), 6);
    QCOMPARE(p.state.channels.show[1], true);
    QCOMPARE(p->swatch(2)->geometry(), QRect(1251, 70, 16, 16));
    QVERIFY(p.state.results.peakDiff != QLatin1String("stale"));
    // The channel shown now is corrected like the one shown from the start.
    QVERIFY(p.state.samples.values[1][10] != p.state.samples.loaded[1][10]);

    // Unchecking writes nothing.
    QVERIFY(db.exec("UPDATE ProductLoggerSettings SET Show = 0 WHERE Name = 'Channel 2'"));
    p->showAllBox()->click();
    QCOMPARE(db.scalar("SELECT Show FROM ProductLoggerSettings WHERE Name = 'Channel 2'").toInt(), 0);
}

void TestViewerPage::chartInTheBackBuffer()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    Page p;
    p.start();
    p->optionBox(pageid::ZonesBox)->click();
    p->RenderPage();
    const QImage &image = p->backBuffer();
    QCOMPARE(image.pixel(600, 300), kChartYellow);
    QCOMPARE(image.pixel(20, 300), kChartGrey);
    // Channel 1, red in the starter product, at about 100 degrees.
    const int y = int(500 - p.state.samples.values[0][150] * p->chartGeometry().pxPerDegree);
    bool red = false;
    for (int dy = -3; dy <= 3; ++dy)
        red = red || image.pixel(700, y + dy) == qRgb(255, 0, 0);
    QVERIFY(red);
    // The oven entry at sample 0 (hot from the start): zone 1 starts at the plot's left edge.
    QCOMPARE(p.state.placedZones, (PlacedZones{true, 0, QStringLiteral("0")}));
    QCOMPARE(p->chartGeometry().pxPerSample, 4.0);
    // Zone 1 (50 cm at 2 cm/s, 4 units a second) ends at 30 + 100.
    QCOMPARE(image.pixel(130, 450), kChartBlack);
    QCOMPARE(p->chartGeometry().zoneEdges.value(2), 130); // after the lead-in of 0 cm
}

void TestViewerPage::paintWritesNothing()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    msg::Recorder boxes;
    Page p;
    p.start();
    RunState::simulationRuns() = 0;
    p->OnCommand(menuid::Simulation);
    RunState::simulationRuns() = 0;
    for (int id : {pageid::DeltaTBox, pageid::TimeCompBox})
        p->optionBox(id)->click();
    QVERIFY(p.state.simulation.shown && p.state.options.showTimeComp);
    // Figures a paint used to write, set apart from what it would write
    // (through the page, so the paint works its geometry out again): the
    // paint leaves every one of them, and the whole state, as it is.
    RunState &s = p->state();
    s.options.showTimeComp = false;
    s.simulation.markerPos[3] += 7;
    s.simulation.zoneEndSample[2] += 5;
    s.deltaT.maxTimeShift += 3;
    s.placedZones.ovenEntrySample += 11;
    const auto before = std::make_unique<RunState>(p.state);
    p->RenderPage();
    QVERIFY(p.state == *before);
    QVERIFY(boxes.texts().isEmpty());
}

void TestViewerPage::stateChangedWithoutFiguresStep_drawsAsAPageThatRanIt_data()
{
    // How the page draws again after the change, with no repaint request.
    QTest::addColumn<QString>("path");
    QTest::newRow("render") << "render";
    QTest::newRow("resize") << "resize";
    QTest::newRow("drag redraw") << "drag redraw";
}

void TestViewerPage::stateChangedWithoutFiguresStep_drawsAsAPageThatRanIt()
{
    // Two pages on states of their own, the same run open and drawn; the
    // first channel raised to 400 degrees in both (the axis grows), only the
    // second page asking for a repaint. The first draws as the second does.
    QFETCH(QString, path);
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    Page changed, asked;
    changed.start();
    asked.start();
    QCOMPARE(changed.state.samples.count, 300);
    changed->RenderPage();
    asked->RenderPage();
    QVERIFY(changed->backBuffer() == asked->backBuffer());
    for (Page *p : {&changed, &asked})
        std::fill_n((*p)->state().samples.values[0].begin(), 300, 400.f);
    if (path == "resize")
        for (Page *p : {&changed, &asked})
            (*p)->resize(1200, 900);
    asked->InvalidateChart();
    if (path == "drag redraw") {
        for (Page *p : {&changed, &asked}) {
            (*p)->view().dragging = true;
            (*p)->RedrawWhileDragging();
        }
    } else {
        asked->RenderPage();
        if (path == "render")
            changed->RenderPage();
    }
    QTRY_COMPARE(changed->backBuffer().size(), asked->size()); // the paint a resize asks for
    QVERIFY(changed->backBuffer() == asked->backBuffer());
    QCOMPARE(changed->chartGeometry(), asked->chartGeometry());
}

void TestViewerPage::writeWithoutRequest_drawsAsAFreshPage_data()
{
    // How the state is written, with no repaint request of the page after it.
    QTest::addColumn<QString>("path");
    QTest::newRow("kept reference") << "kept reference";
    QTest::newRow("kept reference, then a resize") << "resize";
    QTest::newRow("a part's own") << "part";
    QTest::newRow("a second page") << "second page";
}

void TestViewerPage::writeWithoutRequest_drawsAsAFreshPage()
{
    // The page open with the limits shown, drawn, its figures read; then a
    // write it asks nothing after. Its next drawing is a fresh page's.
    QFETCH(QString, path);
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    msg::Recorder boxes;
    Page p;
    p.start();
    p->optionBox(pageid::LimitsBox)->click();
    p->RenderPage();
    const QImage before = p->backBuffer().copy();
    RunState &kept = p->state();
    const ChartGeometry read = p->chartGeometry();
    QCOMPARE(read.topDegrees, 300);

    std::unique_ptr<Page> second;
    std::unique_ptr<ForeignSimulation> part;
    std::unique_ptr<ChartSimulation> simulation;
    if (path == "kept reference" || path == "resize") {
        // The limits' top: the axis follows it.
        kept.window.targetPeakTemp = QStringLiteral("950");
    } else if (path == "part") {
        // The simulation shown and its curves taken, through its own parts.
        part = std::make_unique<ForeignSimulation>(p.state);
        part->geometry = read;
        simulation = std::make_unique<ChartSimulation>(
            part->context(), ChartSimulation::Parts{p.state.simulation, part->view.simulation}, part->widgets);
        RunState::simulationRuns() = 0;
        simulation->OnSimulation();
        QVERIFY(p.state.simulation.shown);
    } else {
        // Another page over the state opens the older run.
        second = std::make_unique<Page>(&p.state);
        second->start();
        (*second)->runLists().OnRunClick(1);
        QCOMPARE(p.state.samples.count, 200);
    }
    if (path == "resize") {
        p->resize(1200, 900);
        QTRY_COMPARE(p->backBuffer().size(), QSize(1200, 900)); // the paint a resize asks for
    } else {
        p->RenderPage();
    }
    const QImage drawn = p->backBuffer().copy();
    const ChartGeometry geometry = p->chartGeometry();

    const FreshDrawing fresh = drawnByAFreshPage(p);
    QVERIFY(fresh.buffer != before); // the write shows
    QVERIFY(drawn == fresh.buffer);
    QCOMPARE(geometry, fresh.geometry);
    QVERIFY(boxes.boxes.isEmpty());
}

void TestViewerPage::twoPagesOverOneState_drawAndReadTheRunItHolds()
{
    // A second page on the first one's state opens the older run: the
    // first page, drawing and reading again, shows that run as the second
    // does, at its scales.
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    Page first;
    first.start();
    Page second(&first.state);
    second.start();
    second->runLists().OnRunClick(1);
    QCOMPARE(first.state.samples.count, 200);
    first->RenderPage();
    second->RenderPage();
    QVERIFY(first->backBuffer() == second->backBuffer());
    for (Page *p : {&first, &second})
        p->move(QPoint(600, 300));
    QCOMPARE(first.readOutText(), second.readOutText());
}

void TestViewerPage::reportZones_asPlacedBeforeAnyPaint()
{
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    Page p;
    p.start();
    QCoreApplication::processEvents(); // the first paint
    QCOMPARE(p->chartGeometry().entrySample, 0);
    // The oven entry clicked at x 330 (300 units into the plot, 4 a
    // sample), with no paint since: the paper's geometry takes it.
    p->OnCommand(menuid::ZonePosition);
    p.press(QPoint(330, 300));
    QTest::mouseRelease(&p.page, Qt::LeftButton, {}, QPoint(330, 300));
    QCOMPARE(p->chartGeometry().entrySample, 75);
    ChartOptions paper = p->chartOptions();
    paper.medium = ChartMedium::Paper;
    const ChartGeometry printed = chartGeometry(p.state, {}, paper);
    QCOMPARE(printed.entrySample, 75);
    QCOMPARE(printed.leadIn, p->chartGeometry().leadIn);
}

void TestViewerPage::report_leavesTheViewersStateAsItWas()
{
    // The viewer open with zones, limits and the temperature-difference
    // curve shown; a report filed twice, then the chart painted again.
    testsupport::DatabaseFixture db;
    QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00"));
    Page p;
    p.start();
    for (int box : {pageid::ZonesBox, pageid::LimitsBox, pageid::DeltaTBox})
        p->optionBox(box)->click();
    p->RenderPage();
    QCOMPARE(p.state.options.showDeltaT, true);
    const QImage before = p->backBuffer().copy();
    const auto shown = std::make_unique<RunState>(p.state);
    const ViewState view = p->view();
    QCOMPARE(shown->results.levelness, QString());
    QVERIFY(shown->deltaT.curve[0] > 50.f); // 150 and 100 degrees, corrected

    // A stale curve: the report works out its own before it draws.
    std::fill_n(p.state.deltaT.curve.begin(), p.state.samples.count, -1.f);
    for (int k = 0; k < 2; ++k)
        QVERIFY(testsupport::printReportPdf(db.dir() + QStringLiteral("/report%1.pdf").arg(k), p.state));

    // Written back: the levelness, and the curve the page shows.
    QCOMPARE(p.state.results.levelness, QStringLiteral("0.0"));
    QVERIFY(p.state.deltaT.curve == shown->deltaT.curve);
    // Everything else, the scales, entry and lead-in included, stays the viewer's.
    const auto printed = std::make_unique<RunState>(*shown);
    printed->results.levelness = p.state.results.levelness;
    printed->deltaT.curve = p.state.deltaT.curve;
    QVERIFY(p.state == *printed);
    QVERIFY(p->view() == view);
    p->RenderPage();
    QVERIFY(p->backBuffer() == before);
    QVERIFY(p.state == *printed);
    QVERIFY(p->view() == view);
}

void TestViewerPage::noRuns()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.exec("DELETE FROM RunData"));
    msg::Recorder boxes;
    Page p;
    p.start();
    QCOMPARE(boxes.texts(), (QStringList{"表内数据为空", "表内数据为空"}));
    QVERIFY(p.state.header.runId.isEmpty());
    QCOMPARE(p->productList()->GetItemCount(), 0);
    for (int n = 1; n <= 16; ++n)
        QVERIFY(!p->swatch(n)->isVisible());
    QVERIFY(!contextMenuOpens(p.page));
    p->RenderPage();
    QCOMPARE(p->backBuffer().pixel(600, 300), kChartYellow);
}

// A run whose samples cannot be read, opened after another run: one
// message naming it, its row as stored, and nothing of the run before it on
// the page. Two pages that had different runs open before it (and the mouse
// over their curves) must show and hold exactly the same.
void TestViewerPage::unreadableRun_data()
{
    QTest::addColumn<QString>("validChannel"); // SQL literals
    QTest::addColumn<QString>("runData");
    QTest::addColumn<bool>("anyType"); // in a RunData of another program's, whose columns take any value
    const QString text = QStringLiteral("0100001500").repeated(300);
    QByteArray random(3000, '\0');
    QRandomGenerator seeded(41);
    for (char &b : random)
        b = char(seeded.bounded(256));
    QTest::newRow("10 bytes") << "'6'"
                              << "X'30313030303031353030'" << false;
    QTest::newRow("empty") << "'2'"
                           << "X''" << false;
    QTest::newRow("a zero byte") << "'2'"
                                 << "X'00'" << false;
    QTest::newRow("random bytes") << "'2'" << QStringLiteral("X'%1'").arg(QString::fromLatin1(random.toHex())) << false;
    QTest::newRow("stored as text") << "'2'" << QStringLiteral("'%1'").arg(text) << true;
    QTest::newRow("bytes that are no text")
        << "'2'" << QStringLiteral("CAST('%1' || char(255) || '000000000' || char(0) AS BLOB)").arg(text) << false;
    QTest::newRow("no stored channel") << "'0'" << QStringLiteral("CAST('%1' || char(0) AS BLOB)").arg(text) << false;
}

void TestViewerPage::unreadableRun()
{
    QFETCH(QString, validChannel);
    QFETCH(QString, runData);
    QFETCH(bool, anyType);
    testsupport::DatabaseFixture db;
    if (anyType) {
        // The same table without the type checks (the views keep their names).
        const QString sql =
            db.scalar("SELECT sql FROM sqlite_master WHERE name = 'RunData'").toString().replace(") STRICT", ")");
        QVERIFY(db.exec("PRAGMA legacy_alter_table = ON"));
        QVERIFY(db.exec("ALTER TABLE RunData RENAME TO RunDataStrict"));
        QVERIFY(db.exec(sql));
        QVERIFY(db.exec("INSERT INTO RunData SELECT * FROM RunDataStrict"));
        QVERIFY(db.exec("DROP TABLE RunDataStrict"));
    }
    QVERIFY(addRun(db, "Product", "2013-01-03 10:00:00")); // row 0, open at the start
    QVERIFY(db.exec(QStringLiteral("INSERT INTO RunData (Date, ProductID, RecipeID, \"Sample Period\", TotalCounter, "
                                   "ValidChannel, TCLocation, ChannelNum, \"Run Data\") VALUES "
                                   "('2013-01-02 10:00:00', 1, 1, 1000, '300', %1, 'a1100000000000000a', '6', %2)")
                        .arg(validChannel, runData))); // row 1
    const QString bad = runIdOf(db, "2013-01-02 10:00:00");
    const QString row = QStringLiteral("SELECT quote(Date) || quote(\"Sample Period\") || quote(TotalCounter) || "
                                       "quote(ValidChannel) || quote(TCLocation) || quote(ChannelNum) || "
                                       "quote(\"Run Data\") FROM RunData WHERE RunID = %1")
                            .arg(bad);
    const QString stored = db.scalar(row).toString();
    QVERIFY(!stored.isEmpty());

    // One page opens it after the run of the start, the other after the
    // starter run (row 2), each with the mouse over the curves first.
    msg::Recorder boxes;
    Page p, q;
    for (Page *page : {&p, &q}) {
        page->start();
        if (page == &q)
            q->runLists().OnRunClick(2);
        QVERIFY(page->state.samples.count > 0);
        page->move(QPoint(400, 250));
        QVERIFY(!page->readOutText().isEmpty());
        boxes.clear();
        (*page)->runLists().OnRunClick(1);
        QCOMPARE(boxes.texts(), QStringList{"2013-01-02 10:00:00 的曲线数据无法读取,不能显示."});
        page->move(QPoint(400, 250));
        (*page)->RenderPage();
    }
    QCOMPARE(db.scalar(row).toString(), stored);

    QCOMPARE(p.state.header.runId, bad);
    QCOMPARE(p.state.samples.count, 0);
    QCOMPARE(p.readOutText(), q.readOutText());
    QVERIFY(p->view() == q->view());
    QVERIFY(p->backBuffer() == q->backBuffer());
    QVERIFY(p->grab().toImage() == q->grab().toImage());
    // Nothing else of the state either (what the report prints), but the
    // test results of channels past the run, which no page or report shows.
    const auto held = [](const RunState &s) {
        auto copy = std::make_unique<RunState>(s);
        for (auto *texts :
             {&copy->results.wavePeak, &copy->results.preheatMax, &copy->results.riseTime, &copy->results.riseTimeSec,
              &copy->results.riseRate, &copy->results.secondDipTime, &copy->results.mainDipTime})
            texts->fill(QString());
        return copy;
    };
    QVERIFY(*held(p.state) == *held(q.state));
}

namespace {

using namespace Qt::StringLiterals;

// One operator step on the chart page, as real mouse input where the page
// offers it: a menu command ("menu <id>"), a click on a run or product row
// ("run <row>", "product <row>"), on the first swatch, an option icon or
// box ("swatch", "icon", "box <id>"), on the first window line's handle
// ("pick"), on the chart ("click x y", "dblclick x y") or a drag over it
// ("drag x y x y").
void chartStep(testsupport::ChartPage &p, const QString &step)
{
    const QStringList w = step.split(u' ');
    const auto n = [&](int i) { return w.value(i).toInt(); };
    const auto rowOf = [](CMyList *list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
    if (w[0] == "menu") {
        p->OnCommand(n(1));
    } else if (w[0] == "run") {
        QTest::mouseClick(p->runList()->viewport(), Qt::LeftButton, {}, rowOf(p->runList(), n(1)));
    } else if (w[0] == "product") {
        QTest::mouseClick(p->productList()->viewport(), Qt::LeftButton, {}, rowOf(p->productList(), n(1)));
    } else if (w[0] == "swatch") {
        QTest::mouseClick(p->swatch(1), Qt::LeftButton, {}, QPoint(8, 8));
    } else if (w[0] == "icon") {
        QTest::mouseClick(p->optionIcon(pageid::DeltaTIcon), Qt::LeftButton, {}, QPoint(10, 10));
    } else if (w[0] == "box") {
        QTest::mouseClick(p->optionBox(n(1)), Qt::LeftButton, {}, QPoint(6, 5));
    } else if (w[0] == "pick") {
        QTest::mouseClick(p->deltaTStatic(pageid::DeltaTHandle1), Qt::LeftButton, {}, QPoint(4, 8));
    } else if (w[0] == "click") {
        QTest::mouseClick(&p.page, Qt::LeftButton, {}, QPoint(n(1), n(2)));
    } else if (w[0] == "dblclick") {
        QTest::mouseDClick(&p.page, Qt::LeftButton, {}, QPoint(n(1), n(2)));
    } else if (w[0] == "drag") {
        p.drag(QPoint(n(1), n(2)), QPoint(n(3), n(4)));
    } else {
        QFAIL(qPrintable(u"no such step: "_s + step));
    }
}

// What the page shows of its modes, once its paint and the markers placed
// after it are done: the chart as drawn, the chart drawn again at the next
// repaint (what the state holds for it), and each of its draggable statics,
// lines, cross strokes and mode lists that is shown, where and in what colour.
struct DrawnModes {
    QImage chart;
    QImage redrawn;
    QStringList statics;
};

DrawnModes drawnModes(CProfilerViewerPage1 &page)
{
    QCoreApplication::processEvents();
    page.grab(); // paints what the page was asked to
    QCoreApplication::processEvents();
    DrawnModes d{page.backBuffer().copy(), {}, {}};
    page.InvalidateChart();
    page.grab();
    QCoreApplication::processEvents();
    d.redrawn = page.backBuffer().copy();
    using namespace pageid;
    const auto shown = [&](int lo, int hi) {
        for (QWidget *w : page.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const int id = controlid::of(w);
            if (id < lo || id > hi || !w->isVisibleTo(&page))
                continue;
            const QRect r = w->geometry();
            QString colour;
            if (const auto *st = qobject_cast<const CMyStatic *>(w))
                colour = st->BackColour().name();
            d.statics << QStringLiteral("%1 at %2,%3 %4x%5 %6")
                             .arg(id)
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(colour);
        }
    };
    // The run list and cursor table, the cursor handles and lines, the
    // window lines and their handles, the cross, the threshold and zone markers.
    shown(RunList, CursorHandleRed);
    shown(CursorHandleGreen, CursorHandleBlue);
    shown(DeltaTHandle1, DeltaTHandle1);
    shown(DeltaTLine1, DeltaTLine1);
    shown(DeltaTHandle2, CrossVertical);
    shown(MarkerTargetPeak, FirstZoneMarker + kZoneMarkers - 1);
    d.statics.sort();
    return d;
}

// A page on a database of its own (the starter's and a second run) after
// `steps`.
DrawnModes pageAfter(const QStringList &steps)
{
    testsupport::DatabaseFixture db;
    [&] { QVERIFY(addRun(db, "Product", "2013-01-02 10:00:00")); }();
    RunState::simulationRuns() = 0;
    testsupport::ChartPage p;
    p->dialogs().runColourPopup = [](CMyColour &) {}; // closed without a change
    p.start();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&p.page)); }();
    // The operator's steps, each drawn before the next, as the event loop
    // between two clicks draws it.
    for (const QString &step : steps) {
        chartStep(p, step);
        p->grab();
    }
    return drawnModes(p.page);
}

} // namespace

// Each mode of the chart page (the report modes, the simulation, the zone
// position, the zoom, the annotation gestures, a picked window line) answers
// only its own clicks, and a mode left by any way the page offers leaves
// nothing of it drawn: the page after the steps shows exactly what a fresh
// page shows after the steps that reach the same state directly.
void TestViewerPage::chartModes_answerOnlyTheirOwnClicks_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("sameAs");
    using namespace menuid;
    const QString sim = u"menu "_s + QString::number(Simulation);
    const QString report = u"menu "_s + QString::number(menuid::ReportMode);
    const QString zone = u"menu "_s + QString::number(ZonePosition);
    const QString text = u"menu "_s + QString::number(chartannotations::TextMode);
    const QString limits = u"box "_s + QString::number(pageid::LimitsBox);
    const QString deltaT = u"box "_s + QString::number(pageid::DeltaTBox);
    const QString zoomIn = u"drag 300 100 700 400"_s;
    const QString temperature = u"menu "_s + QString::number(chartannotations::TemperatureMode);
    const QString deleteMode = u"menu "_s + QString::number(chartannotations::DeleteMode);
    // A temperature annotation from (400, 300) to (600, 200), and the same
    // selected in the delete mode.
    const QStringList annotated{temperature, "drag 400 300 600 200"};
    const QStringList selected = annotated + QStringList{deleteMode, "click 500 250"};

    // The simulation left by each of its ways after a report switch there
    // and back: no threshold marker with the limits box clear.
    QTest::newRow("simulation, report switch, run click")
        << QStringList{sim, report, report, "run 1"} << QStringList{"run 1"};
    QTest::newRow("simulation, report switch, product click")
        << QStringList{sim, report, report, "product 0"} << QStringList{"product 0"};
    QTest::newRow("simulation, report switch, its menu") << QStringList{sim, report, report, sim} << QStringList{};
    QTest::newRow("cursor report, simulation and its menu") << QStringList{report, sim, sim} << QStringList{report};
    // The zoom left while the simulation holds the axis, and the cursor
    // report left while zoomed: the threshold markers stay away.
    QTest::newRow("simulation, zoom in and out") << QStringList{sim, zoomIn, "click 500 300"} << QStringList{sim};
    QTest::newRow("simulation, zoom in, zoom out entry")
        << QStringList{sim, zoomIn, u"menu "_s + QString::number(ZoomOut)} << QStringList{sim};
    QTest::newRow("zoomed, report switch")
        << QStringList{limits, zoomIn, report, report} << QStringList{limits, zoomIn};
    QTest::newRow("limits, report switch") << QStringList{limits, report, report} << QStringList{limits};
    // A click on a control is that control's, not the chart's.
    QTest::newRow("zone position, swatch") << QStringList{zone, "swatch"} << QStringList{zone};
    QTest::newRow("zone position, icon") << QStringList{zone, "icon"} << QStringList{zone};
    QTest::newRow("zone position, option box") << QStringList{zone, deltaT} << QStringList{deltaT, zone};
    QTest::newRow("text, swatch") << QStringList{text, "swatch"} << QStringList{text};
    QTest::newRow("picked line, swatch") << QStringList{deltaT, "pick", "swatch"} << QStringList{deltaT, "pick"};
    // A picked window line takes the next chart click alone; the zone
    // position stays on, its menu entry leaves it and enters it again.
    QTest::newRow("zone position, picked line") << QStringList{deltaT, zone, "pick", "click 500 300", "click 400 300"}
                                                << QStringList{deltaT, "pick", "click 500 300", zone, "click 400 300"};
    QTest::newRow("zone position, text, zone position")
        << QStringList{zone, text, zone, "click 400 300"} << QStringList{zone, "click 400 300"};
    QTest::newRow("zone position off and on")
        << QStringList{zone, zone, zone, "click 400 300"} << QStringList{zone, "click 400 300"};
    // A hidden window line is not picked: the next chart click is the mark mode's.
    QTest::newRow("picked line, hidden, chart click") << QStringList{deltaT, "pick", deltaT, "click 400 300", deltaT}
                                                      << QStringList{deltaT, deltaT, "click 400 300", deltaT};
    // The delete mode's selection goes with the mode, whichever mode follows.
    QTest::newRow("delete selection, zone position") << selected + QStringList{zone} << annotated + QStringList{zone};
    QTest::newRow("delete selection, text") << selected + QStringList{text} << annotated + QStringList{text};
    QTest::newRow("delete selection, delete again")
        << selected + QStringList{deleteMode} << annotated + QStringList{deleteMode};
    // A selection is of the run it was made on: another run opened in the
    // delete mode has none, and a double click there deletes nothing.
    const QStringList bothAnnotated = annotated + QStringList{"run 1"} + annotated;
    QTest::newRow("delete selection, run click, double click")
        << bothAnnotated + QStringList{"run 0", deleteMode, "click 500 250", "run 1", "dblclick 900 400"}
        << bothAnnotated + QStringList{deleteMode, "dblclick 900 400"};
    // A zoom drag too small to zoom leaves no rectangle.
    QTest::newRow("zoom, small drag") << QStringList{"drag 300 300 306 306"} << QStringList{};
}

void TestViewerPage::chartModes_answerOnlyTheirOwnClicks()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, sameAs);
    msg::Recorder boxes;
    const DrawnModes got = pageAfter(steps);
    const DrawnModes want = pageAfter(sameAs);
    QCOMPARE(got.statics, want.statics);
    QVERIFY(got.chart == want.chart);
    QVERIFY(got.redrawn == want.redrawn);
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestViewerPage)
#include "tst_viewerpage.moc"

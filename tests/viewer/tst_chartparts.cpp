// The chart page's parts on their own: each is built from a context, the
// parts of the run state and the group of the view state it owns and
// widgets of a plain host widget, with no chart page, and does its work
// through them (the repaint requests, the timers, its widgets, its own
// parts); what is the page's to write (the plot, the run to open, the zoom,
// the mark mode, the analysis results) it hands back or asks for.
#include "viewer/ChartAnnotations.h"
#include "viewer/ChartCursors.h"
#include "viewer/ChartRunLists.h"
#include "viewer/ChartSimulation.h"
#include "viewer/core/ChartPage.h"

#include "controls/MatrixStatic.h"
#include "controls/MyList.h"
#include "controls/MyMovableStatic.h"
#include "shell/core/MessageBox.h"
#include "support/Database.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace viewer;

namespace {

// What a part is lent, kept by the test: every repaint request and every
// request for the page's mark mode and analysis is recorded.
struct Host {
    QWidget widget;
    RunState state;
    ViewState view;
    ChartGeometry geometry;
    int repaints = 0;
    QList<MarkMode> markModes;
    QList<AnalysedCurves> analyses;
    ChartTimers timers{[](PageTimer) {}};

    ChartPartContext context()
    {
        return ChartPartContext{state,
                                view,
                                [this]() -> const ChartGeometry & { return geometry; },
                                [this](const QRect &) { ++repaints; },
                                timers,
                                widget,
                                [this](MarkMode mode) { markModes << mode; },
                                [this](AnalysedCurves curves) { analyses << curves; }};
    }
    QStringList activeTimers() const
    {
        QStringList out;
        for (PageTimer id : kPageTimers)
            if (timers.isActive(id))
                out << QString::number(int(id));
        return out;
    }
};

ChartCursors::Widgets cursorWidgets(QWidget *w)
{
    ChartCursors::Widgets c;
    for (auto &h : c.handles)
        h = new CMyMovableStatic(w);
    for (auto &l : c.lines)
        l = new QLabel(w);
    c.table = new CMyList(w);
    c.crossHorizontal = new QLabel(w);
    c.crossVertical = new QLabel(w);
    for (auto &m : c.limitMarkers)
        m = new CMyMovableStatic(w);
    c.referenceMarker = new CMyMovableStatic(w);
    c.readOut = new CMatrixStatic(w);
    c.runList = new CMyList(w);
    c.lockedInReport = {new QPushButton(w), new QDateEdit(w)};
    return c;
}

bool allVisible(const auto &widgets, bool visible)
{
    return std::all_of(widgets.begin(), widgets.end(), [&](const QWidget *w) { return w->isVisible() == visible; });
}

} // namespace

class TestChartParts : public QObject {
    Q_OBJECT
private slots:
    void cursorsZoomAndReportMode();
    void runListsChooseARun();
    void markModesAskedOfThePage();
};

void TestChartParts::cursorsZoomAndReportMode()
{
    Host h;
    h.widget.resize(1280, 948);
    h.widget.show();
    h.state.plot.setChartSize(viewer::ChartSize::Close);
    const ChartCursors::Widgets w = cursorWidgets(&h.widget);
    QImage buffer(10, 10, QImage::Format_RGB32);
    ChartCursors cursors(h.context(), {h.state.cursors, h.state.window, h.view.cursors}, w, buffer);

    // A zoom into the dragged rectangle hides the limit markers and gives
    // the plot for the page to put in place, mark zoomed and repaint; out
    // again, they come back while the limits are shown. The plot and the
    // zoom stay the page's.
    const PlotArea plot = h.state.plot;
    h.view.cursors.down = QPoint(100, 100);
    const std::optional<PlotRect> zoomed = cursors.zoomInto(QPoint(400, 300));
    QVERIFY(zoomed);
    QCOMPARE(QRect(zoomed->left, zoomed->bottom, zoomed->width, zoomed->height), QRect(-250, 900, 4800, 940));
    QVERIFY(!cursors.zoomInto(QPoint(102, 101))); // too small a rectangle
    QCOMPARE(h.state.plot, plot);
    QVERIFY(!h.view.zoomed);
    QVERIFY(allVisible(w.limitMarkers, false));
    QCOMPARE(h.repaints, 0);
    h.view.zoomed = true;
    cursors.zoomOut(true);
    QCOMPARE(h.state.plot, plot);
    QVERIFY(h.view.zoomed);
    QVERIFY(allVisible(w.limitMarkers, true));
    QCOMPARE(h.repaints, 1);

    // The cursor report: its timers, the cursors in place of the run list,
    // the frame locked, its own threshold times; and back, the test results
    // asked of the page.
    cursors.switchReportMode(ReportMode::Cursors);
    QVERIFY(h.analyses.isEmpty());
    QCOMPARE(h.activeTimers(), QStringList({"1", "2", "3"}));
    QVERIFY(allVisible(w.handles, true) && allVisible(w.lines, true));
    QVERIFY(w.table->isVisible() && !w.runList->isVisible());
    QVERIFY(allVisible(w.limitMarkers, false));
    for (QWidget *locked : w.lockedInReport)
        QVERIFY(!locked->isEnabled());
    QCOMPARE(h.view.cursors.limitLineStart, 2);
    cursors.switchReportMode(ReportMode::TestResults);
    QCOMPARE(h.activeTimers(), QStringList({"4"}));
    QVERIFY(allVisible(w.handles, false) && !w.table->isVisible() && w.runList->isVisible());
    for (QWidget *locked : w.lockedInReport)
        QVERIFY(locked->isEnabled());
    QCOMPARE(h.view.cursors.limitLineStart, 30);
    QCOMPARE(h.repaints, 3);
    QCOMPARE(h.analyses, QList<AnalysedCurves>{AnalysedCurves::Measured});
    QVERIFY(h.state.results == AnalysisResults{});
    QCOMPARE(h.state.options, OptionSwitches{}); // the mode is the page's
    QVERIFY(h.markModes.isEmpty());
}

void TestChartParts::runListsChooseARun()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    Host h;
    ChartRunLists::Widgets w{new CMyList(&h.widget),   new CMyList(&h.widget),   new QPushButton(&h.widget),
                             new QDateEdit(&h.widget), new QDateEdit(&h.widget), new QLineEdit(&h.widget),
                             new QLineEdit(&h.widget)};
    w.products->InsertColumn(0, QStringLiteral("产品名称"), CListCtrl::Left, 232);
    for (int c = 0; c < 7; ++c)
        w.runs->InsertColumn(c, QString::number(c), CListCtrl::Left, 100);
    const std::function<void(const RunDetailsRequest &)> noDetails;
    ChartRunLists lists(h.context(), h.view.runLists, w, noDetails);
    QSignalSpy chosen(&lists, &ChartRunLists::runChosen);

    const QString listedFirst = lists.FillLists(true);
    QVERIFY(w.products->GetItemCount() > 0);
    QVERIFY(w.runs->GetItemCount() > 0);
    const QString first = w.runs->GetItemText(0, kRunIdColumn);
    QVERIFY(!first.isEmpty());
    QCOMPARE(listedFirst, first);
    QCOMPARE(chosen.count(), 0); // filling the lists chooses no run to open

    // A click beside the rows does nothing; a click on a row chooses its
    // run, which the page opens: the lists write nothing of the run state.
    lists.OnRunClick(-1);
    QCOMPARE(chosen.count(), 0);
    lists.OnRunClick(0);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), first);
    QVERIFY(h.state.header.runId.isEmpty());
    QCOMPARE(h.view.runLists.runDate, w.runs->GetItemText(0, 0));
    QVERIFY(w.deleteButton->isEnabled());
    QVERIFY(boxes.texts().isEmpty());
}

void TestChartParts::markModesAskedOfThePage()
{
    // The annotations' modes and the simulation's zone position: each is
    // asked of the page, which owns the mark mode; the part writes only its
    // own group of the view (the selection, the oven entry's click).
    Host h;
    ChartAnnotations annotations(h.context(), h.state.annotations, h.view.annotationMarked);
    h.view.annotationMarked[3] = true;
    QVERIFY(annotations.command(chartannotations::TextMode));
    QVERIFY(annotations.command(chartannotations::DeleteMode));
    QCOMPARE(h.markModes, (QList<MarkMode>{MarkMode::Text, MarkMode::DeleteAnnotation}));
    QVERIFY(!h.view.annotationMarked[3]);
    QCOMPARE(h.view.markMode, MarkMode::Zoom);

    ChartSimulation::Widgets w;
    w.limitsBox = new QCheckBox(&h.widget);
    w.zonesBox = new QCheckBox(&h.widget);
    w.highlightBox = new QCheckBox(&h.widget);
    ChartSimulation simulation(h.context(), {h.state.simulation, h.view.simulation}, w);
    QSignalSpy entered(&simulation, &ChartSimulation::zonePositionEntered);
    h.markModes.clear();
    // The zone position is on while the page's mark mode is: the page
    // answers each request by setting it, and another mode ends it.
    const auto zoneChecked = [&] {
        QAction a;
        return simulation.update(menuid::ZonePosition, &a) && a.isChecked();
    };
    QVERIFY(simulation.command(menuid::ZonePosition));
    QCOMPARE(h.view.markMode, MarkMode::Zoom); // asked of the page, not written
    h.view.markMode = h.markModes.last();
    QVERIFY(zoneChecked());
    QVERIFY(simulation.command(menuid::ZonePosition));
    QCOMPARE(h.markModes, (QList<MarkMode>{MarkMode::ZonePosition, MarkMode::Zoom}));
    h.view.markMode = MarkMode::Text;
    QVERIFY(!zoneChecked());
    QVERIFY(simulation.command(menuid::ZonePosition));
    QCOMPARE(h.markModes.last(), MarkMode::ZonePosition);
    QCOMPARE(entered.count(), 2);
    QVERIFY(h.view.simulation.entryByClick);
    simulation.entryClicked(QPoint(300, 200));
    QCOMPARE(h.view.simulation.entryClick, QPoint(300, 200));
    QCOMPARE(h.state.options, OptionSwitches{});
}

QTEST_MAIN(TestChartParts)
#include "tst_chartparts.moc"

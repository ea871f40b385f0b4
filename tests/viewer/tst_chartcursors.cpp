// The chart page's mouse work with its hooks installed, on the starter run
// (200 samples) at a 1:1 scale: zoom in and back out, the read-out under
// the mouse, the cursor table following the handles, the report-mode
// switch, and annotations added by a gesture, drawn again after the run is
// reopened, selected and deleted; the pointer shapes, and where the span
// and annotation texts stand. A run whose stored period gives no time axis
// shows and prints no figure counted in seconds.
#include "viewer/ChartAnnotations.h"
#include "viewer/ChartCursors.h"
#include "viewer/Comment.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/Annotation.h"
#include "viewer/core/ChartPage.h"

#include "controls/ControlId.h"
#include "controls/MatrixStatic.h"
#include "controls/MyList.h"
#include "controls/MyMovableStatic.h"
#include "report/core/Report.h"
#include "shell/Scaling.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/ChartPageFixture.h"
#include "support/Database.h"
#include "support/ReportPdf.h"
#include "support/StoredValues.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace viewer;

namespace {

// The page started and drawn.
struct Page : testsupport::ChartPage {
    Page()
    {
        start();
        page.RenderPage();
    }
};

struct Word {
    QString text;
    QPoint at; // top left, report units
};

// The words of a PDF with their places (pdftotext -bbox, points).
QList<Word> pdfWords(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<Word> out;
    constexpr double kPointsPerUnit = 0.225;
    for (auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(3), QPoint(qRound(m.captured(1).toDouble() / kPointsPerUnit),
                                          qRound(m.captured(2).toDouble() / kPointsPerUnit))});
    }
    return out;
}

} // namespace

class TestChartCursors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_metrics = std::make_unique<scaling::ScopedMetrics>(testsupport::oneToOne()); }
    void cleanupTestCase() { m_metrics.reset(); }
    void zoomInAndOut_data();
    void zoomInAndOut();
    void readOutFollowsTheMouse();
    void cursorDragMovesTheTable();
    void thresholdMarkerMovesTheLimit();
    void gestureStoredAndDrawnAfterReopening();
    void textDialog();
    void selectAndDelete();
    void heldFileAnnotations_data();
    void heldFileAnnotations();
    void menuReadsNoFile();
    void pointerShapes_data();
    void pointerShapes();
    void zoomDragShowsTheMagnifier();
    void spanTextsHangFromTheirPoint();
    void annotationTextFitsItsCell();
    void noTimeAxisLeavesTheSecondsBlank_data();
    void noTimeAxisLeavesTheSecondsBlank();

private:
    std::unique_ptr<scaling::ScopedMetrics> m_metrics;
};

void TestChartCursors::zoomInAndOut_data()
{
    QTest::addColumn<QPoint>("down");
    QTest::addColumn<QPoint>("up");
    QTest::addColumn<QRect>("zoomed"); // left, bottom, width, height
    // 300 x 200: factors 4 and 2; the selection's corner lands on the old one.
    QTest::newRow("rectangle") << QPoint(100, 100) << QPoint(400, 300) << QRect(-250, 900, 4800, 940);
    // Dragged right to left and wider than half the plot: factor 1 across.
    QTest::newRow("wide, backwards") << QPoint(900, 300) << QPoint(100, 100) << QRect(-40, 900, 1200, 940);
    // Less than 10 pixels down: nothing changes.
    QTest::newRow("too small") << QPoint(100, 100) << QPoint(400, 109) << QRect(30, 500, 1200, 470);
}

void TestChartCursors::zoomInAndOut()
{
    QFETCH(QPoint, down);
    QFETCH(QPoint, up);
    QFETCH(QRect, zoomed);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    Page p;
    const QRect normal(30, 500, 1200, 470);
    QCOMPARE(p.plot(), normal);
    p.drag(down, up);
    QCOMPARE(p.plot(), zoomed);
    QCOMPARE(p.page.view().zoomed, zoomed != normal);
    if (!p.page.view().zoomed)
        return;
    QVERIFY(!p.page.thresholdMarker(pageid::MarkerTargetPeak)->isVisible());
    // The next release in zoom mode zooms out instead of further in.
    p.drag(down, up);
    QCOMPARE(p.plot(), normal);
    QVERIFY(!p.page.view().zoomed);
    // And the menu's zoom out does the same.
    p.drag(down, up);
    p.page.OnCommand(chartcursors::ZoomOut);
    QCOMPARE(p.plot(), normal);
}

void TestChartCursors::readOutFollowsTheMouse()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    Page p;
    const float period = p.state.samples.periodSec;
    QVERIFY(period > 0.f);
    p.move(QPoint(30 + 600, 500 - 100));
    const QString inside = p.readOutText();
    const int seconds = int(600 / float(p.page.chartGeometry().pxPerSample) * period + 0.05);
    QVERIFY2(inside.startsWith(QStringLiteral("00;%1;%2-")
                                   .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                                   .arg(seconds % 60, 2, 10, QLatin1Char('0'))),
             qPrintable(inside));
    QVERIFY2(inside.endsWith(QStringLiteral("`C")), qPrintable(inside));
    // Over the legend the read-out keeps its text.
    p.move(QPoint(1260, 300));
    QCOMPARE(p.readOutText(), inside);
}

void TestChartCursors::cursorDragMovesTheTable()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    Page p;
    p.page.OnCommand(chartcursors::ReportMode);
    QCOMPARE(p.state.options.reportMode, ReportMode::Cursors);
    QVERIFY(p.page.cursorTable()->isVisible());
    QVERIFY(!p.page.runList()->isVisible());
    QVERIFY(p.page.isTimerActive(PageTimer::CursorTable) && p.page.isTimerActive(PageTimer::CursorLines)
            && !p.page.isTimerActive(PageTimer::ThresholdMarkers));
    const float px = float(p.page.chartGeometry().pxPerSample);
    QVERIFY(px > 0.f);
    // Black and green at sample 20, blue at 50, red at 80: what a drag leaves.
    const std::pair<int, int> at[] = {{pageid::CursorHandleBlack, 20},
                                      {pageid::CursorHandleGreen, 20},
                                      {pageid::CursorHandleBlue, 50},
                                      {pageid::CursorHandleRed, 80}};
    for (const auto &[id, sample] : at)
        p.page.cursorHandle(id)->move(int(30 + sample * px), p.page.cursorHandle(id)->y());
    p.page.view().dragging = true;
    p.page.view().cursors.dragItem = DragItem::TimeCursor;
    p.page.OnTimer(PageTimer::CursorTable);
    p.page.OnTimer(PageTimer::CursorLines);
    p.page.view().dragging = false;
    p.page.view().cursors.dragItem = DragItem::None;
    QCOMPARE(p.state.cursors.cursorSample, (std::array<int, 4>{20, 20, 50, 80}));
    CMyList *table = p.page.cursorTable();
    QCOMPARE(table->GetItemCount(), 1 + 3); // one shown channel, Delta T, time, date
    QCOMPARE(table->GetItemText(0, 0), QStringLiteral("Channel 1"));
    QCOMPARE(table->GetItemText(0, 1), p.state.cursors.cursorTempRed[0]);
    QCOMPARE(table->GetItemText(0, 7), p.state.cursors.cursorTempBlack[0]);
    QCOMPARE(table->GetItemText(1, 0), QStringLiteral("Delta T"));
    QCOMPARE(table->GetItemText(2, 0), QStringLiteral("时间点"));
    QCOMPARE(table->GetItemText(2, 1), p.state.cursors.cursorTime[3]);
    // Green and black on the same sample: no span, so no rate ("0.0", not inf).
    QCOMPARE(table->GetItemText(0, 9).trimmed(), QStringLiteral("0.0"));
    // Each line 2 pixels right of its handle.
    QCOMPARE(p.page.cursorLine(pageid::CursorLineRed)->x(), p.page.cursorHandle(pageid::CursorHandleRed)->x() + 2);
    // Back to the test results.
    p.page.OnCommand(chartcursors::ReportMode);
    QCOMPARE(p.state.options.reportMode, ReportMode::TestResults);
    QVERIFY(p.page.runList()->isVisible() && !p.page.cursorTable()->isVisible());
    QVERIFY(!p.page.isTimerActive(PageTimer::CursorTable) && p.page.isTimerActive(PageTimer::ThresholdMarkers));
}

void TestChartCursors::thresholdMarkerMovesTheLimit()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    Page p;
    CMyMovableStatic *marker = p.page.thresholdMarker(pageid::MarkerTargetPeak);
    const ChartScales scales = p.page.chartGeometry().scales();
    // Dragged to where the page reads 40 degrees and released: the limit
    // reads back in page coordinates, wherever the page stands on the screen.
    int at40 = 0;
    while (at40 < 2000 && markerTemperature(at40, scales) != std::optional<int>(40))
        ++at40;
    QVERIFY(at40 < 2000);
    p.page.move(300, 200);
    marker->move(marker->x(), at40);
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(1, 1));
    marker->move(marker->x(), at40);
    QVERIFY(p.page.view().thresholdMoved); // by the release
    p.page.view().cursors.dragItem = DragItem::ThresholdMarker;
    p.page.OnTimer(PageTimer::ThresholdMarkers);
    p.page.view().cursors.dragItem = DragItem::None;
    QCOMPARE(p.state.window.targetPeakTemp, QStringLiteral("40"));
}

void TestChartCursors::gestureStoredAndDrawnAfterReopening()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    const QPoint down(330, 200), up(530, 200);
    {
        Page p;
        p.page.OnCommand(chartannotations::TimeMode);
        QCOMPARE(p.page.view().markMode, MarkMode::Time);
        p.drag(down, up + QPoint(0, 40)); // a time span stays horizontal
        QCOMPARE(p.page.view().markMode, MarkMode::Zoom);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Annotations WHERE RunID = 1 AND Type = 2")).toInt(), 1);
        QCOMPARE(p.state.annotations.entries[0][0], QStringLiteral("2"));
        QCOMPARE(p.state.annotations.entries[0][3], p.state.annotations.entries[0][5]);
    }
    Page again;
    QCOMPARE(again.state.annotations.entries[0][0], QStringLiteral("2"));
    again.page.RenderPage();
    const QImage &img = again.page.backBuffer();
    // The leader line between the two crosses, and a cross at each end.
    const int y = down.y();
    QCOMPARE(QColor(img.pixel(430, y)), QColor(Qt::black));
    const auto crossAt = [&img, y](int x) {
        for (int dx = -1; dx <= 1; ++dx)
            if (QColor(img.pixel(x + dx, y + 6)) == QColor(Qt::black))
                return true;
        return false;
    };
    QVERIFY(crossAt(down.x()));
    QVERIFY(crossAt(up.x()));
    // Hidden with the annotations box unchecked.
    again.page.optionBox(pageid::AnnotationsBox)->click();
    again.page.RenderPage();
    QVERIFY(QColor(again.page.backBuffer().pixel(430, y)) != QColor(Qt::black));
}

void TestChartCursors::textDialog()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    Page p;
    int runs = 0;
    chartannotations::commentRunner() = [&](CComment &dlg) {
        ++runs;
        dlg.OnOK(); // empty: told, stays open
        QVERIFY(dlg.result() != QDialog::Accepted);
        dlg.edit()->setText(QStringLiteral("Wave 1"));
        dlg.OnOK();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    };
    p.page.OnCommand(chartannotations::TextMode);
    p.drag(QPoint(400, 300), QPoint(400, 300)); // a click without dragging
    chartannotations::commentRunner() = nullptr;
    QCOMPARE(runs, 1);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("批注文字为空!"));
    QCOMPARE(p.state.annotations.entries[0][1], QStringLiteral("Wave 1"));
    QCOMPARE(p.state.annotations.entries[0][2], p.state.annotations.entries[0][4]);
}

void TestChartCursors::selectAndDelete()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    Page p;
    p.page.OnCommand(chartannotations::TemperatureMode);
    p.drag(QPoint(300, 200), QPoint(500, 100));
    p.page.OnCommand(chartannotations::TemperatureMode);
    p.drag(QPoint(300, 400), QPoint(500, 400));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Annotations")).toInt(), 2);
    p.page.OnCommand(chartannotations::DeleteMode);
    QCOMPARE(p.page.view().markMode, MarkMode::DeleteAnnotation);
    // A click on the second's leader line selects it, not the first.
    p.drag(QPoint(400, 402), QPoint(400, 402));
    QVERIFY(!p.page.view().annotationMarked[0] && p.page.view().annotationMarked[1]);
    QTest::mouseDClick(&p.page, Qt::LeftButton, {}, QPoint(400, 402));
    QCOMPARE(p.page.view().markMode, MarkMode::Zoom);
    QVERIFY(!p.page.view().annotationMarked[1]);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Annotations")).toInt(), 1);
    QCOMPARE(p.state.annotations.entries[1][0], QString());
    // Deleting all asks first; "No" keeps them.
    boxes.answers << msg::Answer::No << msg::Answer::Yes;
    p.page.OnCommand(chartannotations::DeleteAll);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Annotations")).toInt(), 1);
    p.page.OnCommand(chartannotations::DeleteAll);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Annotations")).toInt(), 0);
    QCOMPARE(p.state.annotations.entries[0][0], QString());
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("       确定删除吗? "));
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("提醒"));
}

// Another program holds the file while an annotation is added by a
// gesture or in the text dialog, or while the run's annotations are
// deleted: one box, the sentence of the held lock and the database's text;
// nothing written, the run's annotations as they were, the text dialog open
// with its text; once the lock is gone the same step lands.
void TestChartCursors::heldFileAnnotations_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("gesture") << 0;
    QTest::newRow("text dialog") << 1;
    QTest::newRow("delete all") << 2;
}

void TestChartCursors::heldFileAnnotations()
{
    QFETCH(int, op);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    Page p;
    p.page.OnCommand(chartannotations::TemperatureMode);
    p.drag(QPoint(300, 200), QPoint(500, 100));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Annotations")).toInt(), 1);
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    const QString refusal = db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"));
    const auto before = p.state.annotations.entries;

    bool keptOpen = false;
    auto step = [&] {
        if (op == 0) {
            p.page.OnCommand(chartannotations::TemperatureMode);
            p.drag(QPoint(300, 400), QPoint(500, 400));
        } else if (op == 1) {
            chartannotations::commentRunner() = [&](CComment &dlg) {
                dlg.edit()->setText(QStringLiteral("Wave 1"));
                dlg.OnOK();
                keptOpen = dlg.result() != QDialog::Accepted && dlg.edit()->text() == QLatin1String("Wave 1");
                if (keptOpen)
                    dlg.OnOK(); // saved again, as the operator would
            };
            p.page.OnCommand(chartannotations::TextMode);
            p.drag(QPoint(400, 300), QPoint(400, 300));
            chartannotations::commentRunner() = nullptr;
        } else {
            boxes.answers = {msg::Answer::Yes};
            p.page.OnCommand(chartannotations::DeleteAll);
        }
    };
    boxes.clear();
    if (op == 1) {
        // The lock ends once the refusal is answered; the dialog's second
        // save lands.
        testsupport::LetGoRecorder letGo;
        letGo.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
        step();
        QCOMPARE(letGo.texts(), QStringList{refusal});
        QVERIFY(keptOpen);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Annotations")).toInt(), 2);
        QCOMPARE(p.state.annotations.entries[1][1], QStringLiteral("Wave 1"));
        return;
    }
    step();
    // A delete says that nothing was deleted.
    const QString told =
        op == 2 ? db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"), db::notDeletedText())
                : refusal;
    QCOMPARE(boxes.texts().mid(op == 2 ? 1 : 0), QStringList{told});
    QVERIFY(p.state.annotations.entries == before);
    QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Annotations")).toInt(), 1);
    boxes.clear();
    step();
    QCOMPARE(boxes.texts().mid(op == 2 ? 1 : 0), QStringList());
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Annotations")).toInt(), op == 2 ? 0 : 2);
}

// The context menu takes what it shows from the run as loaded: while
// another program holds the file it opens at once, without a box, its
// annotation deletes enabled as the run's annotations are.
void TestChartCursors::menuReadsNoFile()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    Page p;
    auto deleteAllEnabled = [&] {
        std::unique_ptr<QMenu> menu(p.page.CreateContextMenu());
        for (QAction *a : menu->actions())
            if (a->data().toInt() == chartannotations::DeleteAll)
                return a->isEnabled();
        return false;
    };
    QVERIFY(!deleteAllEnabled());
    p.page.OnCommand(chartannotations::TemperatureMode);
    p.drag(QPoint(300, 200), QPoint(500, 100));
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    QVERIFY(deleteAllEnabled());
    QCOMPARE(boxes.texts(), QStringList());
}

void TestChartCursors::pointerShapes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("shape");
    QTest::addColumn<DragItem>("dragItem");
    QTest::newRow("cursor handle") << int(pageid::CursorHandleRed) << int(Qt::PointingHandCursor)
                                   << DragItem::TimeCursor;
    QTest::newRow("threshold marker") << int(pageid::MarkerSoakEnd) << int(Qt::SizeVerCursor)
                                      << DragItem::ThresholdMarker;
    // Zone markers are dragged up and down.
    QTest::newRow("zone marker") << pageid::FirstZoneMarker + 6 << int(Qt::SizeVerCursor) << zoneMarkerItem(7);
}

void TestChartCursors::pointerShapes()
{
    QFETCH(int, id);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    Page p;
    QWidget *w = controlid::find(&p.page, id);
    QVERIFY(w);
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
    QTEST(int(w->cursor().shape()), "shape");
    QTEST(p.page.view().cursors.dragItem, "dragItem");
}

void TestChartCursors::zoomDragShowsTheMagnifier()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    Page p;
    p.press(QPoint(100, 100));
    p.move(QPoint(300, 250), Qt::LeftButton);
    QCOMPARE(p.page.cursor().shape(), Qt::BitmapCursor);
    QVERIFY(!p.page.cursor().pixmap().isNull());
    QTest::mouseRelease(&p.page, Qt::LeftButton, {}, QPoint(300, 250));
    p.move(QPoint(310, 250));
    QCOMPARE(p.page.cursor().shape(), Qt::ArrowCursor);
}

void TestChartCursors::spanTextsHangFromTheirPoint()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    Page p;
    p.page.OnCommand(chartcursors::ReportMode);
    p.state.cursors.cursorSample = {20, 20, 50, 80};
    p.state.cursors.spanRedBlue = QStringLiteral("0:0:30");
    p.page.RenderPage();
    const float px = float(p.page.chartGeometry().pxPerSample), ppd = p.page.lastChart().axis.pxPerDegree;
    QVERIFY(px > 0.f && ppd > 0.f);
    // Red-blue's text at 40 degrees, from the middle of its span less 10.
    const int x = wholeOf(15 * px + 30 - 10 + 50 * px), y = wholeOf(500 - 40 * ppd);
    const auto black = [&](const QRect &r) {
        int n = 0;
        for (int yy = r.top(); yy <= r.bottom(); ++yy)
            for (int xx = r.left(); xx <= r.right(); ++xx)
                n += QColor(p.page.backBuffer().pixel(xx, yy)) == QColor(Qt::black);
        return n;
    };
    const int below = black(QRect(x, y, 40, 12)), above = black(QRect(x, y - 12, 40, 12));
    QVERIFY2(below > above + 20, qPrintable(QStringLiteral("%1 below, %2 above").arg(below).arg(above)));
}

void TestChartCursors::annotationTextFitsItsCell()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    Page p;
    p.state.annotations.entries[0] = {"3", "note", "60", "20", "90", "10"};
    p.page.RenderPage();
    const auto figure = annotationFigure(p.state.annotations.entries[0], p.page.chartGeometry().scales());
    QVERIFY(figure);
    const QRgb back = annotationBackground(QStringLiteral("3"), kAnnotationFirstBackground);
    // The text's box: its top at the figure's text point, 14 pixels high.
    QList<int> rows;
    for (int y = figure->textAt.y() - 10; y < figure->textAt.y() + 30; ++y)
        for (int x = figure->textAt.x(); x < figure->textAt.x() + 20; ++x)
            if (p.page.backBuffer().pixel(x, y) == back) {
                rows << y;
                break;
            }
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first(), figure->textAt.y());
    QCOMPARE(rows.size(), 14);
}

void TestChartCursors::noTimeAxisLeavesTheSecondsBlank_data()
{
    testsupport::addStoredValueRows(testsupport::ColumnKind::Integer);
    QTest::newRow("1e12 in single precision") << "999999995904"
                                              << "999999995904";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("over a minute") << "60001"
                                   << "60001";
}

void TestChartCursors::noTimeAxisLeavesTheSecondsBlank()
{
    QFETCH(QString, value);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "poppler-utils missing");
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(db.exec(QStringLiteral("UPDATE RunData SET \"Sample Period\" = %1").arg(value)));
    Page p;
    QVERIFY(!p.page.chartGeometry().timeAxis);

    // The test results: every figure counted in seconds blank, the
    // temperatures kept; the read-out under the mouse without its time.
    const RunState &s = p.state;
    QVERIFY(!s.results.wavePeak[0].isEmpty() && !s.results.preheatMax[0].isEmpty());
    for (const QString &t : {s.results.riseTime[0], s.results.riseTimeSec[0], s.results.riseRate[0],
                             s.results.secondDipTime[0], s.results.mainDipTime[0]})
        QCOMPARE(t, QString());
    p.move(QPoint(30 + 600, 500 - 100));
    QVERIFY2(p.readOutText().startsWith(QStringLiteral("  ;  ;  -")), qPrintable(p.readOutText()));

    // Printed: the result columns hold the preheat maximum and the wave
    // peak only, the levelness cell nothing.
    const QString results = db.dir() + QStringLiteral("/results.pdf");
    QVERIFY(testsupport::printReportPdf(results, p.state));
    int kept = 0;
    for (const Word &w : pdfWords(results)) {
        if (w.at.y() < 2130 || w.at.y() > 2490 || w.at.x() < 695)
            continue;
        const bool temperature = (w.at.x() > 1400 && w.at.x() < 1720) || (w.at.x() > 2340 && w.at.x() < 2900);
        QVERIFY2(temperature, qPrintable(QStringLiteral("%1 at %2,%3").arg(w.text).arg(w.at.x()).arg(w.at.y())));
        ++kept;
    }
    QVERIFY(kept >= 2);

    // The cursor report: spans, rates, clock times and times above blank
    // on the screen and on paper.
    p.page.OnCommand(chartcursors::ReportMode);
    const float px = float(p.page.chartGeometry().pxPerSample);
    QVERIFY(px > 0.f);
    const std::pair<int, int> at[] = {{pageid::CursorHandleBlack, 20},
                                      {pageid::CursorHandleGreen, 40},
                                      {pageid::CursorHandleBlue, 50},
                                      {pageid::CursorHandleRed, 80}};
    for (const auto &[id, sample] : at)
        p.page.cursorHandle(id)->move(int(30 + sample * px), p.page.cursorHandle(id)->y());
    p.page.view().dragging = true;
    p.page.view().cursors.dragItem = DragItem::TimeCursor;
    p.page.OnTimer(PageTimer::CursorTable);
    p.page.OnTimer(PageTimer::CursorLines);
    p.page.view().dragging = false;
    p.page.view().cursors.dragItem = DragItem::None;
    QCOMPARE(s.cursors.cursorSample, (std::array<int, 4>{20, 40, 50, 80}));
    QCOMPARE(s.cursors.spanRedBlue, QString());
    QCOMPARE(s.cursors.spanGreenBlack, QString());
    QCOMPARE(s.cursors.timeAbove[0][0], QString());
    CMyList *table = p.page.cursorTable();
    QCOMPARE(table->GetItemText(2, 0), QStringLiteral("时间点"));
    QVERIFY(!table->GetItemText(0, 1).isEmpty()); // the temperatures stay
    // The rates (columns 4 and 9), the time and date rows under each cursor.
    const std::pair<int, int> blank[] = {{0, 4}, {0, 9}, {2, 1}, {2, 7}, {3, 2}, {3, 6}};
    for (const auto &[row, col] : blank)
        QCOMPARE(table->GetItemText(row, col), QString());
    const QString cursors = db.dir() + QStringLiteral("/cursors.pdf");
    QVERIFY(testsupport::printReportPdf(cursors, p.state));
    static const QRegularExpression clock(QStringLiteral("^[0-9]+:[0-9]+:[0-9]+$"));
    for (const Word &w : pdfWords(cursors))
        QVERIFY2(w.at.y() < 1850 || !clock.match(w.text).hasMatch(),
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(w.text).arg(w.at.x()).arg(w.at.y())));
}

QTEST_MAIN(TestChartCursors)
#include "tst_chartcursors.moc"

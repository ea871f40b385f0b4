// The order of the run-open chain: a click, the page start, a click while
// the simulation is shown, the cursor report mode and an empty run id.
#include "viewer/core/RunOpen.h"

#include <QtTest>

using namespace viewer;

namespace {

class Recorder : public RunOpenSteps {
public:
    QStringList steps;
    bool refused = false; // the database refuses the read of the run's product
    void hideSwatches() override { steps << "hideSwatches"; }
    void drawTimeCaption() override { steps << "drawTimeCaption"; }
    std::optional<QString> runProductId() override
    {
        steps << "runProductId";
        if (refused)
            return std::nullopt;
        return QStringLiteral("P");
    }
    void loadChannelSettings(const QString &productId) override { steps << "loadChannelSettings " + productId; }
    void loadRunHeader() override { steps << "loadRunHeader"; }
    void showSwatchesByCapacity() override { steps << "capacity"; }
    void clearAnnotationMarks() override { steps << "clearMarks"; }
    void loadAnnotations() override { steps << "loadAnnotations"; }
    void loadRecipe() override { steps << "loadRecipe"; }
    void layoutLegend() override { steps << "layoutLegend"; }
    void syncShowAllBox(const QString &productId) override { steps << "syncShowAll " + productId; }
    void leaveSimulation() override { steps << "leaveSimulation"; }
    void analyseProfile() override { steps << "analyseProfile"; }
    void analyseThresholdTimes() override { steps << "analyseThresholdTimes"; }
    void invalidateChart() override { steps << "invalidate"; }
};

const QStringList kOpen{"runProductId", "loadChannelSettings P", "loadRunHeader", "capacity"};
const QStringList kContext{"clearMarks",   "loadAnnotations", "loadRecipe",
                           "layoutLegend", "runProductId",    "syncShowAll P"};

} // namespace

class TestRunOpen : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
};

void TestRunOpen::order_data()
{
    QTest::addColumn<QString>("runId");
    QTest::addColumn<bool>("simulation");
    QTest::addColumn<int>("reportMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("refused");
    const int click = int(OpenKind::Click), start = int(OpenKind::PageStart);
    QTest::newRow("click") << "7" << false << 0 << click
                           << QStringList{"drawTimeCaption"} + kOpen + kContext
                                  + QStringList{"analyseProfile", "invalidate"}
                           << false;
    QTest::newRow("click, cursor mode") << "7" << false << 1 << click
                                        << QStringList{"drawTimeCaption"} + kOpen + kContext
                                               + QStringList{"analyseThresholdTimes", "invalidate"}
                                        << false;
    // Leaving the simulation runs the test-results analysis itself, in either mode.
    QTest::newRow("click, simulation") << "7" << true << 1 << click
                                       << QStringList{"drawTimeCaption"} + kOpen + kContext
                                              + QStringList{"leaveSimulation", "invalidate"}
                                       << false;
    QTest::newRow("click, no run") << "" << false << 0 << click
                                   << QStringList{"hideSwatches", "drawTimeCaption"} + kOpen + kContext
                                          + QStringList{"analyseProfile", "invalidate"}
                                   << false;
    // The page start: the caption after the capacity, no simulation to
    // leave, and its first paint instead of a repaint.
    QTest::newRow("page start") << "7" << true << 0 << start
                                << kOpen + QStringList{"drawTimeCaption"} + kContext + QStringList{"analyseProfile"}
                                << false;
    QTest::newRow("page start, no run") << "" << false << 1 << start
                                        << QStringList{"hideSwatches"} + kOpen + QStringList{"drawTimeCaption"}
                                               + kContext + QStringList{"analyseThresholdTimes"}
                                        << false;
    // A click whose read of the run's product is refused loads nothing over
    // the run shown; the page start, with no run of its own, loads on and
    // finds none.
    QTest::newRow("click, product read refused")
        << "7" << false << 0 << click << QStringList{"drawTimeCaption", "runProductId"} << true;
    QTest::newRow("page start, product read refused")
        << "7" << false << 0 << start
        << QStringList{"runProductId",    "loadChannelSettings ", "loadRunHeader",   "capacity",
                       "drawTimeCaption", "clearMarks",           "loadAnnotations", "loadRecipe",
                       "layoutLegend",    "runProductId",         "analyseProfile"}
        << true;
}

void TestRunOpen::order()
{
    QFETCH(QString, runId);
    QFETCH(bool, simulation);
    QFETCH(int, reportMode);
    QFETCH(int, kind);
    QFETCH(bool, refused);
    Recorder r;
    r.refused = refused;
    QCOMPARE(runOpenChain(r, runId, simulation, ReportMode(reportMode), OpenKind(kind)),
             !refused || OpenKind(kind) == OpenKind::PageStart);
    QTEST(r.steps, "steps");
}

QTEST_GUILESS_MAIN(TestRunOpen)
#include "tst_runopen.moc"

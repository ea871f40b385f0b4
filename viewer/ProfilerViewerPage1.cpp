// The chart page's frame: its parts made and given their contexts, the page
// start, enlarging and restoring the chart, the option boxes, the window
// timers, the context menu and the routing of mouse, control and timer
// events to the page's parts. The controls are ChartPageControls.cpp, the
// legend ChartPageLegend.cpp, the painting ChartPagePaint.cpp.
#include "viewer/ProfilerViewerPage1.h"

#include "controls/ControlId.h"
#include "controls/Led.h"
#include "controls/MFECToolTip.h"
#include "controls/MyList.h"
#include "controls/MyMovableStatic.h"
#include "controls/MyStatic.h"
#include "shell/Scaling.h"
#include "shell/core/MessageBox.h"
#include "shell/db/ReadStep.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunOpen.h"
#include "viewer/core/Trimming.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <utility>

using namespace viewer;

// ---- the run-open steps of this page ----

class CProfilerViewerPage1::Steps : public RunOpenSteps {
public:
    explicit Steps(CProfilerViewerPage1 &page) : m_page(page) {}

    // The run the chain opens, as the run lists chose it.
    QString runId;

    void hideSwatches() override
    {
        hideAll(m_page.m_legend);
        m_page.applyLegend();
    }
    void drawTimeCaption() override { m_page.DrawTimeCaption(); }
    std::optional<QString> runProductId() override
    {
        bool read = true;
        QString id = viewer::runProductId(runId, &m_page, &read);
        if (!read)
            return std::nullopt;
        return id;
    }
    void loadChannelSettings(const QString &productId) override { m_page.LoadChannelSettings(productId); }
    void loadRunHeader() override
    {
        RunState &s = m_page.state();
        if (runId.isEmpty())
            clearRun(s); // no run named: none loaded either
        else
            viewer::loadRunHeader(s, runId, &m_page, [this](bool on) { m_page.lampHook(on); });
        m_page.LayoutLegend();
    }
    void showSwatchesByCapacity() override
    {
        if (showByCapacity(m_page.m_legend, m_page.state().header.channelNum))
            m_page.applyLegend();
    }
    void clearAnnotationMarks() override { m_page.m_annotations->clearMarks(); }
    void loadAnnotations() override { m_page.m_annotations->load(m_page.state().header.runId); }
    void loadRecipe() override
    {
        RunState &s = m_page.state();
        if (s.header.runId.isEmpty()) {
            resetRunContext(s.context, s.window); // no run, no recipe to look for (and none to miss)
            return;
        }
        viewer::loadRecipe(s.context, s.window, viewer::runRecipeId(s.header.runId, &m_page), &m_page.m_view.loaded,
                           &m_page);
    }
    void layoutLegend() override { m_page.LayoutLegend(); }
    void syncShowAllBox(const QString &productId) override { m_page.SyncShowAllBox(productId); }
    void leaveSimulation() override { m_page.m_simulation->leave(); }
    void analyseProfile() override { viewer::analyseProfile(m_page.state(), m_page.state().results); }
    void analyseThresholdTimes() override { viewer::analyseThresholdTimes(m_page.state(), m_page.state().cursors); }
    void invalidateChart() override { m_page.InvalidateChart(openChainBand()); }

private:
    CProfilerViewerPage1 &m_page;
};

void CProfilerViewerPage1::OpenRun(const QString &runId)
{
    const db::ReadStep reads = m_runLists->readStep();
    m_steps->runId = runId;
    if (!runOpenChain(*m_steps, runId, m_state->simulation.shown, m_state->options.reportMode, OpenKind::Click))
        m_runLists->keepRunShown();
}

// ---- construction ----

CProfilerViewerPage1::CProfilerViewerPage1(QWidget *parent, RunState &state)
    : BaseDialog(parent, parent ? Qt::Widget : Qt::WindowFlags()), m_state(state),
      m_timers([this](PageTimer id) { OnTimer(id); }), m_controls(this), m_steps(std::make_unique<Steps>(*this))
{
    // QDialog makes an empty window type a dialog window; inside the viewer's
    // tab control the page is a plain child widget.
    if (parent)
        setWindowFlags(Qt::Widget);
    m_state->options.onPageConstructed();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Each part gets the run state and the view state to read and, to
    // write, the parts and the view group it owns.
    RunState &s = *m_state;
    m_runLists = std::make_unique<ChartRunLists>(partContext(), m_view.runLists, m_controls.runs, m_dialogs.runDetails);
    m_cursors = std::make_unique<ChartCursors>(partContext(), ChartCursors::Parts{s.cursors, s.window, m_view.cursors},
                                               m_controls.cursors, m_buffer);
    m_annotations = std::make_unique<ChartAnnotations>(partContext(), s.annotations, m_view.annotationMarked);
    m_simulation = std::make_unique<ChartSimulation>(
        partContext(), ChartSimulation::Parts{s.simulation, m_view.simulation}, m_controls.simulation);
    const auto &d = m_controls.deltaT;
    m_difference = std::make_unique<ChartDeltaT>(d[0], d[1], d[2], d[3]);
    connectControls();
    for (CMyMovableStatic *m : findChildren<CMyMovableStatic *>(Qt::FindDirectChildrenOnly))
        makeMovable(m);
}

ChartPartContext CProfilerViewerPage1::partContext()
{
    return ChartPartContext{*m_state,
                            m_view,
                            [this] { return chartGeometry(); },
                            [this](const QRect &design) { InvalidateChart(design); },
                            m_timers,
                            *this,
                            [this](MarkMode mode) { setMarkMode(mode); },
                            [this](AnalysedCurves curves) { analyse(curves); }};
}

void CProfilerViewerPage1::setMarkMode(MarkMode mode)
{
    m_view.markMode = mode;
    // The delete mode's selection is drawn: another mode leaves none of it.
    const auto &marked = m_view.annotationMarked;
    if (mode != MarkMode::DeleteAnnotation && std::find(marked.begin(), marked.end(), true) != marked.end()) {
        m_annotations->clearMarks();
        InvalidateChart();
    }
}

void CProfilerViewerPage1::analyse(AnalysedCurves curves)
{
    RunState &s = *m_state;
    if (curves == AnalysedCurves::Simulated) {
        if (!m_simulatedDegrees)
            m_simulatedDegrees = std::make_unique_for_overwrite<SampleGrid<float>>();
        analyseSimulatedProfile(s, *m_simulatedDegrees, s.results);
    } else {
        viewer::analyseProfile(s, s.results);
    }
}

void CProfilerViewerPage1::connectControls()
{
    using namespace pageid;
    connect(m_runLists.get(), &ChartRunLists::runChosen, this, &CProfilerViewerPage1::OpenRun);
    // The simulation's start and leaving switch the limits, zones and
    // highlight options; its zone position mode shows the zones.
    connect(m_simulation.get(), &ChartSimulation::started, this, [this] {
        OptionSwitches &o = m_state->options;
        o.showLimits = o.showZones = o.reportHighlight = true;
        m_cursors->showLimitMarkers(false);
    });
    connect(m_simulation.get(), &ChartSimulation::left, this, [this] {
        OptionSwitches &o = m_state->options;
        o.showLimits = o.showZones = o.reportHighlight = false;
        // However it was left: the limits are off, and so are their markers.
        m_cursors->showLimitMarkers(o.showLimits);
    });
    connect(m_simulation.get(), &ChartSimulation::zonePositionEntered, this,
            [this] { m_state->options.showZones = true; });
    connect(m_controls.enlarge, &QPushButton::clicked, this, &CProfilerViewerPage1::OnEnlargeChart);
    connect(m_controls.restore, &QPushButton::clicked, this, &CProfilerViewerPage1::OnRestoreChart);
    connect(m_controls.showAll, &QCheckBox::clicked, this, &CProfilerViewerPage1::OnShowAllChannels);
    const std::pair<int, void (CProfilerViewerPage1::*)()> boxes[] = {
        {AnnotationsBox, &CProfilerViewerPage1::OnShowAnnotations},
        {LimitsBox, &CProfilerViewerPage1::OnShowLimits},
        {ZonesBox, &CProfilerViewerPage1::OnShowZones},
        {HighlightBox, &CProfilerViewerPage1::OnReportHighlight},
        {DeltaTBox, &CProfilerViewerPage1::OnShowDeltaT},
        {TimeCompBox, &CProfilerViewerPage1::OnTimeCompensation},
    };
    for (const auto &[id, handler] : boxes)
        connect(m_controls.optionBox(id), &QCheckBox::clicked, this, handler);
}

void CProfilerViewerPage1::makeMovable(CMyMovableStatic *m)
{
    // Where it goes depends on the kind under the mouse, the zone starts of
    // the last paint and the chart size; a release tells every timer, and
    // the simulation where a zone marker was let go.
    m->setDragRule([this, m](QPoint anchor, QPoint start, QPoint mouse) {
        const RunState &s = *m_state;
        return dragTarget(m_view.cursors.dragItem, anchor, start, mouse, m->ScaleX(), m->ScaleY(),
                          s.simulation.markerPos, s.plot.chartSize);
    });
    connect(m, &CMyMovableStatic::dragStarted, this, [this] { m_view.dragging = true; });
    connect(m, &CMyMovableStatic::dragEnded, this, [this, m] {
        m_view.dragging = false;
        m_simulation->markerReleased(controlid::of(m), m->y());
        m_view.cursorMoved = m_view.thresholdMoved = m_view.zoneMarkerMoved = true;
    });
}

CProfilerViewerPage1::~CProfilerViewerPage1() = default;

// ---- page start ----

bool CProfilerViewerPage1::OnInitDialog()
{
    RunState &s = *m_state;
    // Scales; the page covers the design space.
    const scaling::Factors f = scaling::chartFactors();
    m_view.scaleX = f.x;
    m_view.scaleY = f.y;
    if (!parentWidget() || isWindow())
        resize(int(scaling::kDesignWidth * m_view.scaleX), int(scaling::kDesignHeight * m_view.scaleY));

    // Option texts, plot rectangle, chart size, release flags, show flags.
    s.resetForPageStart();

    // Mouse state.
    m_cursors->resetGesture();
    m_view.markMode = MarkMode::Zoom;
    m_timers.stop(PageTimer::CursorTable);
    m_timers.stop(PageTimer::CursorLines);

    // Flags; the oven entry from the samples again.
    m_view.zoomed = false;
    m_background.clear();
    m_view.thresholdMoved = m_view.cursorMoved = false;
    m_simulation->resetEntry();

    // The controls, the temperature-difference window lines and the legend.
    m_controls.placeAtStart(m_view.scaleX, m_view.scaleY);
    m_difference->start(s.plot, m_view.scaleX, m_view.scaleY);
    m_legend = Legend{};
    for (Swatch &sw : m_legend)
        sw.colour = m_controls.swatches[0]->BackColour().rgb();

    // The first run of the first product: a failed read is told once.
    const db::ReadStep reads = m_runLists->readStep();
    purgeEmptyRuns(this);
    m_steps->runId = m_runLists->FillLists(true);

    // The run-open chain of the page start.
    s.channels.show.fill(false);
    runOpenChain(*m_steps, m_steps->runId, s.simulation.shown, s.options.reportMode, OpenKind::PageStart);

    // Start values of the markers.
    m_cursors->resetMarkerStarts();
    m_view.refMarkerStart = QStringLiteral("100");
    m_view.zoneMarkerMoved = false;
    for (CMyMovableStatic *m : m_controls.simulation.zoneMarkers)
        m->hide();
    InvalidateChart();
    return false;
}

// ---- enlarge and restore ----

void CProfilerViewerPage1::OnEnlargeChart()
{
    setChartOpen(true);
}

void CProfilerViewerPage1::OnRestoreChart()
{
    setChartOpen(false);
}

void CProfilerViewerPage1::setChartOpen(bool open)
{
    // The enlarged chart takes the run lists' place, 385 units taller.
    RunState &s = *m_state;
    s.plot.chartSize = open ? ChartSize::Open : ChartSize::Close;
    runList()->setVisible(!open);
    productList()->setVisible(!open);
    enlargeButton()->setVisible(!open);
    restoreButton()->setVisible(open);
    deleteButton()->setEnabled(!open);
    dateFrom()->setEnabled(!open);
    dateTo()->setEnabled(!open);
    m_controls.placeForChartSize(open, m_view.scaleX, m_view.scaleY);
    const int taller = open ? 385 : -385;
    s.plot.plotBottom += taller;
    s.plot.plotHeight += taller;
    // The window lines at their page x, their handles 3 pixels left of them.
    m_difference->place(s.plot, m_view.scaleX, m_view.scaleY);
    InvalidateChart();
}

// ---- option boxes ----

void CProfilerViewerPage1::OnShowAnnotations()
{
    m_state->options.showAnnotations = boxChecked(pageid::AnnotationsBox);
    InvalidateChart(optionBand(m_state->plot.chartSize));
}

void CProfilerViewerPage1::OnShowLimits()
{
    const bool checked = boxChecked(pageid::LimitsBox);
    m_state->options.showLimits = checked;
    const TimerChange change = limitsBoxChange(checked, m_view.zoomed, m_state->options.reportMode);
    if (change.showMarkers)
        m_cursors->showLimitMarkers(true);
    if (change.hideMarkers)
        m_cursors->showLimitMarkers(false);
    for (PageTimer id : change.stop)
        m_timers.stop(id);
    for (PageTimer id : change.start)
        m_timers.start(id);
    InvalidateChart(optionBand(m_state->plot.chartSize));
}

void CProfilerViewerPage1::OnShowZones()
{
    m_state->options.showZones = boxChecked(pageid::ZonesBox);
    InvalidateChart(optionBand(m_state->plot.chartSize));
}

void CProfilerViewerPage1::OnReportHighlight()
{
    m_state->options.reportHighlight = boxChecked(pageid::HighlightBox);
}

void CProfilerViewerPage1::OnShowDeltaT()
{
    const bool checked = boxChecked(pageid::DeltaTBox);
    if (checked && !m_view.zoomed) {
        m_state->options.showDeltaT = true;
        m_difference->setShown(true);
    } else if (!checked) {
        m_state->options.showDeltaT = false;
        m_difference->setShown(false);
    }
    InvalidateChart(optionBand(m_state->plot.chartSize));
}

void CProfilerViewerPage1::OnTimeCompensation()
{
    m_state->options.showTimeComp = boxChecked(pageid::TimeCompBox);
    InvalidateChart(optionBand(m_state->plot.chartSize));
}

// ---- timers ----

void CProfilerViewerPage1::OnTimer(PageTimer id)
{
    const bool runOpen = !m_state->header.runId.isEmpty();
    const DragItem item = m_view.cursors.dragItem;
    switch (id) {
    case PageTimer::RedrawWhileDragging:
        if (item != DragItem::ThresholdMarker && m_state->plot.chartSize == ChartSize::Close)
            RedrawWhileDragging();
        break;
    case PageTimer::CursorTable:
        if (m_view.dragging && runOpen && item != DragItem::ThresholdMarker)
            m_cursors->updateCursorTable();
        break;
    case PageTimer::CursorLines:
        if (runOpen && item != DragItem::ThresholdMarker) {
            m_cursors->moveCursorLines();
            if (m_view.cursorMoved)
                InvalidateChart();
            m_view.cursorMoved = false;
        }
        break;
    case PageTimer::ThresholdMarkers:
        if (item != DragItem::TimeCursor && m_view.thresholdMoved) {
            m_view.thresholdMoved = false;
            // The moved temperatures first: the axis may follow them.
            m_cursors->applyThresholdMarkers();
            InvalidateChart();
        }
        break;
    case PageTimer::ZoneMarkers:
        if (m_view.zoneMarkerMoved) {
            m_view.zoneMarkerMoved = false;
            InvalidateChart();
            m_simulation->ApplyZoneMarkerMove();
        }
        break;
    }
}

// ---- context menu ----

QMenu *CProfilerViewerPage1::CreateContextMenu()
{
    auto *menu = new QMenu(QStringLiteral("ContextMenu"), this);
    for (const MenuItem &item : contextMenuItems()) {
        QAction *a = menu->addAction(item.text);
        a->setData(item.id);
        a->setEnabled(!item.grayed);
        const int id = item.id;
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    updateMenu(menu);
    return menu;
}

void CProfilerViewerPage1::updateMenu(QMenu *menu)
{
    using namespace menuid;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const int id = a->data().toInt();
        if (m_annotations->update(id, a) || m_simulation->update(id, a))
            continue;
        switch (id) {
        case ZoomOut:
            a->setEnabled(m_view.zoomed);
            break;
        case menuid::ReportMode:
            a->setCheckable(true);
            a->setChecked(m_state->options.reportMode == viewer::ReportMode::Cursors);
            a->setEnabled(m_state->plot.chartSize == ChartSize::Close);
            break;
        case SetBackground:
            a->setEnabled(m_background.canSet());
            break;
        case ClearBackground:
            a->setEnabled(m_background.isSet());
            break;
        case TrimRight:
        case TrimLeft:
            a->setEnabled(true);
            break;
        default:
            break;
        }
    }
}

void CProfilerViewerPage1::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_state->header.runId.isEmpty())
        return;
    QMenu *menu = CreateContextMenu();
    menu->exec(event->globalPos());
    menu->deleteLater();
}

void CProfilerViewerPage1::OnCommand(int id)
{
    using namespace menuid;
    if (m_annotations->command(id) || m_simulation->command(id))
        return;
    switch (id) {
    case ZoomOut:
        zoomOut();
        break;
    case menuid::ReportMode: {
        viewer::ReportMode &mode = m_state->options.reportMode;
        mode = mode == viewer::ReportMode::TestResults ? viewer::ReportMode::Cursors : viewer::ReportMode::TestResults;
        m_cursors->switchReportMode(mode);
        break;
    }
    case TrimRight:
        trim(true);
        break;
    case TrimLeft:
        trim(false);
        break;
    case SetBackground:
        m_background.set(*m_state, m_state->background, float(chartGeometry().pxPerSample));
        InvalidateChart(BackgroundCurve::repaintBand(m_state->plot.chartSize));
        break;
    case ClearBackground:
        m_background.clear();
        InvalidateChart(BackgroundCurve::repaintBand(m_state->plot.chartSize));
        break;
    default:
        break;
    }
}

void CProfilerViewerPage1::trim(bool right)
{
    RunState &s = *m_state;
    if (const auto k = cutSample(m_view.mouse.x(), s.plot.plotLeft, float(chartGeometry().pxPerSample), m_view.scaleX))
        trimRun(s, *k, right ? TrimSide::Right : TrimSide::Left, this, [this](bool on) { lampHook(on); });
    else
        msg::show(this, trimRefusedText());
    InvalidateChart();
}

void CProfilerViewerPage1::lampHook(bool correcting)
{
    lamp()->SetLed(correcting ? CLed::Red : CLed::Green, CLed::Lit, CLed::Round);
}

// ---- mouse ----

bool CProfilerViewerPage1::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->parentWidget() != this)
        return BaseDialog::eventFilter(watched, event);
    const int id = controlid::of(w);
    switch (event->type()) {
    case QEvent::MouseMove: {
        // The tips follow every mouse move over the page, children included.
        const auto *me = static_cast<QMouseEvent *>(event);
        toolTip()->TrackMouse(w->mapTo(this, me->position().toPoint()));
        m_cursors->cursorOver(id, w);
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            const bool marker =
                id == pageid::DeltaTHandle1 || id == pageid::DeltaTHandle2
                || (id >= pageid::MarkerTargetPeak && id <= pageid::MarkerSoakStart)
                || (id >= pageid::FirstZoneMarker && id < pageid::FirstZoneMarker + pageid::kZoneMarkers);
            if (marker)
                controlClicked(id);
            // A window line's handle only picks its line; its clicks do not
            // reach the page, which would place the line at once or zoom.
            if (id == pageid::DeltaTHandle1 || id == pageid::DeltaTHandle2)
                return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && id >= pageid::FirstSwatch
            && id < pageid::FirstSwatch + kChannels && w->isEnabled()) {
            OnChannelSwatch(id - pageid::FirstSwatch + 1);
            return true;
        }
        if (id == pageid::DeltaTHandle1 || id == pageid::DeltaTHandle2)
            return true; // the end of a click on a window line's handle
        break;
    case QEvent::MouseButtonDblClick:
        if (id == pageid::DeltaTHandle1 || id == pageid::DeltaTHandle2)
            return true;
        break;
    default:
        break;
    }
    return BaseDialog::eventFilter(watched, event);
}

void CProfilerViewerPage1::controlClicked(int id)
{
    if (id == pageid::DeltaTHandle1 || id == pageid::DeltaTHandle2) {
        if (m_difference->pick(id == pageid::DeltaTHandle1))
            InvalidateChart();
    } else if (!m_simulation->markerClicked(id)) {
        m_cursors->thresholdMarkerClicked(id);
    }
}

void CProfilerViewerPage1::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    toolTip()->TrackMouse(pos);
    m_view.mouse = pos;
    m_cursors->cursorOver(0);
    m_cursors->mouseMove(event);
    BaseDialog::mouseMoveEvent(event);
}

bool CProfilerViewerPage1::onChart(QPoint at) const
{
    const QWidget *over = childAt(at);
    return !over || passesChartClicks(controlid::of(over));
}

void CProfilerViewerPage1::mousePressEvent(QMouseEvent *event)
{
    m_view.mouse = event->position().toPoint();
    // A left press on a control (a swatch, an icon, the read-out) comes here
    // when the control takes no press of its own: it is no click on the
    // chart, and no mode answers it. On the chart, a picked
    // temperature-difference line takes the press alone; else the mark mode.
    if (event->button() == Qt::LeftButton) {
        m_press = ChartPress::None;
        if (onChart(m_view.mouse)) {
            if (m_difference->placePicked(m_view.mouse.x(), m_state->plot, m_view.scaleX, m_view.scaleY)) {
                m_press = ChartPress::LinePlaced;
            } else {
                m_press = ChartPress::MarkMode;
                m_cursors->mousePress(event);
                if (m_view.markMode == MarkMode::ZonePosition)
                    m_simulation->entryClicked(m_view.mouse);
            }
        }
    }
    BaseDialog::mousePressEvent(event);
}

void CProfilerViewerPage1::zoomOut()
{
    m_state->plot.setChartSize(m_state->plot.chartSize);
    m_view.zoomed = false;
    m_cursors->zoomOut(boxChecked(pageid::LimitsBox));
    m_difference->setShown(boxChecked(pageid::DeltaTBox));
    m_difference->place(m_state->plot, m_view.scaleX, m_view.scaleY);
}

void CProfilerViewerPage1::mouseReleaseEvent(QMouseEvent *event)
{
    // A left release ends what its press began on the chart: the gesture of
    // the mark mode (a zoom, an annotation, a selection, the oven entry), or
    // a picked window line placed, which leaves the mark mode as it was. A
    // press on a control began nothing here.
    const ChartPress press =
        event->button() == Qt::LeftButton ? std::exchange(m_press, ChartPress::None) : ChartPress::None;
    if (press == ChartPress::LinePlaced)
        InvalidateChart();
    if (press == ChartPress::MarkMode) {
        switch (m_view.markMode) {
        case MarkMode::Zoom:
            if (m_view.zoomed) {
                zoomOut();
            } else if (const auto zoomed = m_cursors->zoomInto(event->position().toPoint())) {
                m_view.zoomed = true;
                PlotArea &plot = m_state->plot;
                plot.plotLeft = zoomed->left;
                plot.plotBottom = zoomed->bottom;
                plot.plotWidth = zoomed->width;
                plot.plotHeight = zoomed->height;
                m_difference->setShown(false);
                InvalidateChart();
            } else {
                InvalidateChart(); // too small to zoom: its rectangle goes
            }
            break;
        case MarkMode::Text:
        case MarkMode::Temperature:
        case MarkMode::Time:
        case MarkMode::Slope:
        case MarkMode::TimeTemperature:
            m_annotations->finishGesture();
            break;
        case MarkMode::DeleteAnnotation:
            m_annotations->selectAt(m_view.cursors.down);
            break;
        case MarkMode::ZonePosition:
            InvalidateChart();
            break;
        }
    }
    if (event->button() == Qt::LeftButton)
        m_cursors->hideCross();
    BaseDialog::mouseReleaseEvent(event);
}

void CProfilerViewerPage1::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click in the selection mode deletes the selected annotations.
    if (event->button() == Qt::LeftButton && m_view.markMode == MarkMode::DeleteAnnotation
        && onChart(event->position().toPoint()))
        m_annotations->deleteSelected();
    BaseDialog::mouseDoubleClickEvent(event);
}

// The chart page's painting: the chart's geometry as a function of the run
// state and the page, the figures the state keeps worked out on every repaint
// request, the back buffer the paint event shows, what the page's parts draw
// into it, the redraw while a handle is dragged and the markers placed after
// a paint. A paint reads the run state and the parts as const. Members of
// CProfilerViewerPage1, apart from its frame (ProfilerViewerPage1.cpp).
#include "viewer/ProfilerViewerPage1.h"

#include "controls/MyMovableStatic.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/Simulation.h"

#include <QCheckBox>
#include <QPaintEvent>
#include <QPainter>

using namespace viewer;

bool CProfilerViewerPage1::boxChecked(int id) const
{
    return m_controls.optionBox(id)->isChecked();
}

ChartOptions CProfilerViewerPage1::chartOptions() const
{
    return ChartOptions::screen(*m_state, m_view.scaleX, m_view.scaleY);
}

ChartInputs CProfilerViewerPage1::chartInputs() const
{
    ChartInputs in;
    in.showLimits = boxChecked(pageid::LimitsBox);
    in.showZones = boxChecked(pageid::ZonesBox);
    in.loaded = m_view.loaded;
    in.limitLineStart = m_view.cursors.limitLineStart;
    in.refMarkerTemp = m_view.cursors.refMarkerTemp;
    if (m_view.simulation.entryByClick)
        in.entryClickX = m_view.simulation.entryClick.x();
    // The simulation's axis also covers the simulated curves and set-points.
    if (m_state->simulation.shown)
        in.minimumTop = std::max(simCurveMaximum(*m_state),
                                 in.showZones ? simZoneMaximum(m_state->context, m_state->simulation) : 0);
    return in;
}

void CProfilerViewerPage1::RenderPage()
{
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_RGB32);
    m_buffer.fill(palette().color(QPalette::Window));
    const RunState &s = *m_state;
    const ChartDrawer drawer(chartOptions());
    QPainter painter(&m_buffer);
    painter.setFont(chartFont({QStringLiteral("Times New Roman"), 16, 8, 400}));
    PainterSurface p(painter);
    drawer.drawFrame(p, s.plot.chartSize == ChartSize::Open);
    if (!m_view.dragging) {
        if (s.header.runId.isEmpty())
            return;
        m_lastChart = paintChart(p, drawer, m_curveCache);
        placeMarkers();
    }
    drawer.drawChannelLabels(p, s.header, s.channels);
    drawer.drawTimeCaption(p, s.plot.chartSize);
}

ChartDrawer::Result CProfilerViewerPage1::paintChart(PainterSurface &p, const ChartDrawer &drawer,
                                                     CurveCache &cache) const
{
    const Figures f = figures();
    const ChartOverlays over = overlays(f.geometry, drawer.options());
    return drawer.drawChart(p, *m_state, f.geometry, f.inputs, &m_background, over, &cache);
}

CProfilerViewerPage1::Figures CProfilerViewerPage1::figures() const
{
    // Worked out at each asking (a fraction of a paint of the largest run),
    // so no write of the state or the page can leave them behind.
    Figures f{chartInputs(), {}};
    f.geometry = viewer::chartGeometry(*m_state, f.inputs, chartOptions());
    return f;
}

void CProfilerViewerPage1::updateFigures()
{
    RunState &s = *m_state;
    // As a paint finds them: none while a handle is dragged or with no run
    // open (the last ones stay).
    if (m_view.dragging || s.header.runId.isEmpty())
        return;
    // The geometry of the state as it now stands, its zones for the printed
    // report, then the figures the curves, the difference curve and the
    // report all read. The geometry reads none of them: it stays as worked
    // out here.
    const ChartGeometry g = chartGeometry();
    s.placedZones = placedZones(g);
    computeTimeShifts(s, boxChecked(pageid::TimeCompBox), s.deltaT);
    if (boxChecked(pageid::DeltaTBox))
        m_difference->compute(s, g.scales(), s.deltaT);
    if (s.simulation.shown)
        m_simulation->place(g);
}

ChartOverlays CProfilerViewerPage1::overlays(const ChartGeometry &g, const ChartOptions &options) const
{
    ChartOverlays o;
    if (m_state->simulation.shown)
        o.simulation = m_simulation->figure(g);
    if (boxChecked(pageid::AnnotationsBox))
        o.annotations = m_annotations->marks(g, options);
    // The curve updateFigures() worked out.
    o.deltaT = boxChecked(pageid::DeltaTBox);
    if (m_state->options.reportMode == ReportMode::Cursors)
        o.cursorSpans = cursorSpans(m_state->cursors, g, options);
    return o;
}

void CProfilerViewerPage1::placeMarkers()
{
    // Widgets are moved after the paint, never from inside it.
    if (m_markersQueued)
        return;
    m_markersQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_markersQueued = false;
            const auto &markers = m_lastChart.axis.markers;
            const std::pair<ChartMarker, int> ids[] = {{viewer::AxisSoakEnd, pageid::MarkerSoakEnd},
                                                       {viewer::AxisTargetPeak, pageid::MarkerTargetPeak},
                                                       {viewer::AxisLiquidous, pageid::MarkerLiquidous},
                                                       {viewer::AxisSoakStart, pageid::MarkerSoakStart},
                                                       {viewer::AxisReference, pageid::MarkerReference}};
            for (const auto &[marker, id] : ids)
                if (markers[marker])
                    thresholdMarker(id)->setGeometry(*markers[marker]);
        },
        Qt::QueuedConnection);
}

QRect CProfilerViewerPage1::device(const QRect &design) const
{
    const int left = int(design.left() * m_view.scaleX), top = int(design.top() * m_view.scaleY);
    const int right = int((design.left() + design.width()) * m_view.scaleX);
    const int bottom = int((design.top() + design.height()) * m_view.scaleY);
    return QRect(left, top, right - left, bottom - top);
}

void CProfilerViewerPage1::InvalidateChart(const QRect &design)
{
    updateFigures();
    m_bufferStale = true;
    if (design.isEmpty())
        update();
    else
        update(device(design));
}

void CProfilerViewerPage1::paintEvent(QPaintEvent *event)
{
    if (m_bufferStale || m_buffer.size() != size()) {
        RenderPage();
        m_bufferStale = false;
    }
    QPainter p(this);
    p.drawImage(event->rect(), m_buffer, event->rect());
}

void CProfilerViewerPage1::resizeEvent(QResizeEvent *event)
{
    BaseDialog::resizeEvent(event);
    m_bufferStale = true;
}

void CProfilerViewerPage1::DrawTimeCaption()
{
    if (m_buffer.size() != size()) {
        m_buffer = QImage(size(), QImage::Format_RGB32);
        m_buffer.fill(palette().color(QPalette::Window));
    }
    const ChartDrawer drawer(chartOptions());
    {
        QPainter painter(&m_buffer);
        PainterSurface p(painter);
        drawer.drawTimeCaption(p, m_state->plot.chartSize);
    }
    const ChartText caption = timeCaption(m_state->plot.chartSize, chartOptions());
    update(QRect(caption.at, QSize(width() - caption.at.x(), int(20 * m_view.scaleY) + 2)));
}

void CProfilerViewerPage1::RedrawWhileDragging()
{
    const RunState &s = *m_state;
    if (!m_view.dragging || s.header.runId.isEmpty() || m_buffer.isNull())
        return;
    const ChartDrawer drawer(chartOptions());
    const Figures f = figures();
    const ChartInputs &in = f.inputs;
    const ChartGeometry &g = f.geometry;
    QPainter painter(&m_buffer);
    PainterSurface p(painter);
    drawer.drawCurves(p, s, g, &m_curveCache);
    if (boxChecked(pageid::AnnotationsBox))
        drawer.drawAnnotations(p, m_annotations->marks(g, drawer.options()));
    if (boxChecked(pageid::ZonesBox))
        drawer.drawTimeGrid(p, s.context, s.simulation, g, in);
    if (boxChecked(pageid::LimitsBox))
        drawer.drawTemperatureAxis(p, s.window, g, in);
    if (boxChecked(pageid::DeltaTBox))
        drawer.drawDeltaTCurve(p, s.deltaT, g);
    if (m_background.isSet())
        drawer.drawBackgroundCurves(p, s.background, m_background, g, &m_curveCache);
    painter.end();
    update(device(optionBand(s.plot.chartSize)));
}

// The chart page's painting: the back buffer the paint event shows, the
// figures worked out before each chart is drawn, what the page's parts draw
// into it, the redraw while a handle is dragged and the markers placed after
// a paint. Members of CProfilerViewerPage1, apart from its frame
// (ProfilerViewerPage1.cpp).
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
    in.limitLineStart = m_view.limitLineStart;
    in.refMarkerTemp = m_view.refMarkerTemp;
    if (m_view.entryByClick)
        in.entryClickX = m_view.entryClick.x();
    // The simulation's axis also covers the simulated curves and set-points.
    if (m_state->simulation.shown)
        in.minimumTop = std::max(simCurveMaximum(*m_state), in.showZones ? simZoneMaximum(*m_state) : 0);
    return in;
}

void CProfilerViewerPage1::RenderPage()
{
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_RGB32);
    m_buffer.fill(palette().color(QPalette::Window));
    RunState &s = *m_state;
    const ChartDrawer drawer(chartOptions());
    QPainter painter(&m_buffer);
    painter.setFont(chartFont({QStringLiteral("Times New Roman"), 16, 8, 400}));
    PainterSurface p(painter);
    drawer.drawFrame(p, s.plot.chartSize == ChartSize::Open);
    if (!m_view.dragging) {
        if (s.header.runId.isEmpty())
            return;
        // The geometry first, stored for the cursors, read-outs and
        // annotations, then the figures; the drawing itself writes nothing.
        const ChartInputs in = chartInputs();
        m_lastGeometry = viewer::chartGeometry(s, in, drawer.options());
        storeChartGeometry(s, m_lastGeometry);
        computeFigures();
        const ChartOverlays over = overlays(m_lastGeometry, drawer.options());
        m_lastChart = drawer.drawChart(p, s, m_lastGeometry, in, &m_background, over, &m_curveCache);
        placeMarkers();
    }
    drawer.drawChannelLabels(p, s);
    drawer.drawTimeCaption(p, s.plot.chartSize);
}

void CProfilerViewerPage1::computeFigures()
{
    // Worked out before the chart is drawn, so the curves, the difference
    // curve and the printed report all see the same shifts and window.
    RunState &s = *m_state;
    const bool compensation = boxChecked(pageid::TimeCompBox);
    s.options.showTimeComp = compensation;
    computeTimeShifts(s, compensation, s.deltaT);
    if (boxChecked(pageid::DeltaTBox))
        m_difference->compute(s, m_lastGeometry.scales(), s.deltaT);
}

ChartOverlays CProfilerViewerPage1::overlays(const ChartGeometry &g, const ChartOptions &options)
{
    ChartOverlays o;
    if (m_state->simulation.shown)
        o.simulation = m_simulation->place(g);
    if (boxChecked(pageid::AnnotationsBox))
        o.annotations = m_annotations->marks(g, options);
    // The curve computeFigures() worked out.
    o.deltaT = boxChecked(pageid::DeltaTBox);
    if (m_state->options.reportMode == ReportMode::Cursors)
        o.cursorSpans = cursorSpans(*m_state, g, options);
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
    RunState &s = *m_state;
    if (!m_view.dragging || s.header.runId.isEmpty() || m_buffer.isNull())
        return;
    const ChartDrawer drawer(chartOptions());
    const ChartInputs in = chartInputs();
    QPainter painter(&m_buffer);
    PainterSurface p(painter);
    // The geometry of the last paint.
    const ChartGeometry &g = m_lastGeometry;
    computeFigures();
    drawer.drawCurves(p, s, g, &m_curveCache);
    if (boxChecked(pageid::AnnotationsBox))
        drawer.drawAnnotations(p, m_annotations->marks(g, drawer.options()));
    if (boxChecked(pageid::ZonesBox))
        drawer.drawTimeGrid(p, s, g, in);
    if (boxChecked(pageid::LimitsBox))
        drawer.drawTemperatureAxis(p, s, g, in);
    if (boxChecked(pageid::DeltaTBox))
        drawer.drawDeltaTCurve(p, s, g);
    if (m_background.isSet())
        drawer.drawBackgroundCurves(p, s, m_background, g, &m_curveCache);
    painter.end();
    update(device(optionBand(s.plot.chartSize)));
}

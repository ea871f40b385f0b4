// The chart page's painting: the back buffer the paint event shows, the
// figures worked out before each chart is drawn, what the page's parts draw
// into it, the redraw while a handle is dragged and the markers placed after
// a paint. Members of CProfilerViewerPage1, apart from its frame
// (ProfilerViewerPage1.cpp).
#include "viewer/ProfilerViewerPage1.h"

#include "controls/MyMovableStatic.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartPage.h"

#include <QCheckBox>
#include <QPaintEvent>
#include <QPainter>

using namespace viewer;

ChartOptions CProfilerViewerPage1::chartOptions() const
{
    return ChartOptions::screen(*m_state, m_view.scaleX, m_view.scaleY);
}

ChartInputs CProfilerViewerPage1::chartInputs() const
{
    ChartInputs in;
    in.showLimits = m_boxes.at(pageid::LimitsBox)->isChecked();
    in.showZones = m_boxes.at(pageid::ZonesBox)->isChecked();
    in.loaded = m_view.loaded;
    in.limitLineStart = m_view.limitLineStart;
    in.refMarkerTemp = m_view.refMarkerTemp;
    if (m_view.entryByClick)
        in.entryClickX = m_view.entryClick.x();
    return in;
}

void CProfilerViewerPage1::RenderPage()
{
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_RGB32);
    m_buffer.fill(palette().color(QPalette::Window));
    RunState &s = *m_state;
    const ChartDrawer drawer(chartOptions());
    QPainter p(&m_buffer);
    p.setFont(chartFont({QStringLiteral("Times New Roman"), 16, 8, 400}));
    drawer.drawFrame(p, s.chartSize == QLatin1String("open"));
    if (!m_view.dragging) {
        if (s.runId.isEmpty())
            return;
        computeFigures();
        m_lastChart = drawer.drawChart(p, s, chartInputs(), &m_background, layers());
        m_view.beltSpeedPerSecond = m_lastChart.time.beltSpeedPerSecond;
        placeMarkers();
    }
    drawer.drawChannelLabels(p, s);
    drawer.drawTimeCaption(p, s.chartSize);
}

void CProfilerViewerPage1::computeFigures()
{
    // Worked out before the chart is drawn, so the curves, the difference
    // curve and the printed report all see the same shifts and window.
    computeTimeShifts(*m_state, m_boxes[pageid::TimeCompBox]->isChecked());
    if (m_boxes[pageid::DeltaTBox]->isChecked())
        m_difference->compute(*m_state, m_view.scaleX, m_view.scaleY);
}

ChartLayers CProfilerViewerPage1::layers()
{
    // What the parts draw into the chart, by the option boxes and modes.
    ChartLayers layers;
    const RunState &s = *m_state;
    if (s.simulation) {
        layers.simulationAxis = [this](QPainter &p) { return m_simulation.drawTemperatureAxis(p); };
        layers.zoneMarkers = [this](QPainter &p, const AxisLayout &, const TimeLayout &) {
            m_simulation.drawZoneOverlay(p);
        };
        layers.simulationCurves = [this](QPainter &p, const AxisLayout &, const TimeLayout &) {
            m_simulation.drawCurves(p);
        };
    }
    if (m_boxes[pageid::AnnotationsBox]->isChecked())
        layers.annotations = [this](QPainter &p, const AxisLayout &, const TimeLayout &) { m_annotations.draw(p); };
    if (m_boxes[pageid::DeltaTBox]->isChecked())
        layers.deltaT = [this](QPainter &p, const AxisLayout &axis, const TimeLayout &) {
            ChartDeltaT::draw(p, *m_state, axis, m_view.scaleX, m_view.scaleY);
        };
    if (s.reportMode == 1)
        layers.cursorSpans = [this](QPainter &p, const AxisLayout &, const TimeLayout &) { m_cursors.drawSpans(p); };
    return layers;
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
                    m_thresholdMarkers[id]->setGeometry(*markers[marker]);
        },
        Qt::QueuedConnection);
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
        QPainter p(&m_buffer);
        drawer.drawTimeCaption(p, m_state->chartSize);
    }
    const ChartText caption = timeCaption(m_state->chartSize, chartOptions());
    update(QRect(caption.at, QSize(width() - caption.at.x(), int(20 * m_view.scaleY) + 2)));
}

void CProfilerViewerPage1::RedrawWhileDragging()
{
    RunState &s = *m_state;
    if (!m_view.dragging || s.runId.isEmpty() || m_buffer.isNull())
        return;
    const ChartDrawer drawer(chartOptions());
    const ChartInputs in = chartInputs();
    QPainter p(&m_buffer);
    // The scales of the last paint, unless the axis or grid is redrawn.
    AxisLayout axis = m_lastChart.axis;
    TimeLayout time = m_lastChart.time;
    computeFigures();
    drawer.drawCurves(p, s, axis);
    const ChartLayers parts = layers();
    const auto run = [&](const ChartLayers::Layer &layer) {
        if (layer) {
            p.save();
            layer(p, axis, time);
            p.restore();
        }
    };
    run(parts.annotations);
    if (m_boxes[pageid::ZonesBox]->isChecked())
        time = drawer.drawTimeGrid(p, s, in, axis);
    if (m_boxes[pageid::LimitsBox]->isChecked())
        axis = drawer.drawTemperatureAxis(p, s, in);
    run(parts.deltaT);
    if (m_background.isSet())
        drawer.drawBackgroundCurves(p, s, m_background, axis);
    p.end();
    update(device(optionBand(s.chartSize)));
}

#include "viewer/ChartAnnotations.h"

#include "viewer/Comment.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/Annotation.h"

#include "shell/core/MessageBox.h"

#include <QAction>
#include <QPainter>

using namespace viewer;

namespace chartannotations {

namespace {

ChartScales scalesOf(CProfilerViewerPage1 &page)
{
    return chartScales(page.state(), page.m_fScaleX, page.m_fScaleY);
}

void clearSelection(CProfilerViewerPage1 &page)
{
    page.m_bAnnotationMarked.fill(false);
}

void reload(CProfilerViewerPage1 &page)
{
    if (page.hooks().loadAnnotations)
        page.hooks().loadAnnotations(page.state().runId);
}

void enterMode(CProfilerViewerPage1 &page, int mode)
{
    clearSelection(page);
    page.m_nMarkMode = mode;
}

void drawEntry(QPainter &p, const AnnotationEntry &entry, const ChartScales &scales, const QFontMetrics &fm)
{
    const auto figure = annotationFigure(entry, scales);
    if (!figure)
        return;
    const auto cross = [&p](QPoint at) {
        p.drawLine(at.x() - 8, at.y(), at.x() + 8, at.y());
        p.drawLine(at.x(), at.y() - 8, at.x(), at.y() + 8);
    };
    p.drawLine(figure->start, figure->end);
    cross(figure->start);
    if (figure->crossAtEnd)
        cross(figure->end);
    // The text's top left corner is the figure's text point.
    p.drawText(figure->textAt + QPoint(0, fm.ascent()), entry[1]);
}

} // namespace

std::function<void(CComment &)> &commentRunner()
{
    static std::function<void(CComment &)> runner;
    return runner;
}

void draw(CProfilerViewerPage1 &page, QPainter &p)
{
    const RunState &s = page.state();
    const ChartScales scales = scalesOf(page);
    p.save();
    const bool open = s.chartSize == QLatin1String("open");
    const float sx = page.m_fScaleX, sy = page.m_fScaleY;
    p.setClipRect(QRect(QPoint(wholeOf(30 * sx), wholeOf(25 * sy)),
                        QPoint(wholeOf(1245 * sx), wholeOf((open ? 885 : 500) * sy))));
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(14);
    p.setFont(font);
    const QFontMetrics fm(font);
    // Unselected entries solid on their type's background, then the selected ones dotted on none.
    QRgb background = kAnnotationFirstBackground;
    p.setPen(QPen(Qt::black, 0));
    p.setBackgroundMode(Qt::OpaqueMode);
    for (int i = 0; i < kAnnotationCacheSize; ++i) {
        const auto &entry = s.annotations[size_t(i)];
        if (page.m_bAnnotationMarked[size_t(i)])
            continue;
        background = annotationBackground(entry[0], background);
        p.setBackground(QColor::fromRgb(background));
        drawEntry(p, entry, scales, fm);
    }
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    for (int i = 0; i < kAnnotationCacheSize; ++i)
        if (page.m_bAnnotationMarked[size_t(i)])
            drawEntry(p, s.annotations[size_t(i)], scales, fm);
    p.restore();
}

void finishGesture(CProfilerViewerPage1 &page)
{
    RunState &s = page.state();
    const ChartScales scales = scalesOf(page);
    const int mode = page.m_nMarkMode;
    if (mode == 1) {
        CComment dlg(&page);
        dlg.m_strRunID = s.runId;
        dlg.m_ptStart = page.m_ptDown;
        dlg.m_ptEnd = page.m_ptLast;
        dlg.m_scales = scales;
        if (commentRunner())
            commentRunner()(dlg);
        else
            dlg.exec();
    } else if (mode >= 2 && mode <= 5) {
        const auto type = AnnotationType(mode - 1);
        addGestureAnnotation(s.runId, type, page.m_ptDown, page.m_ptLast, s.sampleCount, scales, &page);
    }
    reload(page);
    page.m_nMarkMode = 0;
    page.InvalidateChart();
}

void selectAt(CProfilerViewerPage1 &page, QPoint at)
{
    const ChartScales scales = scalesOf(page);
    const RunState &s = page.state();
    for (int i = 0; i < kAnnotationCacheSize; ++i)
        if (annotationHit(s.annotations[size_t(i)], at, scales))
            page.m_bAnnotationMarked[size_t(i)] = !page.m_bAnnotationMarked[size_t(i)];
    page.InvalidateChart();
}

void deleteSelected(CProfilerViewerPage1 &page)
{
    RunState &s = page.state();
    AnnotationFlags flags{};
    std::copy(page.m_bAnnotationMarked.begin(), page.m_bAnnotationMarked.end(), flags.begin());
    deleteSelectedAnnotations(s.runId, flags, &page);
    reload(page);
    page.m_nMarkMode = 0;
    clearSelection(page);
    page.InvalidateChart();
}

void install(CProfilerViewerPage1 &page)
{
    PageHooks &h = page.hooks();
    CProfilerViewerPage1 *pg = &page;
    h.loadAnnotations = [pg](const QString &runId) { viewer::loadAnnotations(runId, pg->state().annotations, pg); };
    h.drawAnnotations = [pg](QPainter &p, const AxisLayout &, const TimeLayout &) { draw(*pg, p); };
    const std::pair<int, int> modes[] = {
        {TextMode, 1}, {TemperatureMode, 2}, {TimeMode, 3}, {SlopeMode, 4}, {TimeTemperatureMode, 5}};
    for (const auto &[id, mode] : modes)
        h.commands[id] = [pg, mode = mode] { enterMode(*pg, mode); };
    h.commands[DeleteMode] = [pg] {
        // Selection by click begins; the hit test takes the entries' current places.
        enterMode(*pg, 6);
    };
    h.commands[DeleteAll] = [pg] {
        RunState &s = pg->state();
        if (msg::show(pg, deleteAllAnnotationsQuestion(), deleteAllAnnotationsCaption(), msg::Buttons::YesNo,
                      msg::Icon::Question)
            != msg::Answer::Yes)
            return;
        deleteAllAnnotations(s.runId, s.annotations, pg);
        pg->InvalidateChart();
    };
    const auto hasAnnotations = [pg](QAction *a) {
        a->setEnabled(!pg->state().runId.isEmpty() && runHasAnnotations(pg->state().runId, pg));
    };
    h.updates[DeleteMode] = hasAnnotations;
    h.updates[DeleteAll] = hasAnnotations;
}

} // namespace chartannotations

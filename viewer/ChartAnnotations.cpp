#include "viewer/ChartAnnotations.h"

#include "viewer/Comment.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/Annotation.h"

#include "shell/core/MessageBox.h"

#include <QAction>

using namespace viewer;

namespace chartannotations {

namespace {

ChartScales scalesOf(const CProfilerViewerPage1 &page)
{
    return page.lastGeometry().scales();
}

void clearSelection(CProfilerViewerPage1 &page)
{
    page.view().annotationMarked.fill(false);
}

void reload(CProfilerViewerPage1 &page)
{
    page.annotations().load(page.state().runId);
}

void enterMode(CProfilerViewerPage1 &page, int mode)
{
    clearSelection(page);
    page.view().markMode = mode;
}

} // namespace

std::function<void(CComment &)> &commentRunner()
{
    static std::function<void(CComment &)> runner;
    return runner;
}

} // namespace chartannotations

using namespace chartannotations;

void ChartAnnotations::load(const QString &runId)
{
    viewer::loadAnnotations(runId, m_page.state().annotations, &m_page);
}

QList<AnnotationMark> ChartAnnotations::marks(const ChartGeometry &g) const
{
    return annotationMarks(m_page.state(), m_page.view().annotationMarked, g.scales());
}

void ChartAnnotations::finishGesture()
{
    CProfilerViewerPage1 &page = m_page;
    RunState &s = page.state();
    const ChartScales scales = scalesOf(page);
    const int mode = page.view().markMode;
    if (mode == 1) {
        CComment dlg(&page);
        dlg.m_strRunID = s.runId;
        dlg.m_ptStart = page.view().down;
        dlg.m_ptEnd = page.view().last;
        dlg.m_scales = scales;
        if (commentRunner())
            commentRunner()(dlg);
        else
            dlg.exec();
    } else if (mode >= 2 && mode <= 5) {
        const auto type = AnnotationType(mode - 1);
        addGestureAnnotation(s.runId, type, page.view().down, page.view().last, s.sampleCount, scales, &page);
    }
    reload(page);
    page.view().markMode = 0;
    page.InvalidateChart();
}

void ChartAnnotations::selectAt(QPoint at)
{
    CProfilerViewerPage1 &page = m_page;
    const ChartScales scales = scalesOf(page);
    const RunState &s = page.state();
    for (int i = 0; i < kAnnotationCacheSize; ++i)
        if (annotationHit(s.annotations[size_t(i)], at, scales))
            page.view().annotationMarked[size_t(i)] = !page.view().annotationMarked[size_t(i)];
    page.InvalidateChart();
}

void ChartAnnotations::deleteSelected()
{
    CProfilerViewerPage1 &page = m_page;
    RunState &s = page.state();
    AnnotationFlags flags{};
    std::copy(page.view().annotationMarked.begin(), page.view().annotationMarked.end(), flags.begin());
    deleteSelectedAnnotations(s.runId, flags, &page);
    reload(page);
    page.view().markMode = 0;
    clearSelection(page);
    page.InvalidateChart();
}

bool ChartAnnotations::command(int id)
{
    CProfilerViewerPage1 &page = m_page;
    const std::pair<int, int> modes[] = {
        {TextMode, 1}, {TemperatureMode, 2}, {TimeMode, 3}, {SlopeMode, 4}, {TimeTemperatureMode, 5}};
    for (const auto &[command, mode] : modes)
        if (id == command) {
            enterMode(page, mode);
            return true;
        }
    if (id == DeleteMode) {
        // Selection by click begins; the hit test takes the entries' current places.
        enterMode(page, 6);
        return true;
    }
    if (id != DeleteAll)
        return false;
    RunState &s = page.state();
    if (msg::show(&page, deleteAllAnnotationsQuestion(), deleteAllAnnotationsCaption(), msg::Buttons::YesNo,
                  msg::Icon::Question)
        == msg::Answer::Yes) {
        deleteAllAnnotations(s.runId, s.annotations, &page);
        page.InvalidateChart();
    }
    return true;
}

bool ChartAnnotations::update(int id, QAction *a) const
{
    switch (id) {
    case TextMode:
    case TemperatureMode:
    case TimeMode:
    case SlopeMode:
    case TimeTemperatureMode:
        a->setEnabled(true);
        return true;
    case DeleteMode:
    case DeleteAll: {
        const QString &runId = m_page.state().runId;
        a->setEnabled(!runId.isEmpty() && runHasAnnotations(runId, &m_page));
        return true;
    }
    default:
        return false;
    }
}

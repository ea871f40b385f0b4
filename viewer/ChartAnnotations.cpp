#include "viewer/ChartAnnotations.h"

#include "viewer/Comment.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/Annotation.h"

#include "shell/core/MessageBox.h"
#include "shell/db/ReadStep.h"

#include <QAction>
#include <QWidget>

#include <algorithm>

using namespace viewer;

namespace chartannotations {

std::function<void(CComment &)> &commentRunner()
{
    static std::function<void(CComment &)> runner;
    return runner;
}

} // namespace chartannotations

using namespace chartannotations;

void ChartAnnotations::load(const QString &runId)
{
    const db::ReadStep step(&m_c.host);
    viewer::loadAnnotations(runId, m_annotations->entries, &m_c.host);
}

QList<AnnotationMark> ChartAnnotations::marks(const ChartGeometry &g, const ChartOptions &o) const
{
    return annotationMarks(m_c.state.annotations, *m_marked, g.scales(), o);
}

void ChartAnnotations::clearMarks()
{
    m_marked->fill(false);
}

void ChartAnnotations::enterMode(MarkMode mode)
{
    // A selection of the delete mode is drawn: a mode chosen leaves none.
    const bool selected = std::find(m_marked->begin(), m_marked->end(), true) != m_marked->end();
    m_marked->fill(false);
    m_c.setMarkMode(mode);
    if (selected)
        m_c.repaint();
}

void ChartAnnotations::finishGesture()
{
    const RunState &s = m_c.state;
    const ViewState &v = m_c.view;
    const ChartScales scales = m_c.geometry().scales();
    const MarkMode mode = v.markMode;
    bool added = false;
    if (mode == MarkMode::Text) {
        CComment dlg(&m_c.host);
        dlg.m_strRunID = s.header.runId;
        dlg.m_ptStart = v.cursors.down;
        dlg.m_ptEnd = v.cursors.last;
        dlg.m_scales = scales;
        if (commentRunner())
            commentRunner()(dlg);
        else
            dlg.exec();
        added = dlg.added();
    } else if (isAnnotationGesture(mode)) {
        // The gestures in the order of the annotation types.
        const auto type = AnnotationType(int(mode) - int(MarkMode::Text));
        added = addGestureAnnotation(s.header.runId, type, v.cursors.down, v.cursors.last, s.samples.count, scales,
                                     &m_c.host)
                == AddOutcome::Added;
    }
    // Read again only when a row was added: after a refusal (told) the
    // run's annotations are as they were.
    if (added)
        load(s.header.runId);
    m_c.setMarkMode(MarkMode::Zoom);
    m_c.repaint();
}

void ChartAnnotations::selectAt(QPoint at)
{
    const ChartScales scales = m_c.geometry().scales();
    const RunState &s = m_c.state;
    for (int i = 0; i < kAnnotationCacheSize; ++i)
        if (annotationHit(s.annotations.entries[size_t(i)], at, scales))
            (*m_marked)[size_t(i)] = !(*m_marked)[size_t(i)];
    m_c.repaint();
}

void ChartAnnotations::deleteSelected()
{
    const RunState &s = m_c.state;
    AnnotationFlags flags{};
    std::copy(m_marked->begin(), m_marked->end(), flags.begin());
    if (deleteSelectedAnnotations(s.header.runId, flags, &m_c.host) == DeleteOutcome::Deleted)
        load(s.header.runId);
    // The selection goes before the mode is asked for, so the page has none
    // to clear and the chart is repainted once.
    m_marked->fill(false);
    m_c.setMarkMode(MarkMode::Zoom);
    m_c.repaint();
}

bool ChartAnnotations::command(int id)
{
    const std::pair<int, MarkMode> modes[] = {{TextMode, MarkMode::Text},
                                              {TemperatureMode, MarkMode::Temperature},
                                              {TimeMode, MarkMode::Time},
                                              {SlopeMode, MarkMode::Slope},
                                              {TimeTemperatureMode, MarkMode::TimeTemperature}};
    for (const auto &[command, mode] : modes)
        if (id == command) {
            enterMode(mode);
            return true;
        }
    if (id == DeleteMode) {
        // Selection by click begins; the hit test takes the entries' current places.
        enterMode(MarkMode::DeleteAnnotation);
        return true;
    }
    if (id != DeleteAll)
        return false;
    const RunState &s = m_c.state;
    if (msg::show(&m_c.host, deleteAllAnnotationsQuestion(), deleteAllAnnotationsCaption(), msg::Buttons::YesNo,
                  msg::Icon::Question)
        == msg::Answer::Yes) {
        deleteAllAnnotations(s.header.runId, m_annotations->entries, &m_c.host);
        m_c.repaint();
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
        // From the annotations loaded with the run: opening the menu does
        // not wait for the file.
        const auto &entries = m_c.state.annotations.entries;
        a->setEnabled(
            !m_c.state.header.runId.isEmpty()
            && std::any_of(entries.begin(), entries.end(), [](const AnnotationEntry &e) { return !e[0].isEmpty(); }));
        return true;
    }
    default:
        return false;
    }
}

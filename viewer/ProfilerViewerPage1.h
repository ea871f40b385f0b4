#pragma once
// The chart page of the run viewer: the product and run lists with the date
// range, the run-open chain, the chart with its option boxes, the channel
// legend, the context menu and the window timers. The viewer window creates
// it inside its tab control; it is laid out in the 1280 x 948 design space
// and scaled to the screen.
//
// The chart is painted into a back buffer: a repaint request works out the
// figures the run state keeps for its other readers (the zones as placed,
// the time shifts and the difference curve, the simulation's zone layout)
// and marks the buffer stale, and the paint event draws the page into it
// before showing it. The chart's geometry is a function of the run state
// and the page: the paint, the drag redraw and the parts ask for it
// (chartGeometry()), and it is worked out at each asking from the state
// and the page as they stand, so it follows every write, whoever made it
// and however. A paint writes nothing: it reads the run state and the parts
// as const. Drawings the page makes outside a paint event (the time caption
// while a run opens, the redraw while a handle is dragged) go into the
// buffer as they are and are shown at once.
//
// The run state it works on is the one it is given, which outlives it: the
// viewer window's (shared by every window), or a test's own.
//
// The page is made of parts it owns, each given a context of its own
// (viewer/ChartPart.h) and its widgets, never the page: the run lists
// (ChartRunLists), the cursors and read-outs (ChartCursors), the annotations
// (ChartAnnotations), the simulation (ChartSimulation) and the
// temperature-difference window lines (ChartDeltaT). The page routes the
// mouse, the menu commands and the timers to them; trimming and the
// background curve are the core's (viewer/core/Trimming.h, Background.h).
// Its controls are made and placed by ChartPageControls. Its code is its
// frame (ProfilerViewerPage1.cpp), its painting (ChartPagePaint.cpp) and its
// legend (ChartPageLegend.cpp).

#include "shell/BaseDialog.h"
#include "viewer/ChartAnnotations.h"
#include "viewer/ChartCursors.h"
#include "viewer/ChartDeltaT.h"
#include "viewer/ChartPageControls.h"
#include "viewer/ChartPart.h"
#include "viewer/ChartRunLists.h"
#include "viewer/ChartSimulation.h"
#include "viewer/core/Background.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/Legend.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunSelection.h"
#include "viewer/core/RunState.h"
#include "viewer/core/ViewState.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <experimental/propagate_const>
#include <functional>
#include <memory>

class CLed;
class CMatrixStatic;
class CMFECToolTip;
class CMyColour;
class CMyList;
class CMyMovableStatic;
class CMyStatic;
class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The dialogs the page runs modally; tests put their own.
struct PageDialogs {
    // The run details dialog (default: CProfileDetails); afterwards the page
    // refills its lists and reopens the run.
    std::function<void(const RunDetailsRequest &)> runDetails;
    // The popup of a swatch click (default: exec()).
    std::function<void(CMyColour &)> runColourPopup;
};

class CProfilerViewerPage1 : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 188 };

    CProfilerViewerPage1(QWidget *parent, viewer::RunState &state);
    ~CProfilerViewerPage1() override;

    PageDialogs &dialogs() { return m_dialogs; }
    viewer::RunState &state() { return *m_state; }
    const viewer::RunState &state() const { return *m_state; }

    // What the page and its parts share about the view.
    viewer::ViewState &view() { return m_view; }
    const viewer::ViewState &view() const { return m_view; }
    // The parts.
    ChartRunLists &runLists() { return *m_runLists; }
    ChartSimulation &simulation() { return *m_simulation; }
    ChartDeltaT &deltaT() { return *m_difference; }
    // The layouts of the last paint (markers, zone starts, scales).
    const viewer::ChartDrawer::Result &lastChart() const { return m_lastChart; }
    // The chart's geometry for the run state and the page as they stand,
    // which the paint draws at and the cursors, read-outs and annotations
    // place and read their points by.
    viewer::ChartGeometry chartGeometry() const { return figures().geometry; }

    // ---- the frame ----
    void OnEnlargeChart();
    void OnRestoreChart();
    void OnShowAnnotations();
    void OnShowLimits();
    void OnShowZones();
    void OnReportHighlight();
    void OnShowDeltaT();
    void OnTimeCompensation();
    void OnTimer(viewer::PageTimer id);
    bool isTimerActive(viewer::PageTimer id) const { return m_timers.isActive(id); }
    void RedrawWhileDragging();
    // The context menu as it opens: its items with the update handlers run.
    QMenu *CreateContextMenu();
    void OnCommand(int id);

    // ---- the run-open chain ----
    // For run `runId` (the run lists choose it; empty: no run).
    void OpenRun(const QString &runId);

    // ---- legend ----
    void LoadChannelSettings(const QString &productId);
    void LayoutLegend();
    void SyncShowAllBox(const QString &productId);
    void OnShowAllChannels();
    void OnChannelSwatch(int n); // input 1 .. 16

    // ---- drawing ----
    void DrawTimeCaption();
    // Works out the chart's figures again, marks the chart stale and
    // repaints `design` (design units); the whole page when empty.
    void InvalidateChart(const QRect &design = QRect());
    const QImage &backBuffer() const { return m_buffer; }
    viewer::ChartOptions chartOptions() const;
    viewer::ChartInputs chartInputs() const;
    // Renders the page into the back buffer now (what the paint event does
    // when the buffer is stale).
    void RenderPage();

    // ---- controls ----
    CMyList *productList() const { return m_controls.runs.products; }
    CMyList *runList() const { return m_controls.runs.runs; }
    CMyList *cursorTable() const { return m_controls.cursors.table; }
    QPushButton *deleteButton() const { return m_controls.runs.deleteButton; }
    QPushButton *enlargeButton() const { return m_controls.enlarge; }
    QPushButton *restoreButton() const { return m_controls.restore; }
    QDateEdit *dateFrom() const { return m_controls.runs.dateFrom; }
    QDateEdit *dateTo() const { return m_controls.runs.dateTo; }
    QLineEdit *dateFromCover() const { return m_controls.runs.coverFrom; }
    QLineEdit *dateToCover() const { return m_controls.runs.coverTo; }
    CMyStatic *swatch(int n) const { return m_controls.swatches[size_t(n - 1)]; }
    QCheckBox *showAllBox() const { return m_controls.showAll; }
    QCheckBox *optionBox(int id) const { return m_controls.optionBox(id); }
    QLabel *optionIcon(int id) const { return m_controls.optionIcon(id); }
    CLed *lamp() const { return m_controls.lamp; }
    CMatrixStatic *readOut() const { return m_controls.cursors.readOut; }
    CMFECToolTip *toolTip() const { return m_controls.toolTip; }
    CMyMovableStatic *cursorHandle(int id) const { return m_controls.cursorHandle(id); }
    QLabel *cursorLine(int id) const { return m_controls.cursorLine(id); }
    CMyStatic *deltaTStatic(int id) const { return m_controls.deltaTStatic(id); }
    CMyMovableStatic *thresholdMarker(int id) const { return m_controls.thresholdMarker(id); }
    CMyMovableStatic *zoneMarker(int k) const { return m_controls.zoneMarker(k); }

protected:
    bool OnInitDialog() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Steps;
    friend class Steps;

    QRect device(const QRect &design) const;
    void connectControls();
    // The enlarged chart or the normal one with the run lists.
    void setChartOpen(bool open);
    void makeMovable(CMyMovableStatic *m);
    // The open run's product key, read as a step of its own.
    QString readRunProduct();
    ChartPartContext partContext();
    // The parts' request for the mark mode: the mode left leaves nothing of
    // it drawn.
    void setMarkMode(viewer::MarkMode mode);
    // The parts' request for the analysis of `curves` into the results.
    void analyse(AnalysedCurves curves);
    void applyLegend();
    void placeMarkers();
    // The chart's inputs and the geometry worked out from them.
    struct Figures {
        viewer::ChartInputs inputs;
        viewer::ChartGeometry geometry;
    };
    // The figures for the run state and the page as they stand.
    Figures figures() const;
    // The figures the run state keeps for its other readers, worked out
    // from the geometry on the events that change them (every repaint
    // request): the zones as placed, the time shifts and the difference
    // curve, and the simulation's zone layout.
    void updateFigures();
    // The chart drawn into `p` at chartGeometry(); the state and the parts are
    // reached as const only.
    viewer::ChartDrawer::Result paintChart(viewer::PainterSurface &p, const viewer::ChartDrawer &drawer,
                                           viewer::CurveCache &cache) const;
    // What the parts draw over the chart of geometry `g`, by the option
    // boxes and modes: the difference curve as the figures step worked it
    // out, the rest from the state as it stands.
    viewer::ChartOverlays overlays(const viewer::ChartGeometry &g, const viewer::ChartOptions &options) const;
    void controlClicked(int id);
    // Whether a press at page point `at` is on the chart (passesChartClicks):
    // not on a control that has clicks of its own.
    bool onChart(QPoint at) const;
    void zoomOut();
    void refreshAfterLegendChange();
    void lampHook(bool correcting);
    void updateMenu(QMenu *menu);
    void trim(bool right);
    bool boxChecked(int id) const;

    // Reached as const from the const members (the paint's).
    viewer::HeldState m_state;
    viewer::ViewState m_view;
    PageDialogs m_dialogs;
    viewer::ChartDrawer::Result m_lastChart;
    viewer::CurveCache m_curveCache;
    // The simulated curves as reals, which the analysis of them reads: made
    // at the page's first analysis of them and kept for its next ones.
    std::unique_ptr<viewer::SampleGrid<float>> m_simulatedDegrees;
    viewer::BackgroundCurve m_background;
    viewer::Legend m_legend;
    QImage m_buffer;
    bool m_bufferStale = true;
    bool m_markersQueued = false;
    // What the left button's press went to, which its release ends: a
    // control's (none of the page's), the mark mode's gesture, or the
    // placing of a picked window line.
    enum class ChartPress { None, MarkMode, LinePlaced };
    ChartPress m_press = ChartPress::None;
    ChartTimers m_timers;
    ChartPageControls m_controls;
    std::unique_ptr<Steps> m_steps;
    // The parts, reached as const from the const members.
    template <class T> using Part = std::experimental::propagate_const<std::unique_ptr<T>>;
    Part<ChartRunLists> m_runLists;
    Part<ChartCursors> m_cursors;
    Part<ChartAnnotations> m_annotations;
    Part<ChartSimulation> m_simulation;
    Part<ChartDeltaT> m_difference;
};

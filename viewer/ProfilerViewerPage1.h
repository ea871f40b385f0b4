#pragma once
// The chart page of the run viewer: the product and run lists with the date
// range, the run-open chain, the chart with its option boxes, the channel
// legend, the context menu and the window timers. The viewer window creates
// it inside its tab control; it is laid out in the 1280 x 948 design space
// and scaled to the screen.
//
// The chart is painted into a back buffer: a repaint request marks it stale
// and the paint event draws the page into it before showing it; drawings the
// page makes outside a paint event (the time caption while a run opens, the
// redraw while a handle is dragged) go into the buffer as they are and are
// shown at once.
//
// The run state it works on is viewer::runState() unless the constructor is
// given another one (tests).
//
// Where the other parts of the viewer plug in: PageHooks below. Each hook is
// optional; the page runs without it (the analyses and time shifts of the
// viewer core and the run details dialog; no cursors, annotations or
// simulation)
// and calls it at its place in the page's order. Install them right after
// constructing the page.

#include "shell/BaseDialog.h"
#include "viewer/core/Background.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/Legend.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunState.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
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

// What the run details dialog is given (the double-clicked run's row).
struct RunDetailsRequest {
    QString runId;
    QString date;
    QString recipeName;
    QString process; // column "制程"
    QString userName;
    QString location;
};

// Hooks of the chart page for the analysis, cursors, annotations,
// simulation, run details and the colour popup.
struct PageHooks {
    using Layer = viewer::ChartLayers::Layer;

    // ---- analysis ----
    // The test-results analysis of the open run (report mode 0), and the
    // threshold-time analysis (report mode 1). Run by the run-open chain, a
    // legend change (mode 0 only) and the leaving of the simulation.
    // Without them the page runs viewer::analyseProfile and
    // viewer::analyseThresholdTimes on its run state.
    std::function<void()> analyseProfile;
    std::function<void()> analyseThresholdTimes;
    // Time compensation, run in every paint after the curves and annotations
    // and in every redraw tick: fills state.timeShift / maxTimeShift.
    // Without it: viewer::computeTimeShifts with box 1118.
    Layer computeTimeShifts;

    // ---- cursors, zoom and read-outs ----
    Layer drawCursorSpans;                       // report mode 1, after the background
    std::function<void()> updateCursorTable;     // timer 2, while a handle is dragged
    std::function<void()> moveCursorLines;       // timer 3
    std::function<void()> applyThresholdMarkers; // timer 4, after a threshold marker moved
    // Mouse on the page (page coordinates); state.mouse is already set
    // when mouseMove runs.
    std::function<void(QMouseEvent *)> mouseMove, mousePress, mouseRelease, mouseDoubleClick;
    // The mouse came over control `id` (0: the page itself): the cursor
    // shape and g_nDragItem.
    std::function<void(int id)> cursorOver;
    // A click on handles 1107 / 1121, threshold markers 1239 .. 1242 or
    // zone markers 1244 .. 1265.
    std::function<void(int id)> controlClicked;

    // ---- annotations ----
    // Reads the run's annotations into state.annotations (without it the
    // cache is emptied, so it never holds another run's).
    std::function<void(const QString &runId)> loadAnnotations;
    Layer drawAnnotations; // when box 1108 is checked

    // ---- simulation ----
    // Shown (state.simulation): the axis also covers the simulated curves
    // and set-points (chartInputs), placeZoneMarkers follows the time grid
    // and drawSimCurves the curves.
    Layer placeZoneMarkers;
    Layer drawSimCurves;
    // Leaves the simulation when a run is opened while it is shown; it runs
    // the test-results analysis itself. Without it the page clears the
    // simulation flag and runs analyseProfile.
    std::function<void()> leaveSimulation;
    std::function<void()> applyZoneMarkerMove; // timer 5

    // ---- run details ----
    // Runs the details dialog modally (default: CProfileDetails); afterwards
    // the page refills its lists and reopens the run.
    std::function<void(const RunDetailsRequest &)> runDetails;

    // ---- menu ----
    // Commands and update handlers of the context menu by command id. The
    // page brings its own for the trimming (32779, 32792) and background
    // (32780, 32781) commands and the updates of 32771 (enabled while
    // zoomed) and 32772 (checked in mode 1, enabled at normal size); a hook
    // given here is used instead. An item with neither a command nor an
    // update handler is disabled.
    std::map<int, std::function<void()>> commands;
    std::map<int, std::function<void(QAction *)>> updates;

    // ---- colour popup ----
    // Runs the popup of a swatch click (default: exec()); tests drive it.
    std::function<void(CMyColour &)> runColourPopup;
};

class CProfilerViewerPage1 : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 188 };

    explicit CProfilerViewerPage1(QWidget *parent = nullptr, viewer::RunState *state = nullptr);
    ~CProfilerViewerPage1() override;

    PageHooks &hooks() { return m_hooks; }
    viewer::RunState &state() { return *m_state; }

    // ---- members the other parts read and write ----
    float m_fScaleX = 1.f;
    float m_fScaleY = 1.f;
    QString m_strSelectedProduct; // the product whose runs the run list shows
    QString m_strRunDate;         // date text of the open run
    QString m_strDateFrom;        // date bounds, empty until a picker changes
    QString m_strDateTo;
    int m_nMarkMode = 0; // mouse mode (0 zoom ... 8)
    QPoint m_ptDown{5, 5};
    QPoint m_ptLast{5, 5};
    bool m_bZoomed = false;
    int m_nDeltaTLineX1 = 60; // page x of the temperature-difference lines
    int m_nDeltaTLineX2 = 1200;
    QString m_strDeltaTLine1State = QStringLiteral("red");
    QString m_strDeltaTLine2State = QStringLiteral("red");
    int m_nLimitLineStart = 30; // design offset of the current limit lines
    QString m_strRefMarkerStart = QStringLiteral("100");
    QString m_strRefMarkerTemp = QStringLiteral("100");
    bool m_bEntryByClick = false; // the oven entry from the zone-position click
    QPoint m_ptEntryClick{100, 0};
    float m_fBeltSpeedPerSecond = 0.f; // written by each paint
    std::array<float, 22> m_fSetPointChange{};
    std::array<bool, viewer::kAnnotSlots> m_bAnnotationMarked{};
    viewer::PasteReference m_loaded; // the paste's limits as loaded with the run
    viewer::BackgroundCurve &background() { return m_background; }
    const viewer::Legend &legend() const { return m_legend; }
    // The layouts of the last paint (markers, zone starts, scales).
    const viewer::ChartDrawer::Result &lastChart() const { return m_lastChart; }

    // ---- the frame ----
    void OnEnlargeChart();
    void OnRestoreChart();
    void OnShowAnnotations();
    void OnShowLimits();
    void OnShowZones();
    void OnReportHighlight();
    void OnShowDeltaT();
    void OnTimeCompensation();
    void OnTimer(int id);
    void SetTimer(int id);
    void KillTimer(int id);
    bool isTimerActive(int id) const;
    void RedrawWhileDragging();
    // The context menu as it opens: its items with the update handlers run.
    QMenu *CreateContextMenu();
    void OnCommand(int id);

    // ---- run selection and the run-open chain ----
    void FillProductList();
    void FillRunList(const QString &productName);
    void SelectFirstRun();
    void OnDateFromChange();
    void OnDateToChange();
    void OnProductClick(int row); // -1: the click found no row
    void OnRunClick(int row);
    void OnRunDblClick(int row);
    void OnDeleteRun();
    // The run-open chain for the run in state().runId.
    void OpenRun();

    // ---- legend ----
    void LoadChannelSettings(const QString &productId);
    void LayoutLegend();
    void SyncShowAllBox(const QString &productId);
    void OnShowAllChannels();
    void OnChannelSwatch(int n); // input 1 .. 16

    // ---- drawing ----
    void DrawTimeCaption();
    // Marks the chart stale and repaints `design` (design units); the whole
    // page when empty.
    void InvalidateChart(const QRect &design = QRect());
    QImage &backBuffer() { return m_buffer; }
    viewer::ChartOptions chartOptions() const;
    viewer::ChartInputs chartInputs() const;
    // The chart's geometry from the run state, the inputs and the options.
    viewer::ChartGeometry chartGeometry() const;
    // Renders the page into the back buffer now (what the paint event does
    // when the buffer is stale).
    void RenderPage();

    // ---- controls ----
    CMyList *productList() const { return m_productList; }
    CMyList *runList() const { return m_runList; }
    CMyList *cursorTable() const { return m_cursorTable; }
    QPushButton *deleteButton() const { return m_btnDelete; }
    QPushButton *enlargeButton() const { return m_btnEnlarge; }
    QPushButton *restoreButton() const { return m_btnRestore; }
    QDateEdit *dateFrom() const { return m_dateFrom; }
    QDateEdit *dateTo() const { return m_dateTo; }
    QLineEdit *dateFromCover() const { return m_coverFrom; }
    QLineEdit *dateToCover() const { return m_coverTo; }
    CMyStatic *swatch(int n) const { return m_swatches[n - 1]; }
    QCheckBox *showAllBox() const { return m_showAll; }
    QCheckBox *optionBox(int id) const; // 1108, 1109, 1110, 1111, 1115, 1118
    QLabel *optionIcon(int id) const;   // 1106, 1112, 1113, 1114, 1116
    CLed *lamp() const { return m_lamp; }
    CMatrixStatic *readOut() const { return m_readOut; }
    CMFECToolTip *toolTip() const { return m_toolTip; }
    CMyMovableStatic *cursorHandle(int id) const;    // 1083, 1086, 1087, 1088
    QLabel *cursorLine(int id) const;                // 1124 .. 1127
    CMyStatic *deltaTStatic(int id) const;           // 1107, 1119, 1121, 1122
    QLabel *crossStroke(int id) const;               // 1128, 1129
    CMyMovableStatic *thresholdMarker(int id) const; // 1239 .. 1243
    CMyMovableStatic *zoneMarker(int k) const;       // 0 .. 21 (1244 + k)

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
    void place(QWidget *w, int id);
    void applyLegend();
    void placeMarkers();
    PageHooks::Layer timeShiftLayer();
    void reopenFirstRun();
    void refreshAfterLegendChange();
    void lampHook(bool correcting);
    QString recipeNameOf(const QString &runId) const;
    void updateMenu(QMenu *menu);
    void trim(bool right);

    viewer::RunState *m_state;
    PageHooks m_hooks;
    std::unique_ptr<Steps> m_steps;
    viewer::BackgroundCurve m_background;
    viewer::Legend m_legend;
    viewer::ChartDrawer::Result m_lastChart;
    viewer::ChartGeometry m_lastGeometry;
    viewer::CurveCache m_curveCache;
    QImage m_buffer;
    bool m_bufferStale = true;
    bool m_markersQueued = false;
    std::array<QTimer, viewer::kTimers> m_timers;

    CMyList *m_productList = nullptr;
    CMyList *m_runList = nullptr;
    CMyList *m_cursorTable = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnEnlarge = nullptr;
    QPushButton *m_btnRestore = nullptr;
    QDateEdit *m_dateFrom = nullptr;
    QDateEdit *m_dateTo = nullptr;
    QLineEdit *m_coverFrom = nullptr;
    QLineEdit *m_coverTo = nullptr;
    std::array<CMyStatic *, viewer::kChannels> m_swatches{};
    QCheckBox *m_showAll = nullptr;
    std::map<int, QCheckBox *> m_boxes;
    std::map<int, QLabel *> m_icons;
    CLed *m_lamp = nullptr;
    CMatrixStatic *m_readOut = nullptr;
    CMFECToolTip *m_toolTip = nullptr;
    std::map<int, CMyMovableStatic *> m_handles;
    std::map<int, QLabel *> m_cursorLines;
    std::map<int, CMyStatic *> m_deltaT;
    std::map<int, QLabel *> m_cross;
    std::map<int, CMyMovableStatic *> m_thresholdMarkers;
    std::array<CMyMovableStatic *, 22> m_zoneMarkers{};
};

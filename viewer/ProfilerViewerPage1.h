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
// The page is made of parts it owns and calls directly: the cursors and
// read-outs (ChartCursors), the annotations (ChartAnnotations), the
// simulation (ChartSimulation) and the temperature-difference curve
// (ChartDeltaT); trimming and the background curve are the core's
// (viewer/core/Trimming.h, Background.h). The page and its parts share one
// view state (viewer/core/ViewState.h) beside the run state.

#include "shell/BaseDialog.h"
#include "viewer/ChartAnnotations.h"
#include "viewer/ChartCursors.h"
#include "viewer/ChartDeltaT.h"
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

    explicit CProfilerViewerPage1(QWidget *parent = nullptr, viewer::RunState *state = nullptr);
    ~CProfilerViewerPage1() override;

    PageDialogs &dialogs() { return m_dialogs; }
    viewer::RunState &state() { return *m_state; }
    const viewer::RunState &state() const { return *m_state; }

    // What the page and its parts share about the view.
    viewer::ViewState &view() { return m_view; }
    const viewer::ViewState &view() const { return m_view; }
    viewer::BackgroundCurve &background() { return m_background; }
    // The parts.
    ChartCursors &cursors() { return m_cursors; }
    ChartAnnotations &annotations() { return m_annotations; }
    const ChartAnnotations &annotations() const { return m_annotations; }
    ChartSimulation &simulation() { return m_simulation; }
    ChartDeltaT &deltaT() { return *m_difference; }
    const viewer::Legend &legend() const { return m_legend; }
    // The layouts of the last paint (markers, zone starts, scales).
    const viewer::ChartDrawer::Result &lastChart() const { return m_lastChart; }
    // The geometry of the last paint, which the cursors, read-outs and
    // annotations place and read their points by.
    const viewer::ChartGeometry &lastGeometry() const { return m_lastGeometry; }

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
    // The lists from one read of every run's keys (viewer::runIndex): the
    // products, and the selected product's (or the first product's) runs
    // with the first one chosen.
    void FillLists(bool firstProduct = false);
    void FillProductList(const viewer::RunKeys &runs);
    void FillRunList(const QByteArray &storedProduct);
    void FillRunList(const viewer::RunKeys &keys);
    void SelectFirstRun(viewer::RunKeys runs);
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
    void tagged(QWidget *w, int id);
    void createListsAndButtons();
    void createOptionControls();
    void createChartControls();
    void placeFrame();
    void setUpLists();
    void setUpReadOut();
    void makeMovable(CMyMovableStatic *m);
    void applyLegend();
    void placeMarkers();
    void computeFigures();
    // What the parts draw over the chart of geometry `g`, by the option
    // boxes and modes; the simulation places its markers here, before the
    // paint.
    viewer::ChartOverlays overlays(const viewer::ChartGeometry &g);
    void controlClicked(int id);
    void reopenFirstRun();
    void refreshAfterLegendChange();
    void lampHook(bool correcting);
    QString recipeNameOf(const QString &runId) const;
    void updateMenu(QMenu *menu);
    void trim(bool right);

    viewer::RunState *m_state;
    viewer::ViewState m_view;
    PageDialogs m_dialogs;
    std::unique_ptr<Steps> m_steps;
    viewer::BackgroundCurve m_background;
    ChartCursors m_cursors{*this};
    ChartAnnotations m_annotations{*this};
    ChartSimulation m_simulation{*this};
    std::unique_ptr<ChartDeltaT> m_difference;
    viewer::Legend m_legend;
    viewer::ChartDrawer::Result m_lastChart;
    viewer::ChartGeometry m_lastGeometry;
    viewer::CurveCache m_curveCache;
    QImage m_buffer;
    bool m_bufferStale = true;
    bool m_markersQueued = false;
    std::array<QTimer, viewer::kTimers> m_timers;

    CMyList *m_productList = nullptr;
    QList<QByteArray> m_productNames; // the listed products' names as stored, by row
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

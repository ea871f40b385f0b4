// The chart page's frame: its controls made and placed, the page start,
// enlarging and restoring the chart, the option boxes, the window timers,
// the context menu and the routing of mouse and control events to the
// page's parts. The run lists and legend are ChartPageRuns.cpp, the
// painting ChartPagePaint.cpp. It stays one file of about 900 lines: each
// handler is short, and all of them share the page's control maps and the
// order of its start.
#include "viewer/ProfilerViewerPage1.h"

#include "controls/ControlId.h"
#include "controls/Led.h"
#include "controls/MFECToolTip.h"
#include "controls/MatrixStatic.h"
#include "controls/MyList.h"
#include "controls/MyMovableStatic.h"
#include "controls/MyStatic.h"
#include "shell/Scaling.h"
#include "shell/core/MessageBox.h"
#include "viewer/MyColour.h"
#include "viewer/PagePictures.h"
#include "viewer/ProfileDetails.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunOpen.h"
#include "viewer/core/RunSelection.h"
#include "viewer/core/Simulation.h"
#include "viewer/core/Trimming.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

using namespace viewer;
using namespace pagepictures;

namespace {

const QColor kRowRed(255, 0, 0);
const QColor kRowBlack(0, 0, 0);

} // namespace

// ---- the run-open steps of this page ----

class CProfilerViewerPage1::Steps : public RunOpenSteps {
public:
    explicit Steps(CProfilerViewerPage1 &page) : m_page(page) {}

    void hideSwatches() override
    {
        hideAll(m_page.m_legend);
        m_page.applyLegend();
    }
    void drawTimeCaption() override { m_page.DrawTimeCaption(); }
    QString runProductId() override { return viewer::runProductId(m_page.state().runId, &m_page); }
    void loadChannelSettings(const QString &productId) override { m_page.LoadChannelSettings(productId); }
    void loadRunHeader() override
    {
        RunState &s = m_page.state();
        if (s.runId.isEmpty())
            clearRun(s); // no run named: none loaded either
        else
            viewer::loadRunHeader(s, s.runId, &m_page, [this](bool on) { m_page.lampHook(on); });
        m_page.LayoutLegend();
    }
    void showSwatchesByCapacity() override
    {
        if (showByCapacity(m_page.m_legend, m_page.state().channelNum))
            m_page.applyLegend();
    }
    void clearAnnotationMarks() override { m_page.m_view.annotationMarked.fill(false); }
    void loadAnnotations() override { m_page.m_annotations.load(m_page.state().runId); }
    void loadRecipe() override
    {
        RunState &s = m_page.state();
        if (s.runId.isEmpty()) {
            resetRunContext(s); // no run, no recipe to look for (and none to miss)
            return;
        }
        viewer::loadRecipe(s, m_page.recipeNameOf(s.runId), &m_page.m_view.loaded, &m_page);
    }
    void layoutLegend() override { m_page.LayoutLegend(); }
    void syncShowAllBox(const QString &productId) override { m_page.SyncShowAllBox(productId); }
    void leaveSimulation() override { m_page.m_simulation.leave(); }
    void analyseProfile() override { viewer::analyseProfile(m_page.state()); }
    void analyseThresholdTimes() override { viewer::analyseThresholdTimes(m_page.state()); }
    void invalidateChart() override { m_page.InvalidateChart(openChainBand()); }

private:
    CProfilerViewerPage1 &m_page;
};

void CProfilerViewerPage1::OpenRun()
{
    runOpenChain(*m_steps, m_state->runId, m_state->simulation, m_state->reportMode, OpenKind::Click);
}

// ---- construction ----

CProfilerViewerPage1::CProfilerViewerPage1(QWidget *parent, RunState *state)
    : BaseDialog(parent, parent ? Qt::Widget : Qt::WindowFlags()), m_state(state ? state : &runState()),
      m_steps(std::make_unique<Steps>(*this))
{
    // QDialog makes an empty window type a dialog window; inside the viewer's
    // tab control the page is a plain child widget.
    if (parent)
        setWindowFlags(Qt::Widget);
    m_state->onPageConstructed();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);

    createListsAndButtons();
    createOptionControls();
    createChartControls();
    for (CMyMovableStatic *m : findChildren<CMyMovableStatic *>(Qt::FindDirectChildrenOnly))
        makeMovable(m);
    for (int id = 1; id <= kTimers; ++id) {
        QTimer &t = m_timers[id - 1];
        t.setInterval(timerPeriod(id));
        connect(&t, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
}

void CProfilerViewerPage1::tagged(QWidget *w, int id)
{
    // Known by its id; its mouse moves reach the page's tips and pointer shapes.
    controlid::set(w, id);
    w->installEventFilter(this);
    w->setMouseTracking(true);
}

void CProfilerViewerPage1::createListsAndButtons()
{
    using namespace pageid;
    m_productList = new CMyList(this);
    m_runList = new CMyList(this);
    m_cursorTable = new CMyList(this);
    tagged(m_productList, ProductList);
    tagged(m_runList, RunList);
    tagged(m_cursorTable, CursorTable);
    m_runList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_productList, &CListCtrl::cellClicked, this, [this](int row, int) { OnProductClick(row); });
    connect(m_runList, &CListCtrl::cellClicked, this, [this](int row, int) { OnRunClick(row); });
    connect(m_runList, &CListCtrl::cellDoubleClicked, this, [this](int row, int) { OnRunDblClick(row); });

    m_dateFrom = new QDateEdit(QDate::currentDate(), this);
    m_dateTo = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *d : {m_dateFrom, m_dateTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    }
    tagged(m_dateFrom, DateFrom);
    tagged(m_dateTo, DateTo);
    connect(m_dateFrom, &QDateEdit::dateChanged, this, [this] { OnDateFromChange(); });
    connect(m_dateTo, &QDateEdit::dateChanged, this, [this] { OnDateToChange(); });
    m_coverFrom = new QLineEdit(this);
    m_coverTo = new QLineEdit(this);
    tagged(m_coverFrom, DateFromCover);
    tagged(m_coverTo, DateToCover);
    for (QLineEdit *e : {m_coverFrom, m_coverTo}) {
        e->setEnabled(false);
        e->setFrame(false);
    }

    m_btnEnlarge = new QPushButton(this);
    m_btnRestore = new QPushButton(this);
    m_btnDelete = new QPushButton(QStringLiteral("删除记录"), this);
    tagged(m_btnEnlarge, EnlargeButton);
    tagged(m_btnRestore, RestoreButton);
    tagged(m_btnDelete, DeleteButton);
    m_btnEnlarge->setIcon(QIcon(sizeButtonPicture(true)));
    m_btnRestore->setIcon(QIcon(sizeButtonPicture(false)));
    for (QPushButton *b : {m_btnEnlarge, m_btnRestore, m_btnDelete}) {
        b->setAutoDefault(false);
        b->setIconSize(QSize(76, 14));
    }
    connect(m_btnEnlarge, &QPushButton::clicked, this, &CProfilerViewerPage1::OnEnlargeChart);
    connect(m_btnRestore, &QPushButton::clicked, this, &CProfilerViewerPage1::OnRestoreChart);
    connect(m_btnDelete, &QPushButton::clicked, this, &CProfilerViewerPage1::OnDeleteRun);
}

void CProfilerViewerPage1::createOptionControls()
{
    using namespace pageid;

    for (int n = 1; n <= kChannels; ++n) {
        auto *s = new CMyStatic(this);
        tagged(s, FirstSwatch + n - 1);
        m_swatches[n - 1] = s;
    }
    m_showAll = new QCheckBox(this);
    tagged(m_showAll, ShowAllBox);
    connect(m_showAll, &QCheckBox::clicked, this, &CProfilerViewerPage1::OnShowAllChannels);

    const std::pair<int, void (CProfilerViewerPage1::*)()> boxes[] = {
        {AnnotationsBox, &CProfilerViewerPage1::OnShowAnnotations},
        {LimitsBox, &CProfilerViewerPage1::OnShowLimits},
        {ZonesBox, &CProfilerViewerPage1::OnShowZones},
        {HighlightBox, &CProfilerViewerPage1::OnReportHighlight},
        {DeltaTBox, &CProfilerViewerPage1::OnShowDeltaT},
        {TimeCompBox, &CProfilerViewerPage1::OnTimeCompensation},
    };
    for (const auto &[id, handler] : boxes) {
        auto *box = new QCheckBox(this);
        tagged(box, id);
        connect(box, &QCheckBox::clicked, this, handler);
        m_boxes[id] = box;
    }
    for (int id : {AnnotationsIcon, LimitsIcon, ZonesIcon, HighlightIcon, DeltaTIcon}) {
        auto *icon = new QLabel(this);
        tagged(icon, id);
        icon->setPixmap(optionIconPicture(id));
        icon->setScaledContents(true);
        m_icons[id] = icon;
    }

    m_lamp = new CLed(this);
    tagged(m_lamp, LoadLamp);
    m_readOut = new CMatrixStatic(this);
    tagged(m_readOut, ReadOut);
    m_toolTip = new CMFECToolTip(this);
}

void CProfilerViewerPage1::createChartControls()
{
    using namespace pageid;

    const std::pair<int, QColor> handles[] = {{CursorHandleBlack, Qt::black},
                                              {CursorHandleGreen, QColor(0, 255, 0)},
                                              {CursorHandleBlue, QColor(0, 0, 255)},
                                              {CursorHandleRed, QColor(255, 0, 0)}};
    for (const auto &[id, colour] : handles) {
        auto *h = new CMyMovableStatic(this);
        tagged(h, id);
        h->setPixmap(cursorHandlePicture(colour));
        m_handles[id] = h;
    }
    const std::pair<int, QColor> lines[] = {{CursorLineBlack, Qt::black},
                                            {CursorLineGreen, QColor(0, 255, 0)},
                                            {CursorLineBlue, QColor(0, 0, 255)},
                                            {CursorLineRed, QColor(255, 0, 0)}};
    for (const auto &[id, colour] : lines) {
        auto *l = new QLabel(this);
        tagged(l, id);
        l->setPixmap(solid(1, 900, colour));
        l->setScaledContents(true);
        m_cursorLines[id] = l;
    }
    for (int id : {DeltaTHandle1, DeltaTLine1, DeltaTHandle2, DeltaTLine2}) {
        auto *s = new CMyStatic(this);
        tagged(s, id);
        s->SetBackColour(kRowRed);
        m_deltaT[id] = s;
    }
    m_difference = std::make_unique<ChartDeltaT>(m_deltaT[DeltaTHandle1], m_deltaT[DeltaTLine1],
                                                 m_deltaT[DeltaTHandle2], m_deltaT[DeltaTLine2]);
    for (int id : {CrossHorizontal, CrossVertical}) {
        auto *l = new QLabel(this);
        tagged(l, id);
        l->setPixmap(solid(id == CrossHorizontal ? 16 : 1, id == CrossHorizontal ? 1 : 16, Qt::black));
        m_cross[id] = l;
    }
    for (int id = MarkerTargetPeak; id <= MarkerReference; ++id) {
        auto *m = new CMyMovableStatic(this);
        tagged(m, id);
        m->setPixmap(markerPicture(id == MarkerReference ? Qt::gray : kRowBlack));
        m->setScaledContents(true);
        m_thresholdMarkers[id] = m;
    }
    for (int k = 0; k < pageid::kZoneMarkers; ++k) {
        auto *m = new CMyMovableStatic(this);
        tagged(m, FirstZoneMarker + k);
        m->setPixmap(markerPicture(kRowRed));
        m->setScaledContents(true);
        m_zoneMarkers[k] = m;
    }
}

void CProfilerViewerPage1::makeMovable(CMyMovableStatic *m)
{
    // Where it goes depends on the kind under the mouse, the zone starts of
    // the last paint and the chart size; a release tells every timer, and
    // the simulation where a zone marker was let go.
    m->setDragRule([this, m](QPoint anchor, QPoint start, QPoint mouse) {
        return CMyMovableStatic::DragTarget(m_view.dragItem, anchor, start, mouse, m->ScaleX(), m->ScaleY(),
                                            m_state->markerPos, m_state->chartSize);
    });
    connect(m, &CMyMovableStatic::dragStarted, this, [this] { m_view.dragging = true; });
    connect(m, &CMyMovableStatic::dragEnded, this, [this, m] {
        m_view.dragging = false;
        m_simulation.markerReleased(controlid::of(m), m->y());
        m_view.cursorMoved = m_view.thresholdMoved = m_view.zoneMarkerMoved = true;
    });
}

CProfilerViewerPage1::~CProfilerViewerPage1()
{
    for (QTimer &t : m_timers)
        t.stop();
}

QRect CProfilerViewerPage1::device(const QRect &design) const
{
    const int left = int(design.left() * m_view.scaleX), top = int(design.top() * m_view.scaleY);
    const int right = int((design.left() + design.width()) * m_view.scaleX);
    const int bottom = int((design.top() + design.height()) * m_view.scaleY);
    return QRect(left, top, right - left, bottom - top);
}

void CProfilerViewerPage1::place(QWidget *w, int id)
{
    w->setGeometry(pagePlace(id, m_state->chartSize == QLatin1String("open")).device(m_view.scaleX, m_view.scaleY));
}

namespace {

// The control of a page's id map; null for an id the page does not have.
template <class Map> auto controlIn(const Map &map, int id) -> typename Map::mapped_type
{
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

} // namespace

QCheckBox *CProfilerViewerPage1::optionBox(int id) const
{
    return controlIn(m_boxes, id);
}

QLabel *CProfilerViewerPage1::optionIcon(int id) const
{
    return controlIn(m_icons, id);
}

CMyMovableStatic *CProfilerViewerPage1::cursorHandle(int id) const
{
    return controlIn(m_handles, id);
}

QLabel *CProfilerViewerPage1::cursorLine(int id) const
{
    return controlIn(m_cursorLines, id);
}

CMyStatic *CProfilerViewerPage1::deltaTStatic(int id) const
{
    return controlIn(m_deltaT, id);
}

QLabel *CProfilerViewerPage1::crossStroke(int id) const
{
    return controlIn(m_cross, id);
}

CMyMovableStatic *CProfilerViewerPage1::thresholdMarker(int id) const
{
    return controlIn(m_thresholdMarkers, id);
}

CMyMovableStatic *CProfilerViewerPage1::zoneMarker(int k) const
{
    return k >= 0 && k < pageid::kZoneMarkers ? m_zoneMarkers[k] : nullptr;
}

// ---- page start ----

bool CProfilerViewerPage1::OnInitDialog()
{
    using namespace pageid;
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
    m_view.down = m_view.last = QPoint(5, 5);
    m_view.markMode = 0;
    KillTimer(2);
    KillTimer(3);

    // Flags; the oven entry from the samples again.
    m_view.zoomed = false;
    m_background.clear();
    m_view.thresholdMoved = m_view.cursorMoved = false;
    m_view.entryByClick = false;
    m_view.entryClick = QPoint(100, 0);

    // The frame's controls, the lists and the read-out.
    placeFrame();
    setUpLists();
    setUpReadOut();

    // The first run of the first product.
    purgeEmptyRuns(this);
    FillLists(true);
    s.runId = m_runList->GetItemText(0, kRunIdColumn);
    m_view.runDate = m_runList->GetItemText(0, 0);

    // The run-open chain of the page start.
    s.show.fill(QStringLiteral("0"));
    runOpenChain(*m_steps, s.runId, s.simulation, s.reportMode, OpenKind::PageStart);

    // Start values of the markers.
    m_view.limitLineStart = 30;
    m_view.refMarkerStart = m_view.refMarkerTemp = QStringLiteral("100");
    m_view.zoneMarkerMoved = false;
    m_view.setPointChange.fill(0.f);
    for (CMyMovableStatic *m : m_zoneMarkers)
        m->hide();
    InvalidateChart();
    return false;
}

void CProfilerViewerPage1::placeFrame()
{
    using namespace pageid;
    const RunState &s = *m_state;
    // The load lamp, red and lit; the cross hidden.
    place(m_lamp, LoadLamp);
    m_lamp->SetLed(CLed::Red, CLed::Lit, CLed::Round);
    for (auto &[id, stroke] : m_cross) {
        place(stroke, id);
        stroke->hide();
    }

    // The temperature-difference window lines.
    m_difference->start(s, m_view.scaleX, m_view.scaleY);

    // Tips of the option icons.
    m_toolTip->AttachParent(this);
    const QColor tipBack(128, 255, 255);
    m_toolTip->AddTip(AnnotationsIcon, {QStringLiteral("批注 显示/不显示")}, tipBack);
    m_toolTip->AddTip(LimitsIcon, {QStringLiteral("温控参数 显示/不显示")}, tipBack);
    m_toolTip->AddTip(ZonesIcon, {QStringLiteral("温度设定值 显示/不显示")}, tipBack);
    m_toolTip->AddTip(HighlightIcon, {QStringLiteral("报告黄色背景 显示/不显示")}, tipBack);
    m_toolTip->AddTip(DeltaTIcon, {QStringLiteral("最大温差 显示/不显示")}, tipBack);

    // Delete and size buttons.
    place(m_btnDelete, DeleteButton);
    m_btnDelete->setEnabled(false);
    place(m_btnEnlarge, EnlargeButton);
    m_btnEnlarge->show();
    place(m_btnRestore, RestoreButton);
    m_btnRestore->hide();

    // Threshold markers and cursors hidden.
    for (auto &[id, m] : m_thresholdMarkers)
        m->hide();
    for (auto &[id, h] : m_handles) {
        place(h, id);
        h->hide();
    }
    for (auto &[id, l] : m_cursorLines) {
        place(l, id);
        l->hide();
    }

    // The top band.
    for (auto &[id, box] : m_boxes)
        place(box, id);
    for (auto &[id, icon] : m_icons)
        place(icon, id);
    place(m_readOut, ReadOut);

    // Legend, pickers and their covers, option boxes.
    for (int n = 1; n <= kChannels; ++n) {
        place(m_swatches[n - 1], FirstSwatch + n - 1);
        m_swatches[n - 1]->show();
    }
    m_legend = Legend{};
    for (Swatch &sw : m_legend)
        sw.colour = m_swatches[0]->BackColour().rgb();
    place(m_showAll, ShowAllBox);
    place(m_dateFrom, DateFrom);
    place(m_dateTo, DateTo);
    place(m_coverFrom, DateFromCover);
    place(m_coverTo, DateToCover);
    m_coverFrom->raise();
    m_coverTo->raise();
    m_boxes[AnnotationsBox]->setChecked(true);
    m_boxes[LimitsBox]->setChecked(false);
    m_boxes[ZonesBox]->setChecked(false);
    m_boxes[HighlightBox]->setChecked(false);
}

void CProfilerViewerPage1::setUpLists()
{
    using namespace pageid;
    // The lists.
    place(m_productList, ProductList);
    place(m_runList, RunList);
    place(m_cursorTable, CursorTable);
    m_cursorTable->hide();
    for (CMyList *l : {m_productList, m_runList, m_cursorTable}) {
        l->SetGridLines(true);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    m_productList->SetItemTextColour(0, kRowRed);
    m_runList->SetItemTextColour(0, kRowRed);
    m_productList->InsertColumn(0, QStringLiteral("产品名称"), CListCtrl::Left, 232);
    const std::pair<const char *, int> runColumns[] = {{"记录日期", 150}, {"工艺名称", 150}, {"设备信息", 200},
                                                       {"锡条信息", 200}, {"制程", 150},     {"RunID", 0},
                                                       {"位置", 150}};
    int c = 0;
    for (const auto &[heading, width] : runColumns)
        m_runList->InsertColumn(c++, QString::fromUtf8(heading), CListCtrl::Left, width);
    const std::pair<const char *, int> cursorColumns[] = {
        {"取样点", 120}, {"红色", 80}, {"兰色", 80}, {"红兰温差", 120}, {"斜率", 80},
        {"    ", 120},   {"绿色", 80}, {"黑色", 80}, {"绿黑温差", 120}, {"斜率", 80}};
    c = 0;
    for (const auto &[heading, width] : cursorColumns)
        m_cursorTable->InsertColumn(c++, QString::fromUtf8(heading), CListCtrl::Left, width);
}

void CProfilerViewerPage1::setUpReadOut()
{
    // The dot-matrix read-out.
    m_readOut->SetCharSize(0);
    m_readOut->SetCharsPerLine(15);
    m_readOut->SetLineCount(1);
    m_readOut->SetColours(Qt::black, QColor(0, 255, 50), QColor(0, 103, 30));
    m_readOut->FitWidthToChars(15);
    m_readOut->FitHeightToLines(1);
    m_readOut->SetAutoPad(true);
    m_readOut->SetText(QStringLiteral("000°C"));
}

// ---- enlarge and restore ----

void CProfilerViewerPage1::OnEnlargeChart()
{
    RunState &s = *m_state;
    s.chartSize = QStringLiteral("open");
    m_runList->hide();
    m_productList->hide();
    m_btnEnlarge->hide();
    m_btnRestore->show();
    m_btnDelete->setEnabled(false);
    m_dateFrom->setEnabled(false);
    m_dateTo->setEnabled(false);
    for (QWidget *w :
         {static_cast<QWidget *>(m_btnDelete), static_cast<QWidget *>(m_dateFrom), static_cast<QWidget *>(m_dateTo),
          static_cast<QWidget *>(m_coverFrom), static_cast<QWidget *>(m_coverTo)})
        place(w, controlid::of(w));
    s.plotBottom += 385;
    s.plotHeight += 385;
    // The window lines at their page x, their handles 3 pixels left of them.
    m_difference->place(s, m_view.scaleX, m_view.scaleY);
    InvalidateChart();
}

void CProfilerViewerPage1::OnRestoreChart()
{
    RunState &s = *m_state;
    s.chartSize = QStringLiteral("close");
    m_runList->show();
    m_productList->show();
    m_btnEnlarge->show();
    m_btnRestore->hide();
    m_btnDelete->setEnabled(true);
    m_dateFrom->setEnabled(true);
    m_dateTo->setEnabled(true);
    for (QWidget *w :
         {static_cast<QWidget *>(m_btnDelete), static_cast<QWidget *>(m_dateFrom), static_cast<QWidget *>(m_dateTo),
          static_cast<QWidget *>(m_coverFrom), static_cast<QWidget *>(m_coverTo)})
        place(w, controlid::of(w));
    s.plotBottom -= 385;
    s.plotHeight -= 385;
    m_difference->place(s, m_view.scaleX, m_view.scaleY);
    InvalidateChart();
}

// ---- option boxes ----

namespace {
QString onOff(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

void CProfilerViewerPage1::OnShowAnnotations()
{
    m_state->showAnnotations = onOff(m_boxes[pageid::AnnotationsBox]);
    InvalidateChart(optionBand(m_state->chartSize));
}

void CProfilerViewerPage1::OnShowLimits()
{
    const bool checked = m_boxes[pageid::LimitsBox]->isChecked();
    m_state->showLimits = onOff(m_boxes[pageid::LimitsBox]);
    const TimerChange change = limitsBoxChange(checked, m_view.zoomed, m_state->reportMode);
    for (int id = pageid::MarkerTargetPeak; id <= pageid::MarkerSoakStart; ++id) {
        if (change.showMarkers)
            m_thresholdMarkers[id]->show();
        if (change.hideMarkers)
            m_thresholdMarkers[id]->hide();
    }
    for (int id : change.stop)
        KillTimer(id);
    for (int id : change.start)
        SetTimer(id);
    InvalidateChart(optionBand(m_state->chartSize));
}

void CProfilerViewerPage1::OnShowZones()
{
    m_state->showZones = onOff(m_boxes[pageid::ZonesBox]);
    InvalidateChart(optionBand(m_state->chartSize));
}

void CProfilerViewerPage1::OnReportHighlight()
{
    m_state->reportHighlight = onOff(m_boxes[pageid::HighlightBox]);
}

void CProfilerViewerPage1::OnShowDeltaT()
{
    const bool checked = m_boxes[pageid::DeltaTBox]->isChecked();
    if (checked && !m_view.zoomed) {
        m_state->showDeltaT = QStringLiteral("1");
        m_difference->setShown(true);
    } else if (!checked) {
        m_state->showDeltaT = QStringLiteral("0");
        m_difference->setShown(false);
    }
    InvalidateChart(optionBand(m_state->chartSize));
}

void CProfilerViewerPage1::OnTimeCompensation()
{
    m_state->showTimeComp = onOff(m_boxes[pageid::TimeCompBox]);
    InvalidateChart(optionBand(m_state->chartSize));
}

// ---- timers ----

void CProfilerViewerPage1::SetTimer(int id)
{
    if (id >= 1 && id <= kTimers)
        m_timers[id - 1].start();
}

void CProfilerViewerPage1::KillTimer(int id)
{
    if (id >= 1 && id <= kTimers)
        m_timers[id - 1].stop();
}

bool CProfilerViewerPage1::isTimerActive(int id) const
{
    return id >= 1 && id <= kTimers && m_timers[id - 1].isActive();
}

void CProfilerViewerPage1::OnTimer(int id)
{
    const bool runOpen = !m_state->runId.isEmpty();
    switch (id) {
    case 1:
        if (m_view.dragItem != 2 && m_state->chartSize == QLatin1String("close"))
            RedrawWhileDragging();
        break;
    case 2:
        if (m_view.dragging && runOpen && m_view.dragItem != 2)
            m_cursors.updateCursorTable();
        break;
    case 3:
        if (runOpen && m_view.dragItem != 2) {
            m_cursors.moveCursorLines();
            if (m_view.cursorMoved)
                InvalidateChart();
            m_view.cursorMoved = false;
        }
        break;
    case 4:
        if (m_view.dragItem != 1 && m_view.thresholdMoved) {
            m_view.thresholdMoved = false;
            InvalidateChart();
            m_cursors.applyThresholdMarkers();
        }
        break;
    case 5:
        if (m_view.zoneMarkerMoved) {
            m_view.zoneMarkerMoved = false;
            InvalidateChart();
            m_simulation.ApplyZoneMarkerMove();
        }
        break;
    default:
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
        if (m_annotations.update(id, a) || m_simulation.update(id, a))
            continue;
        switch (id) {
        case ZoomOut:
            a->setEnabled(m_view.zoomed);
            break;
        case ReportMode:
            a->setCheckable(true);
            a->setChecked(m_state->reportMode == 1);
            a->setEnabled(m_state->chartSize == QLatin1String("close"));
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
    if (m_state->runId.isEmpty())
        return;
    QMenu *menu = CreateContextMenu();
    menu->exec(event->globalPos());
    menu->deleteLater();
}

void CProfilerViewerPage1::OnCommand(int id)
{
    using namespace menuid;
    if (m_annotations.command(id) || m_simulation.command(id))
        return;
    switch (id) {
    case ZoomOut:
        m_cursors.zoomOut();
        break;
    case ReportMode:
        m_cursors.switchReportMode();
        break;
    case TrimRight:
        trim(true);
        break;
    case TrimLeft:
        trim(false);
        break;
    case SetBackground:
        m_background.set(*m_state, float(m_lastGeometry.pxPerSample));
        InvalidateChart(BackgroundCurve::repaintBand(m_state->chartSize));
        break;
    case ClearBackground:
        m_background.clear();
        InvalidateChart(BackgroundCurve::repaintBand(m_state->chartSize));
        break;
    default:
        break;
    }
}

void CProfilerViewerPage1::trim(bool right)
{
    RunState &s = *m_state;
    if (const auto k = cutSample(s.mouse.x(), s.plotLeft, float(m_lastGeometry.pxPerSample), m_view.scaleX))
        trimRun(s, *k, right ? TrimSide::Right : TrimSide::Left, this, [this](bool on) { lampHook(on); });
    else
        msg::show(this, trimRefusedText());
    InvalidateChart();
}

void CProfilerViewerPage1::lampHook(bool correcting)
{
    m_lamp->SetLed(correcting ? CLed::Red : CLed::Green, CLed::Lit, CLed::Round);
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
        m_toolTip->TrackMouse(w->mapTo(this, me->position().toPoint()));
        m_cursors.cursorOver(id);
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
    } else if (!m_simulation.markerClicked(id)) {
        m_cursors.thresholdMarkerClicked(id);
    }
}

void CProfilerViewerPage1::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_toolTip->TrackMouse(pos);
    m_state->mouse = pos;
    m_cursors.cursorOver(0);
    m_cursors.mouseMove(event);
    BaseDialog::mouseMoveEvent(event);
}

void CProfilerViewerPage1::mousePressEvent(QMouseEvent *event)
{
    m_state->mouse = event->position().toPoint();
    m_cursors.mousePress(event);
    BaseDialog::mousePressEvent(event);
}

void CProfilerViewerPage1::mouseReleaseEvent(QMouseEvent *event)
{
    m_cursors.mouseRelease(event);
    BaseDialog::mouseReleaseEvent(event);
}

void CProfilerViewerPage1::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_cursors.mouseDoubleClick(event);
    BaseDialog::mouseDoubleClickEvent(event);
}

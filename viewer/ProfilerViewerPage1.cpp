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

namespace {

const QColor kRowRed(255, 0, 0);
const QColor kRowBlack(0, 0, 0);

// ---- pictures of the page's bitmap controls, drawn here ----

QPixmap picture(int w, int h, const std::function<void(QPainter &)> &draw)
{
    QPixmap pm(w, h);
    pm.fill(QColor(192, 192, 192));
    QPainter p(&pm);
    draw(p);
    return pm;
}

// The option icons (30 x 20) of the top band.
QPixmap optionIconPicture(int id)
{
    return picture(30, 20, [id](QPainter &p) {
        p.setPen(Qt::black);
        p.drawRect(1, 1, 27, 17);
        p.fillRect(2, 2, 26, 16, QColor(255, 255, 212));
        switch (id) {
        case pageid::AnnotationsIcon: // a note with a pointer
            p.fillRect(5, 4, 14, 8, Qt::white);
            p.drawRect(5, 4, 14, 8);
            p.drawLine(8, 12, 6, 16);
            p.drawLine(7, 6, 16, 6);
            p.drawLine(7, 9, 14, 9);
            break;
        case pageid::LimitsIcon: // process-window lines
            p.setPen(Qt::red);
            p.drawLine(4, 6, 25, 6);
            p.setPen(Qt::black);
            p.drawLine(4, 10, 25, 10);
            p.drawLine(4, 14, 25, 14);
            break;
        case pageid::ZonesIcon: // zones with set-points
            p.drawLine(8, 3, 8, 16);
            p.drawLine(16, 3, 16, 16);
            p.drawLine(24, 3, 24, 16);
            p.setPen(Qt::red);
            p.drawLine(8, 12, 16, 12);
            p.drawLine(16, 8, 24, 8);
            break;
        case pageid::HighlightIcon: // a yellow report cell
            p.fillRect(6, 5, 18, 10, Qt::yellow);
            p.drawRect(6, 5, 18, 10);
            break;
        case pageid::DeltaTIcon: // the spread of two curves
            p.setPen(Qt::blue);
            p.drawLine(3, 15, 14, 5);
            p.drawLine(14, 5, 26, 15);
            p.setPen(Qt::red);
            p.drawLine(3, 16, 14, 9);
            p.drawLine(14, 9, 26, 16);
            break;
        default:
            break;
        }
    });
}

// Buttons 1000 and 1001: enlarge (arrows apart) and restore (arrows together).
QPixmap sizeButtonPicture(bool enlarge)
{
    return picture(76, 14, [enlarge](QPainter &p) {
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        const int y = enlarge ? 2 : 11, d = enlarge ? 5 : -5;
        for (int x : {30, 44}) {
            const QPoint tri[3] = {QPoint(x, y), QPoint(x - 4, y + d), QPoint(x + 4, y + d)};
            p.drawPolygon(tri, 3);
            p.drawLine(x, y, x, enlarge ? 12 : 1);
        }
    });
}

QPixmap solid(int w, int h, const QColor &c)
{
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

// A marker: a small arrow head pointing at its line.
QPixmap markerPicture(const QColor &c)
{
    return picture(14, 12, [c](QPainter &p) {
        p.setPen(c);
        p.setBrush(c);
        const QPoint tri[3] = {QPoint(1, 1), QPoint(12, 6), QPoint(1, 11)};
        p.drawPolygon(tri, 3);
    });
}

QPixmap cursorHandlePicture(const QColor &c)
{
    return picture(12, 15, [c](QPainter &p) {
        p.setPen(c);
        p.setBrush(c);
        p.drawEllipse(1, 1, 9, 9);
        p.drawLine(5, 10, 5, 14);
    });
}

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
    void clearAnnotationMarks() override { m_page.m_bAnnotationMarked.fill(false); }
    void loadAnnotations() override
    {
        RunState &s = m_page.state();
        if (m_page.m_hooks.loadAnnotations) {
            m_page.m_hooks.loadAnnotations(s.runId);
            return;
        }
        for (auto &entry : s.annotations)
            for (QString &field : entry)
                field.clear();
    }
    void loadRecipe() override
    {
        RunState &s = m_page.state();
        if (s.runId.isEmpty()) {
            resetRunContext(s); // no run, no recipe to look for (and none to miss)
            return;
        }
        viewer::loadRecipe(s, m_page.recipeNameOf(s.runId), &m_page.m_loaded, &m_page);
    }
    void layoutLegend() override { m_page.LayoutLegend(); }
    void syncShowAllBox(const QString &productId) override { m_page.SyncShowAllBox(productId); }
    void leaveSimulation() override
    {
        if (m_page.m_hooks.leaveSimulation) {
            m_page.m_hooks.leaveSimulation();
            return;
        }
        m_page.state().simulation = false;
        analyseProfile();
    }
    void analyseProfile() override
    {
        if (m_page.m_hooks.analyseProfile)
            m_page.m_hooks.analyseProfile();
        else
            viewer::analyseProfile(m_page.state());
    }
    void analyseThresholdTimes() override
    {
        if (m_page.m_hooks.analyseThresholdTimes)
            m_page.m_hooks.analyseThresholdTimes();
        else
            viewer::analyseThresholdTimes(m_page.state());
    }
    void invalidateChart() override { m_page.InvalidateChart(openChainBand()); }

private:
    CProfilerViewerPage1 &m_page;
};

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

    using namespace pageid;
    const auto tagged = [this](QWidget *w, int id) {
        controlid::set(w, id);
        w->installEventFilter(this);
        w->setMouseTracking(true);
    };

    m_productList = new CMyList(this);
    m_runList = new CMyList(this);
    m_cursorTable = new CMyList(this);
    tagged(m_productList, ProductList);
    tagged(m_runList, RunList);
    tagged(m_cursorTable, CursorTable);
    m_runList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_productList, &QTableWidget::cellClicked, this, [this](int row, int) { OnProductClick(row); });
    connect(m_runList, &QTableWidget::cellClicked, this, [this](int row, int) { OnRunClick(row); });
    connect(m_runList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnRunDblClick(row); });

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

    for (int id = 1; id <= kTimers; ++id) {
        QTimer &t = m_timers[id - 1];
        t.setInterval(timerPeriod(id));
        connect(&t, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
}

CProfilerViewerPage1::~CProfilerViewerPage1()
{
    for (QTimer &t : m_timers)
        t.stop();
}

QRect CProfilerViewerPage1::device(const QRect &design) const
{
    const int left = int(design.left() * m_fScaleX), top = int(design.top() * m_fScaleY);
    const int right = int((design.left() + design.width()) * m_fScaleX);
    const int bottom = int((design.top() + design.height()) * m_fScaleY);
    return QRect(left, top, right - left, bottom - top);
}

void CProfilerViewerPage1::place(QWidget *w, int id)
{
    w->setGeometry(pagePlace(id, m_state->chartSize == QLatin1String("open")).device(m_fScaleX, m_fScaleY));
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
    // 1. Scales; the page covers the design space.
    const scaling::Factors f = scaling::chartFactors();
    m_fScaleX = f.x;
    m_fScaleY = f.y;
    if (!parentWidget() || isWindow())
        resize(int(scaling::kDesignWidth * m_fScaleX), int(scaling::kDesignHeight * m_fScaleY));

    // 2. Option texts, plot rectangle, chart size, release flags, show flags.
    s.resetForPageStart();
    g_strChartSize = s.chartSize;

    // 3. Mouse state.
    m_ptDown = m_ptLast = QPoint(5, 5);
    m_nMarkMode = 0;
    KillTimer(2);
    KillTimer(3);

    // 4. The load lamp, red and lit; the cross hidden.
    place(m_lamp, LoadLamp);
    m_lamp->SetLed(CLed::Red, CLed::Lit, CLed::Round);
    for (auto &[id, stroke] : m_cross) {
        place(stroke, id);
        stroke->hide();
    }

    // 5. The temperature-difference window lines.
    m_nDeltaTLineX1 = s.plotLeft + 30;
    m_nDeltaTLineX2 = s.plotLeft + s.plotWidth - 30;
    m_strDeltaTLine1State = m_strDeltaTLine2State = QStringLiteral("red");
    const auto designRect = [&](int x, int y, int w, int h) {
        return PagePlace{QRect(x, y, w, h)}.device(m_fScaleX, m_fScaleY);
    };
    m_deltaT[DeltaTHandle1]->setGeometry(designRect(m_nDeltaTLineX1 + 30, s.plotBottom - 16, 8, 16));
    m_deltaT[DeltaTLine1]->setGeometry(designRect(m_nDeltaTLineX1 + 33, 25, 1, s.plotBottom - 36));
    m_deltaT[DeltaTHandle2]->setGeometry(designRect(m_nDeltaTLineX2, s.plotBottom - 16, 8, 16));
    m_deltaT[DeltaTLine2]->setGeometry(designRect(m_nDeltaTLineX2 + 3, 25, 1, s.plotBottom - 36));
    for (auto &[id, st] : m_deltaT) {
        st->SetBackColour(kRowRed);
        if (st->width() < 1)
            st->resize(1, st->height());
        st->hide();
    }

    // 6. Tips of the option icons.
    m_toolTip->AttachParent(this);
    const QColor tipBack(128, 255, 255);
    m_toolTip->AddTip(AnnotationsIcon, {QStringLiteral("批注 显示/不显示")}, tipBack);
    m_toolTip->AddTip(LimitsIcon, {QStringLiteral("温控参数 显示/不显示")}, tipBack);
    m_toolTip->AddTip(ZonesIcon, {QStringLiteral("温度设定值 显示/不显示")}, tipBack);
    m_toolTip->AddTip(HighlightIcon, {QStringLiteral("报告黄色背景 显示/不显示")}, tipBack);
    m_toolTip->AddTip(DeltaTIcon, {QStringLiteral("最大温差 显示/不显示")}, tipBack);

    // 7. Flags; the oven entry from the samples again.
    m_bZoomed = false;
    m_background.clear();
    g_bThresholdMoved = g_bCursorMoved = false;
    m_bEntryByClick = false;
    m_ptEntryClick = QPoint(100, 0);

    // 8. Delete and size buttons.
    place(m_btnDelete, DeleteButton);
    m_btnDelete->setEnabled(false);
    place(m_btnEnlarge, EnlargeButton);
    m_btnEnlarge->show();
    place(m_btnRestore, RestoreButton);
    m_btnRestore->hide();

    // 9. Threshold markers and cursors hidden.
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

    // 10. The top band.
    for (auto &[id, box] : m_boxes)
        place(box, id);
    for (auto &[id, icon] : m_icons)
        place(icon, id);
    place(m_readOut, ReadOut);

    // 11. Legend, pickers and their covers, option boxes.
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

    // 12. The lists.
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

    // 13. The dot-matrix read-out.
    m_readOut->SetCharSize(0);
    m_readOut->SetCharsPerLine(15);
    m_readOut->SetLineCount(1);
    m_readOut->SetColours(Qt::black, QColor(0, 255, 50), QColor(0, 103, 30));
    m_readOut->FitWidthToChars(15);
    m_readOut->FitHeightToLines(1);
    m_readOut->SetAutoPad(true);
    m_readOut->SetText(QStringLiteral("000°C"));

    // 14. The first run of the first product.
    purgeEmptyRuns(this);
    FillProductList();
    m_strSelectedProduct = m_productList->GetItemText(0, 0);
    SelectFirstRun();
    s.runId = m_runList->GetItemText(0, kRunIdColumn);
    m_strRunDate = m_runList->GetItemText(0, 0);

    // 15 - 17. The run-open chain of the page start.
    s.show.fill(QStringLiteral("0"));
    runOpenChain(*m_steps, s.runId, s.simulation, s.reportMode, OpenKind::PageStart);

    // 18. Start values of the markers.
    m_nLimitLineStart = 30;
    m_strRefMarkerStart = m_strRefMarkerTemp = QStringLiteral("100");
    g_bZoneMarkerMoved = false;
    m_fSetPointChange.fill(0.f);
    for (CMyMovableStatic *m : m_zoneMarkers)
        m->hide();
    InvalidateChart();
    return false;
}

// ---- painting ----

ChartOptions CProfilerViewerPage1::chartOptions() const
{
    return ChartOptions::screen(*m_state, m_fScaleX, m_fScaleY);
}

ChartInputs CProfilerViewerPage1::chartInputs() const
{
    ChartInputs in;
    in.showLimits = m_boxes.at(pageid::LimitsBox)->isChecked();
    in.showZones = m_boxes.at(pageid::ZonesBox)->isChecked();
    in.loaded = m_loaded;
    in.limitLineStart = m_nLimitLineStart;
    in.refMarkerTemp = m_strRefMarkerTemp;
    if (m_bEntryByClick)
        in.entryClickX = m_ptEntryClick.x();
    // The simulation's axis also covers the simulated curves and set-points.
    if (m_state->simulation)
        in.minimumTop = std::max(simCurveMaximum(*m_state), in.showZones ? simZoneMaximum(*m_state) : 0);
    return in;
}

ChartGeometry CProfilerViewerPage1::chartGeometry() const
{
    return viewer::chartGeometry(*m_state, chartInputs(), chartOptions());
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
    if (g_bDragging == 0) {
        if (s.runId.isEmpty())
            return;
        // The geometry first, stored for the cursors, read-outs and
        // annotations; the drawing itself writes nothing.
        const ChartInputs in = chartInputs();
        m_lastGeometry = viewer::chartGeometry(s, in, drawer.options());
        storeChartGeometry(s, m_lastGeometry);
        ChartLayers layers;
        if (s.simulation) {
            layers.zoneMarkers = m_hooks.placeZoneMarkers;
            layers.simulationCurves = m_hooks.drawSimCurves;
        }
        if (m_boxes[pageid::AnnotationsBox]->isChecked())
            layers.annotations = m_hooks.drawAnnotations;
        layers.timeShifts = timeShiftLayer();
        // The difference curve between the window lines, computed before
        // the drawer draws it.
        layers.deltaT = m_boxes[pageid::DeltaTBox]->isChecked();
        if (layers.deltaT)
            computeDeltaT(s, m_nDeltaTLineX1, m_nDeltaTLineX2, m_fScaleX, m_fScaleY);
        if (s.reportMode == 1)
            layers.cursorSpans = m_hooks.drawCursorSpans;
        m_lastChart = drawer.drawChart(p, s, m_lastGeometry, in, &m_background, layers, &m_curveCache);
        m_fBeltSpeedPerSecond = m_lastChart.time.beltSpeedPerSecond;
        placeMarkers();
    }
    drawer.drawChannelLabels(p, s);
    drawer.drawTimeCaption(p, s.chartSize);
}

PageHooks::Layer CProfilerViewerPage1::timeShiftLayer()
{
    if (m_hooks.computeTimeShifts)
        return m_hooks.computeTimeShifts;
    return [this](QPainter &, const AxisLayout &, const TimeLayout &) {
        computeTimeShifts(*m_state, m_boxes[pageid::TimeCompBox]->isChecked());
    };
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
    update(QRect(caption.at, QSize(width() - caption.at.x(), int(20 * m_fScaleY) + 2)));
}

void CProfilerViewerPage1::RedrawWhileDragging()
{
    RunState &s = *m_state;
    if (g_bDragging == 0 || s.runId.isEmpty() || m_buffer.isNull())
        return;
    const ChartDrawer drawer(chartOptions());
    const ChartInputs in = chartInputs();
    QPainter p(&m_buffer);
    // The geometry and layouts of the last paint.
    const ChartGeometry &g = m_lastGeometry;
    const AxisLayout &axis = m_lastChart.axis;
    const TimeLayout &time = m_lastChart.time;
    drawer.drawCurves(p, s, g, &m_curveCache);
    const auto run = [&](const PageHooks::Layer &layer) {
        if (layer) {
            p.save();
            layer(p, axis, time);
            p.restore();
        }
    };
    if (m_boxes[pageid::AnnotationsBox]->isChecked())
        run(m_hooks.drawAnnotations);
    if (m_boxes[pageid::ZonesBox]->isChecked())
        drawer.drawTimeGrid(p, s, g, in);
    if (m_boxes[pageid::LimitsBox]->isChecked())
        drawer.drawTemperatureAxis(p, s, g, in);
    run(timeShiftLayer());
    if (m_boxes[pageid::DeltaTBox]->isChecked()) {
        computeDeltaT(s, m_nDeltaTLineX1, m_nDeltaTLineX2, m_fScaleX, m_fScaleY);
        drawer.drawDeltaTCurve(p, s, g);
    }
    if (m_background.isSet())
        drawer.drawBackgroundCurves(p, s, m_background, g, &m_curveCache);
    p.end();
    update(device(optionBand(s.chartSize)));
}

// ---- enlarge and restore ----

void CProfilerViewerPage1::OnEnlargeChart()
{
    RunState &s = *m_state;
    s.chartSize = g_strChartSize = QStringLiteral("open");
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
    const int top = int(25 * m_fScaleY), height = int((s.plotBottom - 36) * m_fScaleY);
    const int handleY = int((s.plotBottom - 16) * m_fScaleY);
    m_deltaT[pageid::DeltaTLine1]->setGeometry(m_nDeltaTLineX1, top, 1, height);
    m_deltaT[pageid::DeltaTLine2]->setGeometry(m_nDeltaTLineX2, top, 1, height);
    m_deltaT[pageid::DeltaTHandle1]->setGeometry(m_nDeltaTLineX1 - 3, handleY, int(8 * m_fScaleX), int(16 * m_fScaleY));
    m_deltaT[pageid::DeltaTHandle2]->setGeometry(m_nDeltaTLineX2 - 3, handleY, int(8 * m_fScaleX), int(16 * m_fScaleY));
    InvalidateChart();
}

void CProfilerViewerPage1::OnRestoreChart()
{
    RunState &s = *m_state;
    s.chartSize = g_strChartSize = QStringLiteral("close");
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
    const int top = int(25 * m_fScaleY), height = int((s.plotBottom - 36) * m_fScaleY);
    const int handleY = int((s.plotBottom - 16) * m_fScaleY);
    m_deltaT[pageid::DeltaTLine1]->setGeometry(m_nDeltaTLineX1, top, 1, height);
    m_deltaT[pageid::DeltaTLine2]->setGeometry(m_nDeltaTLineX2, top, 1, height);
    m_deltaT[pageid::DeltaTHandle1]->setGeometry(m_nDeltaTLineX1 - 3, handleY, int(8 * m_fScaleX), int(16 * m_fScaleY));
    m_deltaT[pageid::DeltaTHandle2]->setGeometry(m_nDeltaTLineX2 - 3, handleY, int(8 * m_fScaleX), int(16 * m_fScaleY));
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
    const TimerChange change = limitsBoxChange(checked, m_bZoomed, m_state->reportMode);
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
    if (checked && !m_bZoomed) {
        m_state->showDeltaT = QStringLiteral("1");
        for (auto &[id, st] : m_deltaT)
            st->show();
    } else if (!checked) {
        m_state->showDeltaT = QStringLiteral("0");
        for (auto &[id, st] : m_deltaT)
            st->hide();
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
        if (g_nDragItem != 2 && m_state->chartSize == QLatin1String("close"))
            RedrawWhileDragging();
        break;
    case 2:
        if (g_bDragging && runOpen && g_nDragItem != 2 && m_hooks.updateCursorTable)
            m_hooks.updateCursorTable();
        break;
    case 3:
        if (runOpen && g_nDragItem != 2) {
            if (m_hooks.moveCursorLines)
                m_hooks.moveCursorLines();
            if (g_bCursorMoved)
                InvalidateChart();
            g_bCursorMoved = false;
        }
        break;
    case 4:
        if (g_nDragItem != 1 && g_bThresholdMoved) {
            g_bThresholdMoved = false;
            InvalidateChart();
            if (m_hooks.applyThresholdMarkers)
                m_hooks.applyThresholdMarkers();
        }
        break;
    case 5:
        if (g_bZoneMarkerMoved) {
            g_bZoneMarkerMoved = false;
            InvalidateChart();
            if (m_hooks.applyZoneMarkerMove)
                m_hooks.applyZoneMarkerMove();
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
        const auto hook = m_hooks.updates.find(id);
        if (hook != m_hooks.updates.end() && hook->second) {
            hook->second(a);
            continue;
        }
        switch (id) {
        case ZoomOut:
            a->setEnabled(m_bZoomed);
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
        default: {
            // An item nothing handles is disabled.
            const auto command = m_hooks.commands.find(id);
            a->setEnabled(command != m_hooks.commands.end() && command->second);
            break;
        }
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
    const auto hook = m_hooks.commands.find(id);
    if (hook != m_hooks.commands.end() && hook->second) {
        hook->second();
        return;
    }
    switch (id) {
    case TrimRight:
        trim(true);
        break;
    case TrimLeft:
        trim(false);
        break;
    case SetBackground:
        m_background.set(*m_state);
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
    if (const auto k = cutSample(s.mouse.x(), s.plotLeft, s.pxPerSample, m_fScaleX))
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
        if (m_hooks.cursorOver)
            m_hooks.cursorOver(id);
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            const bool marker =
                id == pageid::DeltaTHandle1 || id == pageid::DeltaTHandle2
                || (id >= pageid::MarkerTargetPeak && id <= pageid::MarkerSoakStart)
                || (id >= pageid::FirstZoneMarker && id < pageid::FirstZoneMarker + pageid::kZoneMarkers);
            if (marker && m_hooks.controlClicked)
                m_hooks.controlClicked(id);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && id >= pageid::FirstSwatch
            && id < pageid::FirstSwatch + kChannels && w->isEnabled()) {
            OnChannelSwatch(id - pageid::FirstSwatch + 1);
            return true;
        }
        break;
    default:
        break;
    }
    return BaseDialog::eventFilter(watched, event);
}

void CProfilerViewerPage1::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_toolTip->TrackMouse(pos);
    m_state->mouse = pos;
    if (m_hooks.cursorOver)
        m_hooks.cursorOver(0);
    if (m_hooks.mouseMove)
        m_hooks.mouseMove(event);
    BaseDialog::mouseMoveEvent(event);
}

void CProfilerViewerPage1::mousePressEvent(QMouseEvent *event)
{
    m_state->mouse = event->position().toPoint();
    if (m_hooks.mousePress)
        m_hooks.mousePress(event);
    BaseDialog::mousePressEvent(event);
}

void CProfilerViewerPage1::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_hooks.mouseRelease)
        m_hooks.mouseRelease(event);
    BaseDialog::mouseReleaseEvent(event);
}

void CProfilerViewerPage1::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_hooks.mouseDoubleClick)
        m_hooks.mouseDoubleClick(event);
    BaseDialog::mouseDoubleClickEvent(event);
}

// ---- run selection ----

void CProfilerViewerPage1::FillProductList()
{
    m_productList->DeleteAllItems();
    const QStringList names = productNames(this);
    QList<QStringList> texts;
    texts.reserve(names.size());
    for (const QString &name : names)
        texts.append(QStringList{name});
    m_productList->AppendItems(texts);
}

void CProfilerViewerPage1::FillRunList(const QString &productName)
{
    m_runList->DeleteAllItems();
    const QList<RunRow> rows = runRows(productName, m_strDateFrom, m_strDateTo, this);
    QList<QStringList> texts;
    texts.reserve(rows.size());
    for (const RunRow &r : rows) {
        QStringList row;
        row.reserve(kRunColumns);
        for (int c = 0; c < kRunColumns; ++c)
            row.append(r.column(c));
        texts.append(row);
    }
    m_runList->AppendItems(texts);
}

void CProfilerViewerPage1::SelectFirstRun()
{
    FillRunList(m_strSelectedProduct);
    m_state->runId = m_runList->GetItemText(0, kRunIdColumn);
}

void CProfilerViewerPage1::OpenRun()
{
    runOpenChain(*m_steps, m_state->runId, m_state->simulation, m_state->reportMode, OpenKind::Click);
}

void CProfilerViewerPage1::reopenFirstRun()
{
    // The run the list now names first is the one loaded, so the chart,
    // the report and trimming all work on the same run.
    m_strRunDate = m_runList->GetItemText(0, 0);
    for (int i = 0; i < m_runList->GetItemCount(); ++i)
        m_runList->SetItemTextColour(i, kRowBlack);
    m_runList->SetItemTextColour(0, kRowRed);
    OpenRun();
}

void CProfilerViewerPage1::OnDateFromChange()
{
    m_coverFrom->hide();
    m_strDateFrom = dateBound(m_dateFrom->date());
    FillProductList();
    SelectFirstRun();
    InvalidateChart(dateChangeBand());
    reopenFirstRun();
}

void CProfilerViewerPage1::OnDateToChange()
{
    m_coverTo->hide();
    m_strDateTo = dateBound(m_dateTo->date());
    FillProductList();
    SelectFirstRun();
    InvalidateChart(dateChangeBand());
    reopenFirstRun();
}

void CProfilerViewerPage1::OnProductClick(int row)
{
    if (row < 0 || row >= m_productList->GetItemCount())
        return;
    for (int i = 0; i < m_productList->GetItemCount(); ++i)
        m_productList->SetItemTextColour(i, kRowBlack);
    for (int i = 0; i < m_runList->GetItemCount(); ++i)
        m_runList->SetItemTextColour(i, kRowBlack);
    m_runList->SetItemTextColour(0, kRowRed);
    m_productList->SetItemTextColour(row, kRowRed);
    m_strSelectedProduct = m_productList->GetItemText(row, 0);
    FillRunList(m_strSelectedProduct);
    m_state->runId = m_runList->GetItemText(0, kRunIdColumn);
    m_strRunDate = m_runList->GetItemText(0, 0);
    OpenRun();
}

void CProfilerViewerPage1::OnRunClick(int row)
{
    if (row < 0 || row >= m_runList->GetItemCount())
        return;
    for (int i = 0; i < m_runList->GetItemCount(); ++i)
        m_runList->SetItemTextColour(i, kRowBlack);
    m_runList->SetItemTextColour(row, kRowRed);
    const QString runId = m_runList->GetItemText(row, kRunIdColumn);
    m_strRunDate = m_runList->GetItemText(row, 0);
    m_btnDelete->setEnabled(true);
    m_state->runId = runId;
    OpenRun();
}

void CProfilerViewerPage1::OnRunDblClick(int row)
{
    if (row < 0 || row >= m_runList->GetItemCount())
        return;
    RunDetailsRequest r;
    r.date = m_runList->GetItemText(row, 0);
    r.recipeName = m_runList->GetItemText(row, 1);
    r.process = m_runList->GetItemText(row, 4);
    r.runId = m_runList->GetItemText(row, kRunIdColumn);
    r.location = m_runList->GetItemText(row, 6);
    if (r.runId.isEmpty())
        return;
    r.userName = runUserName(r.runId, this);
    if (m_hooks.runDetails) {
        m_hooks.runDetails(r);
    } else {
        CProfileDetails details(this);
        details.m_strRunID = r.runId;
        details.m_strDate = r.date;
        details.m_strRecipeName = r.recipeName;
        details.m_strComment = r.process;
        details.m_strUserName = r.userName;
        details.m_strLocation = r.location;
        details.exec();
    }
    // The run's product as the dialog may have changed it; the lists again
    // and the run reopened, with what the dialog saved.
    m_strSelectedProduct = productName(viewer::runProductId(r.runId, this), this);
    FillProductList();
    SelectFirstRun();
    m_state->runId = r.runId;
    m_strRunDate = r.date;
    for (int i = 0; i < m_runList->GetItemCount(); ++i) {
        const bool open = m_runList->GetItemText(i, kRunIdColumn) == r.runId;
        m_runList->SetItemTextColour(i, open ? kRowRed : kRowBlack);
        if (open)
            m_strRunDate = m_runList->GetItemText(i, 0);
    }
    OpenRun();
}

void CProfilerViewerPage1::OnDeleteRun()
{
    if (m_runList->GetItemCount() == 1) {
        msg::show(this, lastRunText());
        return;
    }
    int last = -1;
    for (const QModelIndex &index : m_runList->selectionModel()->selectedRows())
        last = std::max(last, index.row());
    if (last < 0) {
        msg::show(this, noRunSelectedText());
        return;
    }
    const QString date = m_runList->GetItemText(last, 0);
    const QString runId = m_runList->GetItemText(last, kRunIdColumn);
    const msg::Answer answer = msg::show(this, deleteRunQuestion(date), deleteRunCaption(), msg::Buttons::YesNo);
    m_btnDelete->setEnabled(false);
    if (answer != msg::Answer::Yes)
        return;
    deleteRun(runId, this);
    FillProductList();
    SelectFirstRun();
    reopenFirstRun();
}

QString CProfilerViewerPage1::recipeNameOf(const QString &runId) const
{
    for (int i = 0; i < m_runList->GetItemCount(); ++i)
        if (m_runList->GetItemText(i, kRunIdColumn) == runId)
            return m_runList->GetItemText(i, 1);
    return {};
}

// ---- legend ----

void CProfilerViewerPage1::applyLegend()
{
    for (int i = 0; i < kChannels; ++i) {
        const Swatch &sw = m_legend[i];
        CMyStatic *w = m_swatches[i];
        w->setGeometry(device(swatchRect(sw, i)));
        w->SetBackColour(QColor::fromRgb(sw.colour));
        w->setEnabled(sw.enabled);
        w->setVisible(sw.visible);
        w->update();
    }
}

void CProfilerViewerPage1::LoadChannelSettings(const QString &productId)
{
    const SmallSwatches small = viewer::loadChannelSettings(*m_state, productId, this);
    placeChannelSettings(m_legend, *m_state, small);
    for (int i = 0; i < kChannels; ++i)
        m_cursorTable->SetItemTextColour(i, QColor::fromRgb(m_state->channelColour[i]));
    applyLegend();
    InvalidateChart();
}

void CProfilerViewerPage1::LayoutLegend()
{
    viewer::layoutLegend(m_legend, m_state->tcLocation);
    applyLegend();
}

void CProfilerViewerPage1::SyncShowAllBox(const QString &productId)
{
    if (const std::optional<bool> on = showAllBoxState(productId, m_state->tcLocation, this))
        m_showAll->setChecked(*on);
}

void CProfilerViewerPage1::refreshAfterLegendChange()
{
    // A channel shown now is corrected like every other shown channel,
    // whatever was shown when the run was opened.
    recorrectSamples(*m_state);
    if (m_state->reportMode == 0)
        m_steps->analyseProfile();
}

void CProfilerViewerPage1::OnShowAllChannels()
{
    const QString product = viewer::runProductId(m_state->runId, this);
    if (m_showAll->isChecked())
        showAllChannels(product, this);
    LoadChannelSettings(product);
    LayoutLegend();
    refreshAfterLegendChange();
}

void CProfilerViewerPage1::OnChannelSwatch(int n)
{
    if (n < 1 || n > kChannels)
        return;
    m_bZoomed = true;
    {
        CMyColour popup;
        popup.m_nChannel = n;
        popup.m_strProductID = viewer::runProductId(m_state->runId, this);
        if (m_hooks.runColourPopup)
            m_hooks.runColourPopup(popup);
        else
            popup.exec();
    }
    LoadChannelSettings(viewer::runProductId(m_state->runId, this));
    LayoutLegend();
    SyncShowAllBox(viewer::runProductId(m_state->runId, this));
    refreshAfterLegendChange();
    InvalidateChart(legendBand(m_state->chartSize));
}

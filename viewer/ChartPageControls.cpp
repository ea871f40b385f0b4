/*
 * Builds every control of the chart page as a child of the page, tags each with its page id and
 * routes its events through the page's event filter. The constructor only creates and tags the
 * controls and fills the parts' widget groups. placeAtStart, called afterwards, lays them out for
 * the normal chart, sets what is shown and checked, and sets up the lists' columns, the read-out
 * and the icon tips. The lookups map a page id back to its control, either through the boxes and
 * icons maps or through the fixed id arrays below, whose order matches the member arrays slot by
 * slot.
 */
#include "viewer/ChartPageControls.h"

#include "controls/ControlId.h"
#include "controls/Led.h"
#include "controls/MFECToolTip.h"
#include "controls/MatrixStatic.h"
#include "controls/MyList.h"
#include "controls/MyMovableStatic.h"
#include "controls/MyStatic.h"
#include "viewer/PagePictures.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/Cursor.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace viewer;
using namespace pagepictures;
using namespace pageid;

namespace {

// Red marks the delta-T statics, the zone markers and the first row of both run lists; black is
// used for the limit markers.
const QColor kRowRed(255, 0, 0);
const QColor kRowBlack(0, 0, 0);

// Page ids in cursor order (black, green, blue, red), and of the limit
// markers in their order.
constexpr std::array<int, kCursorCount> kHandleIds = {CursorHandleBlack, CursorHandleGreen, CursorHandleBlue,
                                                      CursorHandleRed};
// Parallel to kHandleIds and to cursors.lines: slot k has the same cursor in each, and
// kCursorColours gives both its handle picture and its line colour.
constexpr std::array<int, kCursorCount> kLineIds = {CursorLineBlack, CursorLineGreen, CursorLineBlue, CursorLineRed};
constexpr std::array<QRgb, kCursorCount> kCursorColours = {qRgb(0, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                                           qRgb(255, 0, 0)};
// In the same order as the deltaT member: first handle, first line, second handle, second line.
constexpr std::array<int, 4> kDeltaTIds = {DeltaTHandle1, DeltaTLine1, DeltaTHandle2, DeltaTLine2};

// The index of `id` in `ids`; -1 when it is not there.
template <size_t N> int slotOf(const std::array<int, N> &ids, int id)
{
    // A linear scan; for example, slotOf(kLineIds, CursorLineGreen) gives 1.
    for (size_t i = 0; i < N; ++i)
        if (ids[i] == id)
            return int(i);
    return -1;
}

// Uses find rather than operator[], so asking for an id of another kind returns null without
// adding an empty entry to the map.
template <class Map> auto controlIn(const Map &map, int id) -> typename Map::mapped_type
{
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

} // namespace

void ChartPageControls::tagged(QWidget *w, int id)
{
    // Known by its id; its mouse moves reach the page's tips and pointer shapes.
    controlid::set(w, id);
    // The page filters this widget's events, and mouse tracking sends it moves with no button
    // held, which the tips and pointer shapes depend on.
    w->installEventFilter(m_page);
    w->setMouseTracking(true);
}

ChartPageControls::ChartPageControls(QWidget *page) : m_page(page)
{
    // The lists, date pickers and buttons.
    runs.products = new CMyList(page);
    runs.runs = new CMyList(page);
    cursors.table = new CMyList(page);
    tagged(runs.products, ProductList);
    tagged(runs.runs, RunList);
    tagged(cursors.table, CursorTable);
    // Several runs can be selected at once.
    runs.runs->setSelectionMode(QAbstractItemView::ExtendedSelection);

    runs.dateFrom = new QDateEdit(QDate::currentDate(), page);
    runs.dateTo = new QDateEdit(QDate::currentDate(), page);
    for (QDateEdit *d : {runs.dateFrom, runs.dateTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    }
    tagged(runs.dateFrom, DateFrom);
    tagged(runs.dateTo, DateTo);
    runs.coverFrom = new QLineEdit(page);
    runs.coverTo = new QLineEdit(page);
    tagged(runs.coverFrom, DateFromCover);
    tagged(runs.coverTo, DateToCover);
    for (QLineEdit *e : {runs.coverFrom, runs.coverTo}) {
        // The covers are disabled and frameless; placeAtStart raises them over the date pickers.
        e->setEnabled(false);
        e->setFrame(false);
    }

    enlarge = new QPushButton(page);
    restore = new QPushButton(page);
    runs.deleteButton = new QPushButton(QStringLiteral("删除记录"), page);
    tagged(enlarge, EnlargeButton);
    tagged(restore, RestoreButton);
    tagged(runs.deleteButton, DeleteButton);
    enlarge->setIcon(QIcon(sizeButtonPicture(true)));
    restore->setIcon(QIcon(sizeButtonPicture(false)));
    for (QPushButton *b : {enlarge, restore, runs.deleteButton}) {
        b->setAutoDefault(false);
        b->setIconSize(QSize(76, 14));
    }

    // The legend, option boxes and icons, the lamp, read-out and tips.
    for (int n = 1; n <= kChannels; ++n) {
        auto *s = new CMyStatic(page);
        tagged(s, FirstSwatch + n - 1);
        swatches[size_t(n - 1)] = s;
    }
    showAll = new QCheckBox(page);
    tagged(showAll, ShowAllBox);
    // Keyed by page id; optionBox and the simulation group read these entries, so they have to
    // exist before the end of the constructor.
    for (int id : {AnnotationsBox, LimitsBox, ZonesBox, HighlightBox, DeltaTBox, TimeCompBox}) {
        auto *box = new QCheckBox(page);
        tagged(box, id);
        boxes[id] = box;
    }
    for (int id : {AnnotationsIcon, LimitsIcon, ZonesIcon, HighlightIcon, DeltaTIcon}) {
        auto *icon = new QLabel(page);
        tagged(icon, id);
        icon->setPixmap(optionIconPicture(id));
        icon->setScaledContents(true);
        icons[id] = icon;
    }
    lamp = new CLed(page);
    tagged(lamp, LoadLamp);
    cursors.readOut = new CMatrixStatic(page);
    tagged(cursors.readOut, ReadOut);
    toolTip = new CMFECToolTip(page);

    // The chart's own: cursors, window lines, the cross, the markers.
    for (int k = 0; k < kCursorCount; ++k) {
        auto *h = new CMyMovableStatic(page);
        tagged(h, kHandleIds[size_t(k)]);
        h->setPixmap(cursorHandlePicture(QColor::fromRgb(kCursorColours[size_t(k)])));
        cursors.handles[size_t(k)] = h;
    }
    for (int k = 0; k < kCursorCount; ++k) {
        auto *l = new QLabel(page);
        tagged(l, kLineIds[size_t(k)]);
        // A 1 by 900 solid strip in the cursor's colour, scaled to whatever height the line is
        // given.
        l->setPixmap(solid(1, 900, QColor::fromRgb(kCursorColours[size_t(k)])));
        l->setScaledContents(true);
        cursors.lines[size_t(k)] = l;
    }
    for (size_t i = 0; i < kDeltaTIds.size(); ++i) {
        auto *s = new CMyStatic(page);
        tagged(s, kDeltaTIds[i]);
        s->SetBackColour(kRowRed);
        deltaT[i] = s;
    }
    for (int id : {CrossHorizontal, CrossVertical}) {
        auto *l = new QLabel(page);
        tagged(l, id);
        // Strokes of 16 by 1 and 1 by 16 that together draw the cross.
        l->setPixmap(solid(id == CrossHorizontal ? 16 : 1, id == CrossHorizontal ? 1 : 16, Qt::black));
        (id == CrossHorizontal ? cursors.crossHorizontal : cursors.crossVertical) = l;
    }
    // The ids are taken as consecutive. The last, MarkerReference, gets a gray marker; the four
    // before it fill limitMarkers by their offset from MarkerTargetPeak.
    for (int id = MarkerTargetPeak; id <= MarkerReference; ++id) {
        auto *m = new CMyMovableStatic(page);
        tagged(m, id);
        m->setPixmap(markerPicture(id == MarkerReference ? Qt::gray : kRowBlack));
        m->setScaledContents(true);
        (id == MarkerReference ? cursors.referenceMarker : cursors.limitMarkers[size_t(id - MarkerTargetPeak)]) = m;
    }
    for (int k = 0; k < kZoneMarkers; ++k) {
        auto *m = new CMyMovableStatic(page);
        tagged(m, FirstZoneMarker + k);
        m->setPixmap(markerPicture(kRowRed));
        m->setScaledContents(true);
        simulation.zoneMarkers[size_t(k)] = m;
    }

    // The cursor part's run list is the same widget as the run part's list.
    cursors.runList = runs.runs;
    cursors.lockedInReport = {runs.products, enlarge, restore, runs.deleteButton, runs.dateFrom, runs.dateTo};
    // These boxes are the ones already made in the option-box loop above.
    simulation.limitsBox = boxes[LimitsBox];
    simulation.zonesBox = boxes[ZonesBox];
    simulation.highlightBox = boxes[HighlightBox];
}

void ChartPageControls::place(QWidget *w, int id, bool open, float sx, float sy)
{
    // pagePlace gives the design rectangle of the control for the chosen chart size, and device
    // scales it.
    w->setGeometry(pagePlace(id, open).device(sx, sy));
}

void ChartPageControls::placeForChartSize(bool open, float sx, float sy)
{
    // The casts give the initializer list a single element type. Only these five controls move
    // with the chart size.
    for (QWidget *w : {static_cast<QWidget *>(runs.deleteButton), static_cast<QWidget *>(runs.dateFrom),
                       static_cast<QWidget *>(runs.dateTo), static_cast<QWidget *>(runs.coverFrom),
                       static_cast<QWidget *>(runs.coverTo)})
        place(w, controlid::of(w), open, sx, sy);
}

void ChartPageControls::placeAtStart(float sx, float sy)
{
    // Every control placed here uses the normal-chart rectangle (open false).
    const auto at = [&](QWidget *w) { place(w, controlid::of(w), false, sx, sy); };
    // The load lamp, red and lit; the cross hidden.
    at(lamp);
    lamp->SetLed(CLed::Red, CLed::Lit, CLed::Round);
    for (QLabel *stroke : {cursors.crossHorizontal, cursors.crossVertical}) {
        at(stroke);
        stroke->hide();
    }

    // Tips of the option icons.
    toolTip->AttachParent(m_page);
    const QColor tipBack(128, 255, 255);
    toolTip->AddTip(AnnotationsIcon, {QStringLiteral("批注 显示/不显示")}, tipBack);
    toolTip->AddTip(LimitsIcon, {QStringLiteral("温控参数 显示/不显示")}, tipBack);
    toolTip->AddTip(ZonesIcon, {QStringLiteral("温度设定值 显示/不显示")}, tipBack);
    toolTip->AddTip(HighlightIcon, {QStringLiteral("报告黄色背景 显示/不显示")}, tipBack);
    toolTip->AddTip(DeltaTIcon, {QStringLiteral("最大温差 显示/不显示")}, tipBack);

    // Delete and size buttons.
    at(runs.deleteButton);
    // The delete button starts disabled.
    runs.deleteButton->setEnabled(false);
    at(enlarge);
    enlarge->show();
    at(restore);
    // Only one size button is shown at a time: enlarge at start.
    restore->hide();

    // Threshold markers and cursors hidden.
    for (CMyMovableStatic *m : cursors.limitMarkers)
        m->hide();
    cursors.referenceMarker->hide();
    for (CMyMovableStatic *h : cursors.handles) {
        at(h);
        h->hide();
    }
    for (QLabel *l : cursors.lines) {
        at(l);
        l->hide();
    }

    // The top band.
    for (auto &[id, box] : boxes)
        at(box);
    for (auto &[id, icon] : icons)
        at(icon);
    at(cursors.readOut);

    // Legend, pickers and their covers, option boxes.
    for (CMyStatic *s : swatches) {
        at(s);
        s->show();
    }
    at(showAll);
    at(runs.dateFrom);
    at(runs.dateTo);
    at(runs.coverFrom);
    at(runs.coverTo);
    // The covers must sit over the pickers.
    runs.coverFrom->raise();
    runs.coverTo->raise();
    // Only annotations start checked. DeltaTBox and TimeCompBox keep their default state.
    boxes[AnnotationsBox]->setChecked(true);
    boxes[LimitsBox]->setChecked(false);
    boxes[ZonesBox]->setChecked(false);
    boxes[HighlightBox]->setChecked(false);

    setUpLists(sx, sy);
    setUpReadOut();
}

void ChartPageControls::setUpLists(float sx, float sy)
{
    place(runs.products, ProductList, false, sx, sy);
    place(runs.runs, RunList, false, sx, sy);
    place(cursors.table, CursorTable, false, sx, sy);
    // The cursor table starts hidden; the other two lists stay as they are.
    cursors.table->hide();
    for (CMyList *l : {runs.products, runs.runs, cursors.table}) {
        l->SetGridLines(true);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    // Row 0 of both run lists is drawn in red.
    runs.products->SetItemTextColour(0, kRowRed);
    runs.runs->SetItemTextColour(0, kRowRed);
    runs.products->InsertColumn(0, QStringLiteral("产品名称"), CListCtrl::Left, 232);
    // The RunID column has zero width, so it holds its value without taking room.
    const std::pair<const char *, int> runColumns[] = {{"记录日期", 150}, {"工艺名称", 150}, {"设备信息", 200},
                                                       {"锡条信息", 200}, {"制程", 150},     {"RunID", 0},
                                                       {"位置", 150}};
    int c = 0;
    for (const auto &[heading, width] : runColumns)
        runs.runs->InsertColumn(c++, QString::fromUtf8(heading), CListCtrl::Left, width);
    // Ten columns, laid out as two groups of five.
    const std::pair<const char *, int> cursorColumns[] = {
        {"取样点", 120}, {"红色", 80}, {"兰色", 80}, {"红兰温差", 120}, {"斜率", 80},
        {"    ", 120},   {"绿色", 80}, {"黑色", 80}, {"绿黑温差", 120}, {"斜率", 80}};
    c = 0;
    for (const auto &[heading, width] : cursorColumns)
        cursors.table->InsertColumn(c++, QString::fromUtf8(heading), CListCtrl::Left, width);
}

void ChartPageControls::setUpReadOut()
{
    // The dot-matrix read-out.
    CMatrixStatic *r = cursors.readOut;
    r->SetCharSize(0);
    // Fifteen characters on one line, with the widget sized to fit them.
    r->SetCharsPerLine(15);
    r->SetLineCount(1);
    r->SetColours(Qt::black, QColor(0, 255, 50), QColor(0, 103, 30));
    r->FitWidthToChars(15);
    r->FitHeightToLines(1);
    r->SetAutoPad(true);
    r->SetText(viewer::readoutStartText());
}

QCheckBox *ChartPageControls::optionBox(int id) const
{
    return controlIn(boxes, id);
}

QLabel *ChartPageControls::optionIcon(int id) const
{
    return controlIn(icons, id);
}

CMyMovableStatic *ChartPageControls::cursorHandle(int id) const
{
    // Any id that is not a handle id gives null.
    const int k = slotOf(kHandleIds, id);
    return k < 0 ? nullptr : cursors.handles[size_t(k)];
}

QLabel *ChartPageControls::cursorLine(int id) const
{
    const int k = slotOf(kLineIds, id);
    return k < 0 ? nullptr : cursors.lines[size_t(k)];
}

CMyStatic *ChartPageControls::deltaTStatic(int id) const
{
    const int k = slotOf(kDeltaTIds, id);
    return k < 0 ? nullptr : deltaT[size_t(k)];
}

CMyMovableStatic *ChartPageControls::thresholdMarker(int id) const
{
    // The reference marker is checked first; ids from MarkerTargetPeak up to, but not including,
    // MarkerReference map to limitMarkers, and anything else gives null.
    if (id == MarkerReference)
        return cursors.referenceMarker;
    return id >= MarkerTargetPeak && id < MarkerReference ? cursors.limitMarkers[size_t(id - MarkerTargetPeak)]
                                                          : nullptr;
}

CMyMovableStatic *ChartPageControls::zoneMarker(int k) const
{
    // Takes the marker's index k, not its page id; anything outside 0 .. kZoneMarkers-1 gives
    // null.
    return k >= 0 && k < kZoneMarkers ? simulation.zoneMarkers[size_t(k)] : nullptr;
}

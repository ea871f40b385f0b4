/*
 * Builds the hub's group box, two banners and eight buttons, lays them out from the screen width,
 * and routes command ids to the page registry, the language check marks or the monitor program.
 * The constructor only creates and connects the widgets; OnInitialUpdate must follow to size and
 * decorate them. Page commands pass through a hold queue that start-up fills and releases, and
 * dropPageCommands stops all page opening.
 */
#include "shell/PyrotraceView.h"

#include "shell/HubArt.h"
#include "shell/LogicalMapping.h"
#include "shell/PageRegistry.h"
#include "shell/Scaling.h"
#include "shell/ToolTipDelay.h"
#include "shell/core/Globals.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Button id and the picture it carries.
struct ButtonDef {
    int id;
    int picture;
    // Shown as the button's tip and set as its accessible name.
    const char16_t *tip;
};

const ButtonDef kButtonDefs[] = {
    {cmd::ProfileViewer, 135, u"曲线检视"}, {cmd::Recipes, 140, u"工艺管理"},
    {cmd::Ovens, 136, u"设备数据库"},       {cmd::Spc, 139, u"SPC 管理"},
    {cmd::DataImport, 142, u"数据导入"},    {cmd::Products, 138, u"产品管理"},
    {cmd::LoggerCheck, 141, u"记录仪检测"}, {cmd::SolderPastes, 137, u"波峰焊温控方案"},
};

// The order the tips are registered in.
const int kTipOrder[] = {cmd::ProfileViewer, cmd::Spc,   cmd::LoggerCheck,  cmd::Recipes,
                         cmd::Products,      cmd::Ovens, cmd::SolderPastes, cmd::DataImport};

constexpr int kHubTipDelayMs = 550;

} // namespace

HubLayout hubLayout(int W)
{
    // Integer half width: for W = 1024, h = 512 and the viewer button spans x 437 to 587.
    const int h = W / 2;
    HubLayout l;
    l.rects[cmd::ProfileViewer] = QRect(h - 75, 215, 150, 88);
    // The outer columns start 316 left and 192 right of h, each 124 wide, so they end at h - 316
    // and h + 316.
    l.rects[cmd::Recipes] = QRect(h - 316, 100, 124, 62);
    l.rects[cmd::Spc] = QRect(h - 62, 100, 124, 62);
    l.rects[cmd::DataImport] = QRect(h + 192, 100, 124, 62);
    l.rects[cmd::Products] = QRect(h - 316, 230, 124, 62);
    l.rects[cmd::LoggerCheck] = QRect(h + 192, 230, 124, 62);
    l.rects[cmd::SolderPastes] = QRect(h - 316, 360, 124, 62);
    l.rects[cmd::Ovens] = QRect(h + 192, 360, 124, 62);
    l.rects[cmd::TopBanner] = QRect(h - 380, 10, 760, 70);
    l.rects[cmd::Group] = QRect(h - 360, 72, 720, 370);
    l.rects[cmd::BottomBanner] = QRect(h - 380, 450, 760, 40);
    return l;
}

void paintHubBackground(QPainter &p, const QSize &clientSize)
{
    p.save();
    // Fills are in logical units, so the client rectangle is converted first; save and restore
    // undo what prepare sets on the painter.
    mapping::prepare(p);
    const QRect logical = mapping::toLogical(QRect(QPoint(0, 0), clientSize), p.device());
    p.fillRect(logical, Qt::white);
    p.fillRect(QRect(logical.width() / 2 - 1300, 20, 2600, 1680), QColor(0, 192, 192));
    p.restore();
}

QString CPyrotraceView::tipText(int buttonId)
{
    // An id without a button, such as a menu command, gets an empty string.
    for (const ButtonDef &d : kButtonDefs)
        if (d.id == buttonId)
            return QString::fromUtf16(d.tip);
    return QString();
}

CPyrotraceView::CPyrotraceView(QWidget *parent) : QWidget(parent)
{
    // Created bottom first: the group box lies under the banners, the
    // banners under the buttons.
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("1216"));
    for (int id : {cmd::TopBanner, cmd::BottomBanner}) {
        auto *b = new QLabel(this);
        b->setObjectName(QString::number(id));
        m_banners.insert(id, b);
    }
    for (const ButtonDef &d : kButtonDefs) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::number(d.id));
        // Tab focus only: a click does not take the keyboard focus.
        b->setFocusPolicy(Qt::TabFocus);
        m_buttons.insert(d.id, b);
        const int id = d.id;
        connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    }
}

CPyrotraceView::~CPyrotraceView() = default;

void CPyrotraceView::OnInitialUpdate()
{
    // The form view's "resize the parent to fit" has no counterpart: the
    // view is the main window's central widget and follows its size.
    const int W = scaling::systemMetrics().screenWidth;
    const HubLayout layout = hubLayout(W);
    m_banners[cmd::TopBanner]->setGeometry(layout[cmd::TopBanner]);
    m_banners[cmd::BottomBanner]->setGeometry(layout[cmd::BottomBanner]);
    m_group->setGeometry(layout[cmd::Group]);
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setGeometry(layout[it.key()]);
    // Laid out and decorated but hidden; its command does nothing anyway.
    m_buttons[cmd::Spc]->hide();

    m_bLanguage1 = 0;
    m_bLanguage2 = 0;
    m_bLanguage3 = 1;
    emit checksChanged();

    for (const ButtonDef &d : kButtonDefs) {
        QPushButton *b = m_buttons[d.id];
        // Needs the geometry set above: the picture is 6 pixels smaller each way, so 124 x 62
        // gives 118 x 56.
        const QSize size = b->size();
        b->setIcon(QIcon(hubart::buttonPicture(d.picture, size - QSize(6, 6))));
        b->setIconSize(size - QSize(6, 6));
        b->setAccessibleName(tipText(d.id));
    }
    m_banners[cmd::TopBanner]->setPixmap(hubart::bannerPicture(133, layout[cmd::TopBanner].size()));
    m_banners[cmd::BottomBanner]->setPixmap(hubart::bannerPicture(134, layout[cmd::BottomBanner].size()));

    if (!m_tooltip) {
        m_tooltip = new ToolTipDelay(this, kHubTipDelayMs, QColor(0, 0, 255));
        // Registered in kTipOrder, not definition order; the hidden Spc button gets a tip too.
        for (int id : kTipOrder)
            m_tooltip->add(m_buttons[id], tipText(id));
    }

    g_nSimulationRuns = 0;
    update();
}

void CPyrotraceView::holdPageCommands(bool hold)
{
    m_holdPages = hold;
    if (hold || m_heldPages.isEmpty())
        return;
    // One at a time: a modal page runs its own loop until it closes.
    QTimer::singleShot(0, this, [this] {
        // The queue is emptied before any command runs, and the hold is already off, so any
        // command run while a replayed page is open takes the direct path instead of joining this
        // list.
        const QList<int> held = std::exchange(m_heldPages, {});
        for (int id : held)
            OnCommand(id);
    });
}

void CPyrotraceView::dropPageCommands()
{
    // OnCommand checks this flag before the hold, and the queue is cleared, so a release already
    // posted replays nothing.
    m_pagesDropped = true;
    m_heldPages.clear();
}

bool CPyrotraceView::OnCommand(int id)
{
    switch (id) {
    case cmd::ProfileViewer: // a new viewer window per click, owned by itself
    case cmd::Recipes:
    case cmd::Ovens:
    case cmd::DataImport:
    case cmd::Products:
    case cmd::LoggerCheck:
    case cmd::SolderPastes:
    case cmd::SamplingPlan:
    case cmd::CompanyName:
    case cmd::Calibration:
    case cmd::FilePrint:
    case cmd::FilePrintDirect:
    case cmd::FilePrintPreview:
        // Until a subsystem registers its page the command does nothing.
        if (m_pagesDropped) {
            // The main window is closing.
        } else if (m_holdPages) {
            // Once a modal window is held, it would have kept the hub from
            // taking the clicks after it: those open nothing.
            const bool modalHeld = std::any_of(m_heldPages.cbegin(), m_heldPages.cend(),
                                               [](int held) { return held != cmd::ProfileViewer; });
            // With Viewer then Recipes queued, a later Products click is dropped; Viewer clicks
            // queue until a modal command does.
            if (!modalHeld)
                m_heldPages.append(id);
        } else
            pages::openPage(id, this);
        return true;
    case cmd::Spc:
    case cmd::ErrorLog:
        return true;
    case cmd::RealTimeMonitor:
        OnRealTimeMonitor();
        return true;
    case cmd::Language1:
        setLanguage(1);
        return true;
    case cmd::Language2:
        setLanguage(2);
        return true;
    case cmd::Language3:
        setLanguage(3);
        return true;
    default:
        return false;
    }
}

bool CPyrotraceView::isCommandChecked(int id) const
{
    switch (id) {
    case cmd::Language1:
        return m_bLanguage1 != 0;
    case cmd::Language2:
        return m_bLanguage2 != 0;
    case cmd::Language3:
        return m_bLanguage3 != 0;
    default:
        return false;
    }
}

void CPyrotraceView::setLanguage(int which)
{
    // Exactly one flag is set for 1 to 3; any other value clears all three.
    m_bLanguage1 = which == 1;
    m_bLanguage2 = which == 2;
    m_bLanguage3 = which == 3;
    emit checksChanged();
}

void CPyrotraceView::OnRealTimeMonitor()
{
    // A program that is missing or cannot start is not reported.
    QProcess::startDetached(QDir::current().absoluteFilePath(realTimeMonitorProgram()), {});
}

void CPyrotraceView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Only the background is painted here; the child controls draw over it.
    paintHubBackground(p, size());
}

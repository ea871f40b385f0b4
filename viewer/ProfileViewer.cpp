#include "viewer/ProfileViewer.h"

#include "shell/MainFrm.h"
#include "shell/PageDialog.h"
#include "shell/PyrotraceView.h"
#include "shell/Scaling.h"
#include "shell/core/Commands.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/ReportPrinter.h"
#include "viewer/core/RunState.h"

#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>

namespace {

QPixmap iconCanvas()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    return pm;
}

// Tab "曲线检视": a small grid with a red curve.
QIcon chartIcon()
{
    QPixmap pm = iconCanvas();
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 1, 15, 13);
    p.setPen(QColor(160, 160, 160));
    for (int i = 4; i < 15; i += 4) {
        p.drawLine(1, i + 1, 14, i + 1);
        p.drawLine(i, 2, i, 13);
    }
    p.setPen(QPen(QColor(255, 0, 0), 1));
    const QPoint curve[] = {{1, 12}, {4, 9}, {7, 8}, {10, 3}, {12, 6}, {14, 12}};
    p.drawPolyline(curve, 6);
    return QIcon(pm);
}

// Tab "测试报告": a bar chart.
QIcon reportIcon()
{
    QPixmap pm = iconCanvas();
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawLine(1, 15, 15, 15);
    p.drawLine(1, 1, 1, 15);
    const struct {
        int x, h;
        QColor colour;
    } bars[] = {{3, 6, QColor(0, 0, 255)}, {7, 11, QColor(255, 0, 0)}, {11, 8, QColor(0, 160, 0)}};
    for (const auto &b : bars)
        p.fillRect(b.x, 15 - b.h, 3, b.h, b.colour);
    return QIcon(pm);
}

// The hub that runs the window's commands: the view itself, or the view of
// the main window.
CPyrotraceView *commandView(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<CPyrotraceView *>(w))
            return view;
        if (auto *frame = qobject_cast<CMainFrame *>(w))
            return frame->view();
    }
    return nullptr;
}

constexpr int kTabStripHeight = 25;

} // namespace

CProfileViewer *CProfileViewer::open(QWidget *hub, viewer::RunState &state)
{
    auto *viewer = new CProfileViewer(hub, state);
    viewer->show();
    return viewer;
}

CProfileViewer::CProfileViewer(QWidget *hub, viewer::RunState &state)
    : BaseDialog(hub ? hub->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_state(state),
      m_view(commandView(hub))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_tab = new QWidget(this);
    m_tab->setObjectName(QStringLiteral("tab"));
    m_tab->setAutoFillBackground(true);
    m_tabBar = new QTabBar(m_tab);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_btnMain = new QPushButton(QStringLiteral("主画面"), this);
    m_btnMain->setDefault(true);
    connect(m_btnMain, &QPushButton::clicked, this, &QWidget::close);
}

CProfileViewer::~CProfileViewer() = default;

bool CProfileViewer::OnInitDialog()
{
    const scaling::Factors f = scaling::viewerFactors();
    m_fWindowScaleX = f.x;
    m_fWindowScaleY = f.y;
    // Over the main window's client area as start-up recorded it.
    setGeometry(PageDialog::viewerGeometry());

    const int tabW = scaling::scaled(1279, m_fWindowScaleX), tabH = scaling::scaled(969, m_fWindowScaleY);
    m_tab->setGeometry(0, 0, tabW, tabH);
    m_btnMain->setGeometry(scaling::scaled(1170, m_fWindowScaleX), 0, 70, 20);
    m_btnMain->raise();

    m_tabBar->addTab(chartIcon(), QStringLiteral("曲线检视"));
    m_tabBar->addTab(reportIcon(), QStringLiteral("测试报告"));
    m_tabBar->setGeometry(0, 0, m_tabBar->sizeHint().width(), kTabStripHeight);
    connect(m_tabBar, &QTabBar::currentChanged, this, &CProfileViewer::OnSelchangeTab);

    // The chart page on the window's state, a child of the tab control (its
    // run details hook is its own: the run details dialog). Shown, the page
    // starts and opens the first run; the printer is chosen by that run's
    // logger capacity.
    m_page = new CProfilerViewerPage1(m_tab, m_state);
    placePage();
    viewer::chooseReportPrinter(m_state.header.channelNum);
    return true;
}

void CProfileViewer::placePage()
{
    // The page has the tab control's size, below the strip; what reaches
    // past the control's lower edge is clipped.
    m_page->setGeometry(0, kTabStripHeight, m_tab->width(), m_tab->height());
    m_page->show();
}

void CProfileViewer::OnSelchangeTab(int index)
{
    if (index == 0) {
        placePage();
    } else if (index == 1) {
        // The strip never stays on the report tab.
        const QSignalBlocker quiet(m_tabBar);
        m_tabBar->setCurrentIndex(0);
        sendPrintPreview();
    }
}

void CProfileViewer::sendPrintPreview()
{
    // The preview opens in the main frame, which hides the viewer windows
    // while it is open and shows them again when it closes.
    if (m_view)
        m_view->OnCommand(cmd::FilePrintPreview);
}

void CProfileViewer::done(int result)
{
    BaseDialog::done(result);
    close();
}

void CProfileViewer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), PageDialog::backgroundColour());
    p.fillRect(0, 0, 1280, 25, QColor(29, 152, 154));
    p.setFont(PageDialog::titleFont());
    p.setPen(Qt::white);
    p.drawText(QRect(0, 4, 1280, 21), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("曲线检视"));
    const QColor red(255, 0, 0);
    p.fillRect(0, 26, 1275, 1, red);
    p.fillRect(1272, 26, 1, 925, red);
    p.fillRect(0, 950, 1280, 1, red);
    p.fillRect(0, 26, 1, 925, red);
}

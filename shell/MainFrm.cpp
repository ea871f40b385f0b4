#include "shell/MainFrm.h"

#include "shell/HubArt.h"
#include "shell/PageRegistry.h"
#include "shell/PyrotraceView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

std::function<LockKeyState()> &lockProvider()
{
    static std::function<LockKeyState()> f;
    return f;
}

// Reads the kernel's keyboard LEDs ("input3::capslock" ...) in one pass over
// the folder: a key is on when any keyboard shows it lit, unknown when there
// is none to read.
LockKeyState readKeyboardLeds()
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    LockKeyState state;
    const struct {
        QLatin1StringView suffix;
        std::optional<bool> LockKeyState::*key;
    } keys[] = {{QLatin1StringView("::capslock"), &LockKeyState::caps},
                {QLatin1StringView("::numlock"), &LockKeyState::num},
                {QLatin1StringView("::scrolllock"), &LockKeyState::scroll}};
    for (const QString &name : leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        for (const auto &k : keys) {
            if (!name.endsWith(k.suffix))
                continue;
            QFile f(leds.filePath(name + QStringLiteral("/brightness")));
            if (f.open(QIODevice::ReadOnly)) {
                const bool on = f.readAll().trimmed().toInt() > 0;
                state.*k.key = (state.*k.key).value_or(false) || on;
            }
            break;
        }
    }
    return state;
}

} // namespace

LockKeyState CMainFrame::platformLockKeyState()
{
    return readKeyboardLeds();
}

void CMainFrame::setLockKeyStateProvider(std::function<LockKeyState()> provider)
{
    lockProvider() = std::move(provider);
}

CMainFrame::CMainFrame()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      PreviewHost(this), m_view(new CPyrotraceView(this))
{
    // The title never names a document.
    setWindowTitle(frameTitle());
    setWindowIcon(hubart::programIcon());
    setCentralWidget(m_view);
    buildMenu();
    buildStatusBar();
    connect(m_view, &CPyrotraceView::checksChanged, this, &CMainFrame::syncChecks);
    m_settleTimer = new QTimer(this);
    m_settleTimer->setSingleShot(true);
    m_settleTimer->setInterval(150);
    m_view->OnInitialUpdate();
}

CMainFrame::~CMainFrame() = default;

QAction *CMainFrame::addCommand(QMenu *menu, const QString &text, int id)
{
    QAction *a = menu->addAction(text);
    a->setData(id);
    m_actions.insert(id, a);
    connect(a, &QAction::triggered, this, [this, id] {
        if (id == cmd::AppAbout)
            pages::openPage(id, this);
        else if (id == cmd::AppExit)
            close();
        else
            m_view->OnCommand(id);
        syncChecks();
    });
    return a;
}

void CMainFrame::buildMenu()
{
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(QStringLiteral("文件(&F)"));
    addCommand(file, QStringLiteral("采样方案"), cmd::SamplingPlan);
    file->addSeparator();
    addCommand(file, QStringLiteral("退出(&X)"), cmd::AppExit);

    QMenu *edit = bar->addMenu(QStringLiteral("编辑(&E)"));
    addCommand(edit, QStringLiteral("公司名称"), cmd::CompanyName);
    edit->addSeparator();
    addCommand(edit, QStringLiteral("仪器校验"), cmd::Calibration);
    edit->addSeparator();
    addCommand(edit, QStringLiteral("实时监测"), cmd::RealTimeMonitor);
    edit->addSeparator();
    addCommand(edit, QStringLiteral("错误记录"), cmd::ErrorLog);

    QMenu *language = bar->addMenu(QStringLiteral("语言"));
    addCommand(language, QStringLiteral("简体中文"), cmd::Language1)->setCheckable(true);
    connect(language, &QMenu::aboutToShow, this, &CMainFrame::syncChecks);

    // Fixed facts about the delivered unit; the items do nothing.
    QMenu *info = bar->addMenu(QStringLiteral("系统信息"));
    for (const char16_t *t : {u"记录仪型号: Quelmar K4 / K6 / K8 / K10 / K12 / K14", u"测温通道: 最多 16 路热电偶",
                              u"通讯参数: 115200,N,8,1", u"数据库: datapro.mdb"})
        info->addAction(QString::fromUtf16(t));

    QMenu *help = bar->addMenu(QStringLiteral("帮助(&H)"));
    addCommand(help, QStringLiteral("关于 Quelmar3(&A)..."), cmd::AppAbout);

    // Ctrl+P prints the test report. The document commands (new, open, save)
    // are not offered: they would write an empty file wherever pointed, the
    // database included. The edit and pane keys had no handler.
    auto *print = new QAction(this);
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setShortcutContext(Qt::WindowShortcut);
    print->setData(int(cmd::FilePrint));
    connect(print, &QAction::triggered, this, [this] { m_view->OnCommand(cmd::FilePrint); });
    addAction(print);
    m_actions.insert(cmd::FilePrint, print);
    syncChecks();
}

void CMainFrame::syncChecks()
{
    if (QAction *a = m_actions.value(cmd::Language1))
        a->setChecked(m_view->isCommandChecked(cmd::Language1));
}

void CMainFrame::buildStatusBar()
{
    QStatusBar *sb = statusBar();
    sb->setObjectName(QStringLiteral("59393"));
    m_messagePane = new QLabel(idleMessage(), sb);
    sb->addWidget(m_messagePane, 1);
    const struct {
        int id;
        const char16_t *text;
    } panes[] = {{59137, u"大写"}, {59138, u"数字"}, {59139, u"滚动"}};
    for (const auto &pane : panes) {
        auto *l = new QLabel(QString::fromUtf16(pane.text), sb);
        l->setObjectName(QString::number(pane.id));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(l->text()) + 12);
        sb->addPermanentWidget(l);
        m_indicators.append(l);
    }
    // The lock keys can change in any window; look again a few times a second.
    m_indicatorTimer = new QTimer(this);
    connect(m_indicatorTimer, &QTimer::timeout, this, &CMainFrame::updateIndicators);
    m_indicatorTimer->start(500);
    updateIndicators();
}

void CMainFrame::updateIndicators()
{
    const LockKeyState s = lockProvider() ? lockProvider()() : platformLockKeyState();
    const std::optional<bool> states[] = {s.caps, s.num, s.scroll};
    for (int i = 0; i < 3; ++i)
        // Unlit indicators are greyed, as are those the platform does not tell.
        m_indicators[i]->setEnabled(states[i].value_or(false));
}

QRect CMainFrame::clientRectOnScreen() const
{
    const int menuBottom = menuBar()->isVisible() ? menuBar()->geometry().bottom() + 1 : 0;
    const QPoint topLeft = mapToGlobal(QPoint(0, menuBottom));
    return QRect(topLeft, QSize(width(), height() - menuBottom));
}

QWidget *CMainFrame::previewOwner() const
{
    return m_view;
}

void CMainFrame::beginPreview(QWidget *preview)
{
    if (m_preview)
        endPreview();
    m_hiddenForPreview.clear();
    for (QWidget *w : findChildren<QWidget *>())
        if (w->isWindow() && w->isVisible()) {
            m_hiddenForPreview.append(w);
            w->hide();
        }
    m_preview = preview;
    preview->setParent(this);
    m_view->hide();
    placePreview();
    preview->show();
    preview->raise();
    preview->setFocus();
}

void CMainFrame::endPreview()
{
    if (m_preview) {
        m_preview->hide();
        m_preview->deleteLater();
        m_preview = nullptr;
    }
    m_view->show();
    for (const QPointer<QWidget> &w : std::as_const(m_hiddenForPreview))
        if (w)
            w->show();
    m_hiddenForPreview.clear();
}

void CMainFrame::placePreview()
{
    if (!m_preview)
        return;
    // The client area between the menu bar and the status bar.
    const int top = menuBar()->isVisible() ? menuBar()->geometry().bottom() + 1 : 0;
    const int bottom = statusBar()->isVisible() ? statusBar()->geometry().top() : height();
    m_preview->setGeometry(0, top, width(), std::max(0, bottom - top));
}

bool CMainFrame::event(QEvent *e)
{
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && m_settleTimer)
        if (m_settleTimer->isActive())
            m_settleTimer->start(); // still changing: wait again
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)
        placePreview(); // the preview follows the client area
    return handled;
}

void CMainFrame::showMaximisedAndSettle(int maxMs)
{
    if (m_closing)
        return;
    showMaximized();
    waitUntilSettled(maxMs);
    if (m_closing)
        return;
    // A window manager that ignores the request (or none at all) leaves the
    // window at its first, much smaller size: cover the available screen
    // area ourselves.
    if (QScreen *s = screen()) {
        const QRect avail = s->availableGeometry();
        const QRect now = frameGeometry();
        if (now.width() < avail.width() * 3 / 4 || now.height() < avail.height() * 3 / 4) {
            setGeometry(avail);
            waitUntilSettled(maxMs);
        }
    }
}

void CMainFrame::waitUntilSettled(int maxMs)
{
    // Runs before the program's main loop: a close asked in here ends this
    // wait, and start-up does not enter that loop (isClosing).
    QEventLoop loop;
    const auto settled = connect(m_settleTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer cap;
    cap.setSingleShot(true);
    connect(&cap, &QTimer::timeout, &loop, &QEventLoop::quit);
    cap.start(maxMs);
    m_settleTimer->start();
    m_settleLoop = &loop;
    loop.exec();
    m_settleLoop = nullptr;
    m_settleTimer->stop();
    disconnect(settled);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, open viewer windows
    // included. What the hub still holds is dropped, and the close is kept:
    // asked while start-up waits for the window to settle, before the main
    // loop runs, it ends that wait and the loop is never entered; in the
    // main loop it ends it.
    event->accept();
    m_closing = true;
    m_view->dropPageCommands();
    if (m_settleLoop)
        m_settleLoop->quit();
    QCoreApplication::quit();
}

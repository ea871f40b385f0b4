#include "shell/PyrotraceApp.h"

#include "shell/HubArt.h"
#include "shell/MainFrm.h"
#include "shell/MessageBoxSink.h"
#include "shell/PageRegistry.h"
#include "shell/PyrotraceView.h"
#include "shell/core/Commands.h"
#include "shell/core/DialogUnits.h"
#include "shell/core/Globals.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Connection.h"
#include "shell/db/Schema.h"
#include "shell/db/Wording.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

CPyrotraceApp theApp;

CPyrotraceApp::CPyrotraceApp() = default;

CPyrotraceApp::~CPyrotraceApp()
{
    // The connection and window are released by ExitInstance; this only
    // catches a run that never got there.
    if (db::defaultConnection() == m_pConnection)
        db::setDefaultConnection(nullptr);
    delete m_pConnection;
    m_pConnection = nullptr;
}

QString CPyrotraceApp::databaseErrorText(const QString &reason)
{
    return QStringLiteral("无法打开数据库 %1。\n%2").arg(databaseFileName(), reason);
}

bool CPyrotraceApp::InitInstance()
{
    // Message boxes are windows from here on.
    msg::installWidgetSink();
    // 1. ActiveX hosting: nothing to enable; the serial line is reached
    //    through Qt's serial port, not a control.
    // 2. The 3-D look of dialogs and controls: the Qt style draws them.
    // 3. The profile key: QSettings under this organisation and application.
    QCoreApplication::setOrganizationName(registryKey());
    QCoreApplication::setApplicationName(appName());
    // 4. The standard profile settings with a recent-file list of 4.
    LoadStdProfileSettings(kRecentFiles);
    // 5. OLE: nothing to initialise.
    // 6-7. The connection, on the database in the working directory. A
    //    missing file is refused, never created; so is a file without the
    //    program's tables and saved queries (an empty file opens as an empty
    //    database), or without a column the program reads, which every page
    //    would otherwise report table by table. The check only reads.
    m_pConnection = new Connection();
    if (!m_pConnection->Open(databaseFileName())) {
        // The database's refusal (the file held by another program, a file
        // that is no database) in the words of a refused read.
        const int code = m_pConnection->errorCode();
        const QString reason =
            code ? db::refusedReadText(db::causeOf(code), m_pConnection->error()) : m_pConnection->error();
        msg::show(nullptr, databaseErrorText(reason), QString(), msg::Buttons::Ok, msg::Icon::Critical);
        return false;
    }
    const db::MissingObjects missing = db::findMissingObjects(m_pConnection);
    if (!missing.isEmpty()) {
        m_pConnection->Close();
        const bool objects = !missing.tables.isEmpty() || !missing.queries.isEmpty();
        const QString reason = (objects ? QStringLiteral("文件中没有本程序的全部数据表和查询。\n") : QString())
                               + db::missingObjectsText(missing);
        msg::show(nullptr, databaseErrorText(reason), QString(), msg::Buttons::Ok, msg::Icon::Critical);
        return false;
    }
    // The program's own indexes, when the file lacks them: added once, all
    // together. Without them every page still works, only slower with many
    // runs, so a file that cannot take them now is opened as it is.
    if (!missing.indexes.isEmpty()) {
        QString error;
        if (!db::addMissingIndexes(m_pConnection, &error))
            qWarning("Indexes not added: %s", qPrintable(error));
    }
    db::setDefaultConnection(m_pConnection);
    // The application's own command: the frame's menu runs it by its id.
    pages::registerPage(cmd::AppAbout, [this](QWidget *) { OnAppAbout(); });
    // 8-10. The frame and its view (the view runs its initial update); the
    //    program has no command-line switches and no document.
    m_pMainWnd = new CMainFrame();
    // 11. Maximised, painted at once. The hub can be clicked as soon as the
    //    window shows: what it is asked to open waits for step 12. Closed
    //    while it settles, the program ends (Run).
    CPyrotraceView *hub = m_pMainWnd->view();
    hub->holdPageCommands(true);
    m_pMainWnd->showMaximisedAndSettle();
    if (m_pMainWnd->isClosing())
        return true;
    m_pMainWnd->repaint();
    // 12. The client rectangle of the maximised window, once: the pages place
    //    themselves from it however the window is moved later.
    g_rcMainClient = m_pMainWnd->clientRectOnScreen();
    hub->holdPageCommands(false);
    return true;
}

int CPyrotraceApp::ExitInstance()
{
    // The window first: its view and any page still around own queries on
    // the connection.
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    if (m_pConnection) {
        if (m_pConnection->State() != 0)
            m_pConnection->Close();
        if (db::defaultConnection() == m_pConnection)
            db::setDefaultConnection(nullptr);
        delete m_pConnection;
        m_pConnection = nullptr;
    }
    SaveStdProfileSettings();
    return 0;
}

int CPyrotraceApp::Run()
{
    if (!InitInstance()) {
        ExitInstance();
        return 1;
    }
    // A main window closed during start-up has ended the program already:
    // the main loop would wait for a quit that was asked before it ran.
    const int rc = m_pMainWnd->isClosing() ? 0 : QApplication::exec();
    const int exitRc = ExitInstance();
    return rc != 0 ? rc : exitRc;
}

void CPyrotraceApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd);
    dlg.exec();
}

void CPyrotraceApp::LoadStdProfileSettings(int recentFiles)
{
    m_recentFiles.clear();
    QSettings s(registryKey(), appName());
    s.beginGroup(QStringLiteral("Recent File List"));
    for (int i = 1; i <= recentFiles; ++i) {
        const QString f = s.value(QStringLiteral("File%1").arg(i)).toString();
        if (!f.isEmpty())
            m_recentFiles.append(f);
    }
    m_profileLoaded = true;
}

void CPyrotraceApp::SaveStdProfileSettings()
{
    if (!m_profileLoaded)
        return;
    QSettings s(registryKey(), appName());
    s.beginGroup(QStringLiteral("Recent File List"));
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= m_recentFiles.size())
            s.setValue(key, m_recentFiles.at(i - 1));
        else
            s.remove(key);
    }
}

CAboutDlg::CAboutDlg(QWidget *parent) : BaseDialog(parent)
{
    setWindowTitle(QStringLiteral("关于 Quelmar3"));
    QFont f;
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("sans-serif")});
    f.setPointSize(9);
    setFont(f);
    // Template 100: 235 x 123 dialog units of "宋体" 9.
    setFixedSize(fonts::kSimSun9.size(235, 123));

    auto *grid = new QGridLayout(this);
    auto *icon = new QLabel(this);
    icon->setPixmap(hubart::programIcon().pixmap(32, 32));
    icon->setObjectName(QStringLiteral("128"));
    grid->addWidget(icon, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    auto *version = new QLabel(versionText(), this);
    grid->addWidget(version, 0, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 2, 1, Qt::AlignRight | Qt::AlignBottom);
}

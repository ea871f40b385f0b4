#include <QtTest>

#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>

#include "catalogue/Machine.h"
#include "logger/DataImport_ProfileList.h"
#include "shell/BaseDialog.h"
#include "shell/MainFrm.h"
#include "shell/PageDialog.h"
#include "shell/PageRegistry.h"
#include "shell/PyrotraceApp.h"
#include "shell/PyrotraceView.h"
#include "shell/core/Commands.h"
#include "shell/core/Globals.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Connection.h"
#include "support/Database.h"
#include "support/OpenViewers.h"
#include "support/TestSupport.h"
#include "viewer/ProfileViewer.h"
#include "viewer/core/RunState.h"

#include <functional>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

// The program's database, without rows, at <dir>/datapro.mdb.
QString makeDatabase(const QTemporaryDir &dir)
{
    return testsupport::makeDatabase(dir.path(), testsupport::Seed::Empty);
}

// Runs statements on the file at `path` outside the program.
void alter(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alter"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("alter"));
}

// Each popup of the menu bar as lines "text=id" and "-" for separators.
QList<QStringList> menuLines(QMenuBar *bar)
{
    QList<QStringList> out;
    for (QAction *top : bar->actions()) {
        QStringList lines{top->text()};
        for (QAction *a : top->menu()->actions())
            lines << (a->isSeparator() ? QStringLiteral("-")
                                       : QStringLiteral("%1=%2").arg(a->text()).arg(a->data().toInt()));
        out << lines;
    }
    return out;
}

// Whether this process holds a descriptor on the file at `path` (or on its
// journal beside it).
bool holdsFile(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().startsWith(target))
            return true;
    return false;
}

// The two kinds of window the hub opens, as the program joins them: the
// viewer and the oven page (closed again as soon as it shows). Each notes
// where it opened and the recorded client area then.
struct HubWindows {
    int openings = 0;
    QRect openedAt, clientThen;
    QPointer<CProfileViewer> viewer;
    std::function<void()> afterOpening; // once a window has opened
    const std::unique_ptr<viewer::RunState> state = std::make_unique<viewer::RunState>();

    HubWindows()
    {
        pages::registerPage(cmd::ProfileViewer, [this](QWidget *parent) {
            ++openings;
            viewer = CProfileViewer::open(parent, *state);
            noteOpened(viewer->geometry());
        });
        pages::registerPage(cmd::Ovens, [this](QWidget *) {
            ++openings;
            CMachine page;
            QTimer::singleShot(0, &page, [&] {
                noteOpened(page.geometry());
                page.close();
            });
            page.exec();
        });
    }
    void noteOpened(const QRect &at)
    {
        openedAt = at;
        clientThen = g_rcMainClient;
        if (afterOpening)
            afterOpening();
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void cleanup()
    {
        pages::clear();
        testsupport::closeOpenViewers();
        if (theApp.m_pMainWnd || theApp.m_pConnection)
            theApp.ExitInstance();
        g_rcMainClient = QRect();
        QSettings(CPyrotraceApp::registryKey(), CPyrotraceApp::appName()).clear();
    }

    void badDatabaseEndsTheProgram_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("named"); // what the message must name
        QTest::addColumn<QStringList>("notNamed");
        QTest::addColumn<QString>("whole"); // the whole message, where it holds no system text (%1: the file)
        const QStringList all{"RunData",
                              "Annotations",
                              "Products",
                              "ProductLoggerSettings",
                              "Recipe",
                              "RecipeSettings",
                              "OvenManufacturers",
                              "OvenModels",
                              "OvenZones",
                              "SolderSuppliers",
                              "SolderPastes",
                              "SystemSettings",
                              "LoggerTypes",
                              "Data_Runs_Query",
                              "Available_Ovens_Query",
                              "Solder_Pastes_Query"};
        // A file the program cannot use is told by its cause, with its path.
        const QString cannot = QStringLiteral("无法打开数据库 datapro.mdb。\n");
        const QString needed = QStringLiteral("本程序需要读写数据库文件。");
        QTest::newRow("missing") << "missing" << QStringList() << QStringList()
                                 << cannot + QStringLiteral("找不到数据库文件 %1。");
        QTest::newRow("not a database") << "text" << QStringList() << QStringList() << QString();
        QTest::newRow("a folder") << "folder" << QStringList() << QStringList()
                                  << cannot + QStringLiteral("%1 是文件夹,不是数据库文件。");
        QTest::newRow("no write permission")
            << "noWrite" << QStringList() << QStringList() << cannot + QStringLiteral("没有写入 %1 的权限,") + needed;
        QTest::newRow("unchangeable") << "unchangeable" << QStringList() << QStringList()
                                      << cannot + QStringLiteral("%1 被设为不可更改,") + needed;
        // A file format version SQLite may only read (header byte 18 above 2).
        QTest::newRow("a format that may only be read") << "readonly" << QStringList() << QStringList()
                                                        << cannot + QStringLiteral("%1 的文件格式只允许读取,") + needed;
        // Another program holds the file: the read's cause, what was not
        // done, then the database's own text.
        QTest::newRow("held by another program")
            << "held"
            << QStringList{QStringLiteral("无法打开数据库 datapro.mdb。\n"
                                          "数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked")}
            << QStringList() << QString();
        // An empty file opens as an empty database: every object is missing.
        QTest::newRow("zero bytes") << "empty" << all << QStringList() << QString();
        QTest::newRow("one table and one query gone")
            << "lacking" << QStringList{"OvenZones", "Solder_Pastes_Query"} << QStringList{"RunData", "Data_Runs_Query"}
            << QStringLiteral("无法打开数据库 datapro.mdb。\n"
                              "文件中没有本程序的全部数据表和查询。\n"
                              "缺少数据表 OvenZones。\n缺少查询 Solder_Pastes_Query。");
        QTest::newRow("a column gone") << "noColumn" << QStringList{"RunData", "TCLocation"}
                                       << QStringList{"Data_Runs_Query", "ChannelNum"}
                                       << QStringLiteral("无法打开数据库 datapro.mdb。\n"
                                                         "数据表 RunData 缺少列 \"TCLocation\"。");
        QTest::newRow("a column of a saved query gone")
            << "noQueryColumn" << QStringList{"Available_Ovens_Query", "Number Zones"} << QStringList{"OvenModels"}
            << QStringLiteral("无法打开数据库 datapro.mdb。\n"
                              "查询 Available_Ovens_Query 缺少列 \"Number Zones\"。");
    }

    void badDatabaseEndsTheProgram()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, named);
        QFETCH(QStringList, notNamed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("datapro.mdb"));
        std::unique_ptr<testsupport::DatabasePeer> peer;
        std::optional<testsupport::Unchangeable> unchangeable;
        if (kind == "text") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is not a database file, just some text that goes on long enough\n");
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("datapro.mdb")));
        } else if (kind == "empty") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == "lacking") {
            QVERIFY(!makeDatabase(dir).isEmpty());
            alter(path, {"DROP VIEW Solder_Pastes_Query", "DROP TABLE OvenZones"});
        } else if (kind == "noColumn") {
            QVERIFY(!makeDatabase(dir).isEmpty());
            // The header index holds the column: it goes first.
            alter(path, {"DROP INDEX RunData_Header", "ALTER TABLE RunData DROP COLUMN TCLocation"});
        } else if (kind == "noQueryColumn") {
            QVERIFY(!makeDatabase(dir).isEmpty());
            alter(path, {"DROP VIEW Available_Ovens_Query",
                         "CREATE VIEW Available_Ovens_Query AS SELECT OvenID, ManufacturerID, Model FROM OvenModels"});
        } else if (kind == "held") {
            QVERIFY(!makeDatabase(dir).isEmpty());
            peer = std::make_unique<testsupport::DatabasePeer>(path);
            QVERIFY(peer->ok());
            QCOMPARE(peer->run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        } else if (kind == "readonly") {
            QVERIFY(!makeDatabase(dir).isEmpty());
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(18) && f.putChar(3));
        } else if (kind == "noWrite") {
            // Permissions do not stop root.
            if (::geteuid() == 0)
                QSKIP("root may write any file");
            QVERIFY(!makeDatabase(dir).isEmpty());
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        } else if (kind == "unchangeable") {
            QVERIFY(!makeDatabase(dir).isEmpty());
            unchangeable.emplace(path);
            if (!unchangeable->ok())
                QSKIP("chattr +i cannot be set on the test's file here");
        }
        const QFileInfo before(path);
        const QByteArray bytesBefore = before.isFile() ? [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }() : QByteArray();
        testsupport::ScopedWorkingDir wd(dir.path());
        msg::Recorder rec;
        // A file taken by mistake: the event loop is ended, and the test fails below.
        QTimer quit;
        connect(&quit, &QTimer::timeout, qApp, &QCoreApplication::quit);
        quit.start(100);
        QCOMPARE_NE(theApp.Run(), 0);
        QCOMPARE(rec.boxes.size(), 1);
        const QString text = rec.texts().first();
        QVERIFY(text.contains(QStringLiteral("datapro.mdb")));
        for (const QString &name : named)
            QVERIFY2(text.contains(name), qPrintable(name));
        for (const QString &name : notNamed)
            QVERIFY2(!text.contains(name), qPrintable(name));
        QFETCH(QString, whole);
        if (!whole.isEmpty())
            QCOMPARE(text, whole.replace(QStringLiteral("%1"), QDir(dir.path()).canonicalPath() + "/datapro.mdb"));
        QCOMPARE(rec.boxes.first().caption, QStringLiteral("Quelmar3"));
        QCOMPARE(theApp.m_pMainWnd, nullptr);
        QCOMPARE(theApp.m_pConnection, nullptr);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QCOMPARE(QFileInfo::exists(path), kind != "missing"); // never created
        if (before.isFile()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), bytesBefore); // never written
        }
    }

    void startsMaximisedWithTitleMenuAndStatusBar()
    {
        QTemporaryDir dir;
        QVERIFY(!makeDatabase(dir).isEmpty());
        testsupport::ScopedWorkingDir wd(dir.path());
        msg::Recorder rec;
        QVERIFY(theApp.InitInstance());
        QVERIFY(rec.boxes.isEmpty());
        QVERIFY(theApp.m_pConnection);
        QCOMPARE(theApp.m_pConnection->State(), 1);
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Local AppWizard-Generated Applications"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quelmar3"));

        CMainFrame *frame = theApp.m_pMainWnd;
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Quelmar3-the Most Powerful ..."));
        QVERIFY(!frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(frame->windowState().testFlag(Qt::WindowMaximized));
        QCOMPARE(frame->centralWidget(), frame->view());

        QVERIFY(frame->statusBar()->currentMessage().isEmpty());
        QVERIFY(frame->messagePane()->isVisible());
        QCOMPARE(frame->messagePane()->text(), QStringLiteral("就绪"));
        QStringList indicators;
        for (QLabel *l : frame->indicators())
            indicators << l->text();
        QCOMPARE(indicators, QStringList({"大写", "数字", "滚动"}));

        const QList<QStringList> menus = menuLines(frame->menuBar());
        QCOMPARE(menus.size(), 5);
        QCOMPARE(menus[0], QStringList({"文件(&F)", "采样方案=32782", "-", "退出(&X)=57665"}));
        QCOMPARE(menus[1], QStringList({"编辑(&E)", "公司名称=32783", "-", "仪器校验=32793", "-", "实时监测=32794", "-",
                                        "错误记录=32785"}));
        QCOMPARE(menus[2], QStringList({"语言", "简体中文=32786"}));
        QVERIFY(menus[3].size() > 1); // the information popup
        QCOMPARE(menus[4], QStringList({"帮助(&H)", "关于 Quelmar3(&A)...=57664"}));
        QVERIFY(frame->commandAction(32793)->isEnabled());
        QVERIFY(frame->commandAction(32794)->isEnabled());
        // The menu's about item runs the application's about box over the frame.
        QWidget *aboutOwner = nullptr;
        QTimer::singleShot(0, frame, [&] {
            if (auto *about = qobject_cast<CAboutDlg *>(QApplication::activeModalWidget())) {
                aboutOwner = about->parentWidget();
                about->accept();
            }
        });
        frame->commandAction(57664)->trigger();
        QCOMPARE(aboutOwner, static_cast<QWidget *>(frame));

        // The client area below the menu bar, on the screen, where the pages
        // go: from the view's top left to the status bar's bottom right, as
        // the laid-out window has them.
        const QRect view(frame->view()->mapToGlobal(QPoint(0, 0)), frame->view()->size());
        const QStatusBar *bar = frame->statusBar();
        const QPoint barBottomRight = bar->mapToGlobal(QPoint(bar->width() - 1, bar->height() - 1));
        const QRect client = g_rcMainClient;
        QCOMPARE(client, QRect(view.topLeft(), barBottomRight));
        QCOMPARE(client.left(), frame->geometry().left());
        QCOMPARE(client.right(), frame->geometry().right());
        QCOMPARE(client.bottom(), frame->geometry().bottom());
        QVERIFY(client.top() > frame->geometry().top()); // below the menu bar
        QVERIFY(client.width() >= frame->screen()->availableGeometry().width() * 3 / 4);
    }

    // The main window restored, moved and made smaller after start-up: the
    // viewer, a modal page and the run list still take their place from the
    // area of the maximised window, the viewer over all of it with its
    // whole chart page on the screen.
    void windowsKeepThePlaceOfTheMaximisedWindow_data()
    {
        QTest::addColumn<int>("id"); // a hub button, or 0 for the run list
        QTest::newRow("viewer") << int(cmd::ProfileViewer);
        QTest::newRow("oven page") << int(cmd::Ovens);
        QTest::newRow("run list") << 0;
    }

    void windowsKeepThePlaceOfTheMaximisedWindow()
    {
        QFETCH(int, id);
        QTemporaryDir dir;
        QVERIFY(!testsupport::makeDatabase(dir.path()).isEmpty());
        testsupport::ScopedWorkingDir wd(dir.path());
        msg::Recorder rec;
        HubWindows windows;
        QVERIFY(theApp.InitInstance());
        CMainFrame *frame = theApp.m_pMainWnd;
        const QRect maximised = frame->clientRectOnScreen();
        const QRect screen = frame->screen()->geometry();
        frame->showNormal();
        const QRect moved(screen.left() + 50, screen.top() + 60, screen.width() * 3 / 4, screen.height() * 3 / 4);
        frame->setGeometry(moved);
        QTRY_COMPARE(frame->view()->size().width(), moved.width());
        QTRY_VERIFY(frame->clientRectOnScreen().topLeft() != maximised.topLeft());

        if (id == 0) {
            CDataImport_ProfileList list;
            list.show();
            QCOMPARE(QRect(list.pos(), list.size()), PageDialog::runListGeometry(maximised));
            return;
        }
        QTest::mouseClick(frame->view()->button(id), Qt::LeftButton);
        QTRY_COMPARE(windows.openings, 1);
        QCOMPARE(windows.clientThen, maximised);
        if (id == cmd::Ovens) {
            QCOMPARE(windows.openedAt, PageDialog::pageGeometry(maximised));
            QVERIFY(rec.boxes.isEmpty());
            return;
        }
        QCOMPARE(windows.openedAt, maximised);
        CProfileViewer *v = windows.viewer;
        QVERIFY(v && v->isVisible());
        // The right end of the chart page and the "主画面" button can be
        // reached: what is there on the screen is theirs.
        const auto onScreen = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
        const auto reaches = [](const QPoint &at, QWidget *w) {
            QWidget *there = QApplication::widgetAt(at);
            return there && (there == w || w->isAncestorOf(there));
        };
        const QRect page = onScreen(v->page()), tab = onScreen(v->tabControl());
        QVERIFY(reaches(QPoint(std::min(page.right(), screen.right()) - 5, tab.center().y()), v->page()));
        QVERIFY(reaches(onScreen(v->mainButton()).center(), v->mainButton()));
        QVERIFY(rec.boxes.isEmpty());
    }

    // The main window closed while start-up waits for it to settle (the main
    // loop has not run yet), or later from the main loop: the program ends
    // with exit code 0 and its file closed, no event loop runs after the
    // close, and nothing the hub was asked to open opens after it.
    void closingTheMainWindowEndsTheProgram_data()
    {
        QTest::addColumn<int>("clicked"); // the hub button clicked before, or 0
        QTest::addColumn<bool>("fromMainLoop");
        QTest::newRow("while settling") << 0 << false;
        QTest::newRow("while settling, a viewer click held") << int(cmd::ProfileViewer) << false;
        QTest::newRow("while settling, a page click held") << int(cmd::Ovens) << false;
        QTest::newRow("from the main loop, a viewer open") << int(cmd::ProfileViewer) << true;
    }

    void closingTheMainWindowEndsTheProgram()
    {
        QFETCH(int, clicked);
        QFETCH(bool, fromMainLoop);
        QTemporaryDir dir;
        const QString path = testsupport::makeDatabase(dir.path());
        QVERIFY(!path.isEmpty());
        testsupport::ScopedWorkingDir wd(dir.path());
        msg::Recorder rec;
        HubWindows windows;
        bool closed = false;
        int openedAfterClose = 0, loopsAfterClose = 0;
        // Once closed, any event loop that still runs is the program going
        // on without its window: counted, and ended so that Run returns.
        QTimer stillRunning;
        connect(&stillRunning, &QTimer::timeout, [&] {
            ++loopsAfterClose;
            QCoreApplication::exit(3);
        });
        const auto closeMainWindow = [&] {
            QVERIFY(holdsFile(path));
            theApp.m_pMainWnd->commandAction(cmd::AppExit)->trigger();
            closed = true;
            stillRunning.start(100);
        };
        windows.afterOpening = [&] {
            if (closed)
                ++openedAfterClose;
            else if (fromMainLoop)
                QTimer::singleShot(0, closeMainWindow);
        };
        // The first timer runs inside start-up's wait for the window to settle.
        QTimer::singleShot(0, [&] {
            if (clicked)
                QTest::mouseClick(theApp.m_pMainWnd->view()->button(clicked), Qt::LeftButton);
            if (!fromMainLoop)
                closeMainWindow();
        });
        QCOMPARE(theApp.Run(), 0);
        QVERIFY(closed);
        QCOMPARE(loopsAfterClose, 0);
        QCOMPARE(openedAfterClose, 0);
        QCOMPARE(windows.openings, fromMainLoop ? 1 : 0);
        QCOMPARE(theApp.m_pMainWnd, nullptr);
        QCOMPARE(theApp.m_pConnection, nullptr);
        QVERIFY(!holdsFile(path));
        QVERIFY(rec.boxes.isEmpty());
    }

    // A hub click at once after the main window is shown, while start-up
    // still waits for the window to settle, opens the viewer and a modal
    // page where they belong: the viewer covers the client area exactly (the
    // hub under it cannot be clicked again), the page sits at its place in
    // it: they wait until start-up has recorded the settled window's area.
    void aClickDuringStartUpOpensInPlace_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("opened");
        QTest::newRow("viewer") << int(cmd::ProfileViewer) << 1 << 1;
        QTest::newRow("oven page") << int(cmd::Ovens) << 1 << 1;
        // One viewer per click; a modal page once, as it would hold the hub.
        QTest::newRow("viewer, twice") << int(cmd::ProfileViewer) << 2 << 2;
        QTest::newRow("oven page, twice") << int(cmd::Ovens) << 2 << 1;
    }

    void aClickDuringStartUpOpensInPlace()
    {
        QFETCH(int, id);
        QFETCH(int, clicks);
        QFETCH(int, opened);
        QTemporaryDir dir;
        QVERIFY(!testsupport::makeDatabase(dir.path()).isEmpty());
        testsupport::ScopedWorkingDir wd(dir.path());
        msg::Recorder rec;
        HubWindows windows;
        // Timers run only in an event loop: the first one inside start-up is
        // its wait for the window to settle.
        bool started = false, clickedDuringStartUp = false;
        QRect hubTarget;
        QTimer::singleShot(0, [&] {
            CMainFrame *frame = theApp.m_pMainWnd;
            QVERIFY(frame && frame->isVisible());
            clickedDuringStartUp = !started;
            QPushButton *button = frame->view()->button(id);
            hubTarget = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            for (int i = 0; i < clicks; ++i)
                QTest::mouseClick(button, Qt::LeftButton);
        });
        QVERIFY(theApp.InitInstance());
        started = true;
        QVERIFY(clickedDuringStartUp);
        QTRY_VERIFY(!windows.openedAt.isNull());
        // The held clicks run in one step, so all have run by now.
        QCOMPARE(windows.openings, opened);
        const QRect client = theApp.m_pMainWnd->clientRectOnScreen();
        QCOMPARE(windows.clientThen, client);
        if (id == cmd::ProfileViewer) {
            QCOMPARE(windows.openedAt, client);
            // What is at the hub button's place is the viewer.
            QWidget *atButton = QApplication::widgetAt(hubTarget.center());
            QVERIFY(atButton);
            QVERIFY(qobject_cast<CProfileViewer *>(atButton->window()));
        } else {
            QCOMPARE(windows.openedAt, PageDialog::pageGeometry(client));
        }
        QVERIFY(rec.boxes.isEmpty());
    }

    void noDocumentCommandsAreBound()
    {
        CMainFrame frame;
        const QList<QKeySequence> refused = {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_O),
                                             QKeySequence(Qt::CTRL | Qt::Key_S)};
        for (QAction *a : frame.findChildren<QAction *>()) {
            for (const QKeySequence &k : a->shortcuts())
                QVERIFY2(!refused.contains(k), qPrintable(k.toString()));
            QVERIFY(a->data().toInt() != 57600 && a->data().toInt() != 57601 && a->data().toInt() != 57603);
        }
        QCOMPARE(frame.commandAction(57607)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    void shutDownClosesTheConnectionAndKeepsTheProfile()
    {
        {
            QSettings s(CPyrotraceApp::registryKey(), CPyrotraceApp::appName());
            s.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/a/one"));
            s.setValue(QStringLiteral("Recent File List/File2"), QStringLiteral("/b/two"));
        }
        QTemporaryDir dir;
        QVERIFY(!makeDatabase(dir).isEmpty());
        testsupport::ScopedWorkingDir wd(dir.path());
        msg::Recorder rec;
        QVERIFY(theApp.InitInstance());
        QCOMPARE(theApp.m_recentFiles, QStringList({"/a/one", "/b/two"}));
        const QString connectionName = theApp.m_pConnection->database().connectionName();
        QPointer<CPyrotraceView> view = theApp.m_pMainWnd->view();
        theApp.m_pMainWnd->close();
        QCOMPARE(theApp.ExitInstance(), 0);
        QVERIFY(view.isNull()); // the window went first
        QCOMPARE(theApp.m_pConnection, nullptr);
        QCOMPARE(theApp.m_pMainWnd, nullptr);
        QVERIFY(!QSqlDatabase::contains(connectionName));
        QSettings s(CPyrotraceApp::registryKey(), CPyrotraceApp::appName());
        QCOMPARE(s.value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/a/one"));
        QCOMPARE(s.value(QStringLiteral("Recent File List/File2")).toString(), QStringLiteral("/b/two"));
        QVERIFY(!s.contains(QStringLiteral("Recent File List/File3")));
        // A second shut-down finds nothing to release.
        QCOMPARE(theApp.ExitInstance(), 0);
    }

    void aboutBox()
    {
        CAboutDlg dlg;
        QVERIFY(qobject_cast<BaseDialog *>(&dlg)); // a dialog of the program's own
        QCOMPARE(dlg.windowTitle(), QStringLiteral("关于 Quelmar3"));
        // 235 x 123 dialog units of "宋体" 9 (6 x 12 pixels a base unit),
        // whatever face stands in for it.
        dlg.show();
        QCOMPARE(dlg.size(), QSize(352, 184));
        QStringList labels;
        for (QLabel *l : dlg.findChildren<QLabel *>())
            if (!l->text().isEmpty())
                labels << l->text();
        QCOMPARE(labels, QStringList{"Ver.3.2012.07.23"});
        const auto buttons = dlg.findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("确定"));
        QVERIFY(buttons[0]->isDefault());
        buttons[0]->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

/*
 * Checks the hub that the main window's view shows: where hubLayout puts each button, banner and
 * group for a width, what the view's initial update places and the tool tips it sets, and that
 * buttons and menu actions reach the pages registered for their ids with the view as parent. It
 * also checks the language check mark, the real-time monitor's start, the background panel's
 * painting and the lock-key indicators. The page registry and the lock-key provider outlive each
 * test, so cleanup empties both after every one.
 */
#include <QtTest>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "shell/MainFrm.h"
#include "shell/PageRegistry.h"
#include "shell/PyrotraceView.h"
#include "shell/Scaling.h"
#include "shell/ToolTipDelay.h"
#include "shell/core/Globals.h"
#include "shell/core/MessageBox.h"
#include "support/TestSupport.h"

namespace {
// A screen of the given size with a fixed caption, menu and border height, so a ScopedMetrics over
// it gives the view known metrics to scale against.
scaling::SystemMetrics screenOf(int w, int h)
{
    scaling::SystemMetrics m;
    m.screenWidth = w;
    m.screenHeight = h;
    m.captionHeight = 20;
    m.menuHeight = 20;
    m.borderHeight = 1;
    return m;
}
} // namespace

class TestHub : public QObject {
    Q_OBJECT
private slots:
    // Registrations and the provider are process-wide; clearing them keeps one test's pages from
    // answering the next test's commands.
    void cleanup()
    {
        pages::clear();
        CMainFrame::setLockKeyStateProvider({});
    }

    // Rows pair a view width with an id and the rectangle hubLayout must give it at that width.
    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("id");
        QTest::addColumn<QRect>("rect");
        // Expected rectangles at width 1280, where half the width is 640; every x moves with the
        // half width, so at 1025 each lies 128 to the left (565 becomes 437).
        const struct {
            int id;
            QRect r;
        } at1280[] = {
            {1000, {565, 215, 150, 88}}, {1001, {324, 100, 124, 62}}, {1002, {832, 360, 124, 62}},
            {1003, {578, 100, 124, 62}}, {1004, {832, 100, 124, 62}}, {1005, {324, 230, 124, 62}},
            {1006, {832, 230, 124, 62}}, {1007, {324, 360, 124, 62}}, {1214, {260, 10, 760, 70}},
            {1216, {280, 72, 720, 370}}, {1215, {260, 450, 760, 40}},
        };
        for (const auto &e : at1280)
            QTest::addRow("1280/%d", e.id) << 1280 << e.id << e.r;
        // Odd width: the half width is truncated (512).
        QTest::newRow("1025/1000") << 1025 << 1000 << QRect(437, 215, 150, 88);
        QTest::newRow("1025/1001") << 1025 << 1001 << QRect(196, 100, 124, 62);
        QTest::newRow("1025/1002") << 1025 << 1002 << QRect(704, 360, 124, 62);
        // The 760-wide banner is centred: 512 - 380 = 132, as 640 - 380 = 260 at 1280.
        QTest::newRow("1025/1214") << 1025 << 1214 << QRect(132, 10, 760, 70);
        // Narrower than the banners: they start left of the view.
        QTest::newRow("700/1214") << 700 << 1214 << QRect(-30, 10, 760, 70);
        QTest::newRow("700/1215") << 700 << 1215 << QRect(-30, 450, 760, 40);
    }

    // Each row looks up one id in the layout computed for its width.
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, id);
        QFETCH(QRect, rect);
        QCOMPARE(hubLayout(width)[id], rect);
    }

    void initialUpdatePlacesControlsAndTips()
    {
        const scaling::ScopedMetrics screen(screenOf(1280, 1024));
        // A nonzero count, so the check below shows the initial update resets it to 0.
        g_nSimulationRuns = 2;
        CPyrotraceView view;
        view.resize(1280, 900);
        view.OnInitialUpdate();
        const HubLayout l = hubLayout(1280);
        for (int id = 1000; id <= 1007; ++id) {
            QCOMPARE(view.button(id)->geometry(), l[id]);
            // Of the eight buttons only 1003 is hidden; all eight still get the layout's geometry
            // and an icon.
            QCOMPARE(view.button(id)->isHidden(), id == 1003);
            QVERIFY(!view.button(id)->icon().isNull());
        }
        QCOMPARE(view.banner(1214)->geometry(), l[1214]);
        QCOMPARE(view.banner(1215)->geometry(), l[1215]);
        QCOMPARE(view.group()->geometry(), l[1216]);
        QVERIFY(!view.banner(1214)->pixmap().isNull());
        QCOMPARE(g_nSimulationRuns, 0);

        ToolTipDelay *tips = view.tooltip();
        QVERIFY(tips);
        QCOMPARE(tips->delay(), 550);
        // The ids and the texts are paired by index: each button's tip text is the string at the
        // same position.
        const QList<int> ids = {1000, 1003, 1006, 1001, 1005, 1002, 1007, 1004};
        const QStringList texts = {"曲线检视", "SPC 管理",   "记录仪检测",     "工艺管理",
                                   "产品管理", "设备数据库", "波峰焊温控方案", "数据导入"};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(tips->textFor(view.button(ids[i])), texts[i]);
            QCOMPARE(view.button(ids[i])->toolTip(), texts[i]);
        }
        // The tip's rich text carries the blue colour code.
        QVERIFY(tips->richText(texts[0]).contains(QStringLiteral("#0000ff")));

        // A second initial update keeps the one tool tip.
        view.OnInitialUpdate();
        QCOMPARE(view.tooltip(), tips);
        QCOMPARE(view.findChildren<ToolTipDelay *>().size(), 1);
        QCOMPARE(tips->textFor(view.button(1000)), texts[0]);
    }

    void everyCommandReachesItsPage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("viaMenu");
        // Buttons 1000 and 1003 are left out of these rows; they are not driven here.
        for (int id : {1001, 1002, 1004, 1005, 1006, 1007})
            QTest::addRow("button %d", id) << id << false;
        for (int id : {32782, 32783, 32793, 57607})
            QTest::addRow("menu %d", id) << id << true;
    }

    void everyCommandReachesItsPage()
    {
        QFETCH(int, id);
        QFETCH(bool, viaMenu);
        CMainFrame frame;
        QList<int> opened;
        QWidget *parentSeen = nullptr;
        // Every hub and menu id gets a recording page, so a command routed to the wrong id would
        // show up in opened as another id.
        for (int c : {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 32782, 32783, 32793, 57607, 57608, 57609})
            pages::registerPage(c, [&, c](QWidget *parent) {
                opened << c;
                parentSeen = parent;
            });
        if (viaMenu)
            frame.commandAction(id)->trigger();
        else
            frame.view()->button(id)->click();
        // Exactly one page opened, and it was the one for the given id.
        QCOMPARE(opened, QList<int>{id});
        QCOMPARE(parentSeen, frame.view());
    }

    // With no page registered, each hub id is still handled (OnCommand returns true), and the menu
    // action shows no message box.
    void commandsWithoutPagesDoNothing()
    {
        msg::Recorder rec;
        CMainFrame frame;
        for (int id = 1000; id <= 1007; ++id)
            QVERIFY(frame.view()->OnCommand(id));
        frame.commandAction(32785)->trigger();
        QVERIFY(rec.boxes.isEmpty());
    }

    void eachViewerClickOpensOneMoreWindow()
    {
        CMainFrame frame;
        int created = 0;
        // Each call makes a separate top-level window that is a child of the view and deletes
        // itself when closed.
        pages::registerPage(1000, [&](QWidget *parent) {
            auto *w = new QWidget(parent, Qt::Window);
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            ++created;
        });
        frame.view()->button(1000)->click();
        frame.view()->button(1000)->click();
        QCOMPARE(created, 2);
        const auto windows = frame.view()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QList<QWidget *> viewers;
        for (QWidget *w : windows)
            if (w->isWindow())
                viewers << w;
        QCOMPARE(viewers.size(), 2);
        // They close and delete themselves; the view keeps nothing of them.
        for (QWidget *w : viewers)
            w->close();
        // Closing only posts the deletion; running the deferred deletes here makes the windows
        // leave the view's children before they are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : frame.view()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY(!w->isWindow());
        frame.view()->button(1000)->click();
        QCOMPARE(created, 3);
    }

    void languageCheckMarkStays()
    {
        CMainFrame frame;
        QAction *chinese = frame.commandAction(32786);
        QVERIFY(chinese->isCheckable());
        QVERIFY(!chinese->isChecked());
        // A second trigger leaves the item checked, so the language item does not toggle.
        chinese->trigger();
        QVERIFY(chinese->isChecked());
        chinese->trigger();
        QVERIFY(chinese->isChecked());
        QCOMPARE(frame.view()->m_bLanguage1, 1);
        QCOMPARE(frame.view()->m_bLanguage3, 0);
        // The commands without menu items clear it again.
        frame.view()->OnCommand(32784);
        QVERIFY(!chinese->isChecked());
        QCOMPARE(frame.view()->m_bLanguage3, 1);
    }

    void realTimeMonitorStartsFromTheWorkingDirectory()
    {
        msg::Recorder rec;
        QTemporaryDir dir;
        testsupport::ScopedWorkingDir wd(dir.path());
        CPyrotraceView view;
        // Missing: nothing happens, nothing is reported.
        QVERIFY(view.OnCommand(32794));
        QVERIFY(rec.boxes.isEmpty());

        const QString program = dir.filePath(QStringLiteral("Quelmar3-RealTime.exe"));
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script writes the directory it was started in to a file named started, which shows
        // where the monitor ran.
        f.write("#!/bin/sh\npwd > started\n");
        f.close();
        // Without the owner's execute bit the script could not be started.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        QVERIFY(view.OnCommand(32794));
        // The program runs on its own, so the test waits until the file has content.
        QTRY_VERIFY(QFileInfo(dir.filePath(QStringLiteral("started"))).size() > 0);
        QFile started(dir.filePath(QStringLiteral("started")));
        QVERIFY(started.open(QIODevice::ReadOnly));
        // Both sides are made canonical, since a temporary directory's path may reach it through a
        // symbolic link.
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(started.readAll().trimmed())).canonicalFilePath(),
                 QFileInfo(dir.path()).canonicalFilePath());
    }

    void panelPaintedInLogicalUnits()
    {
        QImage img(1280, 600, QImage::Format_RGB32);
        img.fill(Qt::black);
        QCOMPARE(img.logicalDpiX(), 96);
        {
            QPainter p(&img);
            paintHubBackground(p, img.size());
        }
        const QColor teal(0, 192, 192), white(Qt::white);
        // Outside the panel the background is painted white over the black fill.
        QCOMPARE(img.pixelColor(100, 100), white);
        // 2600 x 1680 units at 96 dpi: 780 x 504 pixels, from (250, 6).
        QCOMPARE(img.pixelColor(250, 100), teal);
        // The panel starts at x = 250 and is 780 pixels wide, so 1029 is its last column and 1030
        // is white; likewise rows 6 to 509 for its 504-pixel height.
        QCOMPARE(img.pixelColor(1029, 100), teal);
        QCOMPARE(img.pixelColor(249, 100), white);
        QCOMPARE(img.pixelColor(1030, 100), white);
        QCOMPARE(img.pixelColor(640, 6), teal);
        QCOMPARE(img.pixelColor(640, 509), teal);
        QCOMPARE(img.pixelColor(640, 5), white);
        QCOMPARE(img.pixelColor(640, 510), white);
        QCOMPARE(img.pixelColor(1279, 599), white); // the whole client is filled
    }

    void lockIndicatorsFollowTheKeyboard()
    {
        // The provider is read when the frame is built; the first state lights only the first
        // indicator, and std::nullopt leaves the third unlit.
        CMainFrame::setLockKeyStateProvider([] { return LockKeyState{true, false, std::nullopt}; });
        CMainFrame frame;
        const auto ind = frame.indicators();
        QVERIFY(ind[0]->isEnabled());
        QVERIFY(!ind[1]->isEnabled());
        QVERIFY(!ind[2]->isEnabled());
        CMainFrame::setLockKeyStateProvider([] { return LockKeyState{false, true, true}; });
        // The indicators change only when they are updated, read from the new provider.
        frame.updateIndicators();
        QVERIFY(!ind[0]->isEnabled());
        QVERIFY(ind[1]->isEnabled());
        QVERIFY(ind[2]->isEnabled());
    }
};

QTEST_MAIN(TestHub)
#include "tst_hub.moc"

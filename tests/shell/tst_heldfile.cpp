// Every page the hub opens, opened while another program holds the file:
// its reads are one step, told once in the program's words (the read's
// cause, that the data could not be read, then the database's text), after
// one wait for the file only.

#include "catalogue/Machine.h"
#include "catalogue/Solder.h"
#include "logger/DataImport.h"
#include "recipes/Products.h"
#include "recipes/Recipe.h"
#include "report/ReportSettings.h"
#include "shell/core/MessageBox.h"
#include "support/Database.h"
#include "viewer/ProfileViewer.h"
#include "viewer/core/RunState.h"

#include <QtTest>

#include <functional>
#include <memory>

class TestHeldFile : public QObject {
    Q_OBJECT
    // The run state the viewer is opened on.
    const std::unique_ptr<viewer::RunState> m_state = std::make_unique<viewer::RunState>();

private slots:
    void pageOpenedAgainstAHeldFile_data()
    {
        using Open = std::function<std::unique_ptr<QWidget>()>;
        QTest::addColumn<Open>("open");
        const auto page = [](auto make) {
            return Open([make] {
                std::unique_ptr<QWidget> w = make();
                w->show();
                return w;
            });
        };
        QTest::newRow("data import") << page([] { return std::make_unique<CDataImport>(); });
        QTest::newRow("recipes") << page([] { return std::make_unique<CRecipe>(); });
        QTest::newRow("ovens") << page([] { return std::make_unique<CMachine>(); });
        QTest::newRow("products") << page([] { return std::make_unique<CProducts>(); });
        QTest::newRow("solder pastes") << page([] { return std::make_unique<CSolder>(); });
        QTest::newRow("company name") << page([] { return std::make_unique<CReportSettings>(); });
        QTest::newRow("viewer") << Open(
            [this] { return std::unique_ptr<QWidget>(CProfileViewer::open(nullptr, *m_state)); });
    }

    void pageOpenedAgainstAHeldFile()
    {
        using Open = std::function<std::unique_ptr<QWidget>()>;
        QFETCH(Open, open);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        testsupport::copyStarterPictures(db.dir());
        const int timeout = 2500;
        QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(timeout)));
        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        msg::Recorder boxes;
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QWidget> page = open();
        const qint64 took = clock.elapsed();
        // The import page's port check tells its own box, whatever the file.
        QStringList texts = boxes.texts();
        texts.removeAll(QStringLiteral("Invalid port number"));
        QCOMPARE(texts,
                 QStringList{QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked")});
        // Every read waiting for the file would take a time-out each.
        QVERIFY2(took < 2 * timeout, qPrintable(QString::number(took)));
        page.reset();
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), timeout);
    }
};

QTEST_MAIN(TestHeldFile)
#include "tst_heldfile.moc"

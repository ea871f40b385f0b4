// The view's print commands and the company-name dialog: print through the
// print dialog (cancelled: nothing), the preview in the main frame with the
// run viewers hidden, its one- or two-page choice kept in the profile, and
// the company name edited in SystemSettings.

#include "report/ReportPrinting.h"
#include "report/ReportSettings.h"
#include "report/core/Report.h"
#include "shell/MainFrm.h"
#include "shell/PageRegistry.h"
#include "shell/PyrotraceApp.h"
#include "shell/PyrotraceView.h"
#include "shell/core/Commands.h"
#include "shell/core/MessageBox.h"
#include "shell/core/Profile.h"
#include "shell/db/Connection.h"
#include "shell/db/Wording.h"
#include "support/Database.h"
#include "support/TestSupport.h"
#include "viewer/core/RunState.h"

#include <QAction>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace report;

namespace {

const QString kReadRefused = QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked");

void fillRunState(viewer::RunState &s, const QString &capacity)
{
    s.header.runId = QStringLiteral("1");
    s.header.channelNum = capacity;
    s.header.validChannel = QStringLiteral("1");
    s.header.channelCount = 1;
    s.header.tcLocation = QStringLiteral("a1000000000000000a");
    s.channels.show.fill(false);
    s.channels.show[0] = true;
    s.results.mainDipTime[0] = QStringLiteral("3.0");
    s.header.samplePeriodMs = QStringLiteral("1000");
    s.samples.periodSec = 1.f;
    s.options.reportMode = viewer::ReportMode::TestResults;
    s.simulation.shown = false;
    s.results.levelness.clear();
}

// How the hub's print commands are registered by the program, on `state`.
void registerPrintCommands(viewer::RunState &state)
{
    for (int id : {cmd::FilePrint, cmd::FilePrintDirect, cmd::FilePrintPreview})
        pages::registerPage(id, [id, &state](QWidget *view) { OnPrintCommand(id, view, PrintedRun(state)); });
}

QString pageSize(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch()
               ? QStringLiteral("%1 x %2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()))
               : QString();
}

} // namespace

class TestReportPrint : public QObject {
    Q_OBJECT

    testsupport::ScopedProfile m_profile;
    // The run state the print commands print, as the viewers share it.
    const std::unique_ptr<viewer::RunState> m_state = std::make_unique<viewer::RunState>();

private slots:
    void init()
    {
        registerPrintCommands(*m_state);
        fillRunState(*m_state, QStringLiteral("6"));
    }
    void cleanup()
    {
        pages::clear();
        setPrinterChooser({});
    }

    void printDialogCancelledOrAccepted()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        CMainFrame frame;
        const QString file = db.dir() + QStringLiteral("/printed.pdf");
        int asked = 0;
        bool accept = false;
        setPrinterChooser([&](QPrinter &printer, bool withDialog, QWidget *parent) {
            ++asked;
            [&] {
                QVERIFY(withDialog);
                QCOMPARE(parent, frame.view());
            }();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return accept;
        });

        // Ctrl+P: the dialog, cancelled; nothing drawn, no file.
        frame.commandAction(cmd::FilePrint)->trigger();
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(file));
        QVERIFY(m_state->results.levelness.isEmpty());

        // Accepted: the page on the capacity's sheet.
        accept = true;
        frame.commandAction(cmd::FilePrint)->trigger();
        QCOMPARE(asked, 2);
        QVERIFY(QFile::exists(file));
        QCOMPARE(pageSize(file), QStringLiteral("850 x 589"));
        QCOMPARE(m_state->results.levelness, QStringLiteral("0.0"));
    }

    void printDirectlyUsesNoDialog()
    {
        testsupport::DatabaseFixture db;
        fillRunState(*m_state, QStringLiteral("12"));
        CMainFrame frame;
        const QString file = db.dir() + QStringLiteral("/direct.pdf");
        bool dialog = true;
        setPrinterChooser([&](QPrinter &printer, bool withDialog, QWidget *) {
            dialog = withDialog;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
        QVERIFY(frame.view()->OnCommand(cmd::FilePrintDirect));
        QVERIFY(!dialog);
        QCOMPARE(pageSize(file), QStringLiteral("601 x 833"));
    }

    // Another program holds the file while the report is printed: its reads
    // are one step, told once after one wait, and nothing is printed from
    // them; the print says it failed. The same command prints once the file
    // is free.
    void printAgainstAHeldFile_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("Ctrl+P") << int(cmd::FilePrint);
        QTest::newRow("print directly") << int(cmd::FilePrintDirect);
    }

    void printAgainstAHeldFile()
    {
        QFETCH(int, command);
        testsupport::LockWaits waits;
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        CMainFrame frame;
        const QString file = db.dir() + QStringLiteral("/held.pdf");
        const auto toFile = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        };
        setPrinterChooser([&](QPrinter &printer, bool, QWidget *) {
            toFile(printer);
            return true;
        });
        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        msg::Recorder rec;
        waits.clear();
        if (command == cmd::FilePrint)
            frame.commandAction(cmd::FilePrint)->trigger();
        else
            QVERIFY(frame.view()->OnCommand(command));
        QCOMPARE(rec.texts(), QStringList{kReadRefused});
        QCOMPARE(waits.asked(), qint64(Connection::kBusyTimeoutMs));
        QVERIFY(!QFile::exists(file));
        // The print's own answer.
        QPrinter printer(QPrinter::HighResolution);
        toFile(printer);
        QVERIFY(!printReport(printer, PrintedRun(*m_state), frame.view()));
        QCOMPARE(rec.texts(), (QStringList{kReadRefused, kReadRefused}));
        QVERIFY(!QFile::exists(file));

        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        rec.clear();
        QVERIFY(frame.view()->OnCommand(command));
        QVERIFY(rec.boxes.isEmpty());
        QVERIFY(QFile::exists(file));
    }

    // The preview opened while another program holds the file tells the
    // refusal once and shows no page, however often it is painted again
    // while the file is held; once it is free the page is shown.
    void previewAgainstAHeldFile()
    {
        testsupport::LockWaits waits;
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        CMainFrame frame;
        frame.resize(1200, 900);
        frame.show();
        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        msg::Recorder rec;
        waits.clear();
        QVERIFY(frame.view()->OnCommand(cmd::FilePrintPreview));
        auto *preview = qobject_cast<CReportPreview *>(frame.previewWidget());
        QVERIFY(preview);
        QTRY_COMPARE(rec.texts(), QStringList{kReadRefused});
        QCOMPARE(preview->previewWidget()->pageCount(), 0);
        QCOMPARE(waits.asked(), qint64(Connection::kBusyTimeoutMs));

        QSignalSpy painted(preview->previewWidget(), &QPrintPreviewWidget::paintRequested);
        preview->refresh();
        QTRY_COMPARE(painted.count(), 1);
        // A box the paint asked for would be shown by a zero timer before this one.
        bool after = false;
        QTimer::singleShot(0, [&] { after = true; });
        QTRY_VERIFY(after);
        QCOMPARE(rec.texts(), QStringList{kReadRefused});
        QCOMPARE(preview->previewWidget()->pageCount(), 0);

        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        preview->refresh();
        QTRY_COMPARE(preview->previewWidget()->pageCount(), 1);
        QCOMPARE(rec.texts(), QStringList{kReadRefused});
        preview->OnClose();
    }

    void previewInTheMainFrame()
    {
        testsupport::DatabaseFixture db;
        msg::Recorder rec;
        CMainFrame frame;
        frame.resize(1200, 900);
        frame.show();
        auto *viewer = new QWidget(frame.view(), Qt::Window);
        viewer->show();
        auto *hidden = new QWidget(frame.view(), Qt::Window); // a window that was not shown stays hidden

        // The viewer's "测试报告" sends 57609 from its own window.
        QVERIFY(pages::openPage(cmd::FilePrintPreview, viewer));
        auto *preview = qobject_cast<CReportPreview *>(frame.previewWidget());
        QVERIFY(preview);
        QCOMPARE(CReportPreview::showing(), preview);
        QTRY_COMPARE(preview->previewWidget()->pageCount(), 1);
        QVERIFY(!viewer->isVisible());
        QVERIFY(!frame.view()->isVisible());
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->parentWidget(), &frame);
        // The preview printer holds the capacity's sheet.
        QCOMPARE(preview->printer()->pageLayout().pageSize().size(QPageSize::Millimeter), QSizeF(299.9, 207.9));
        QCOMPARE(preview->pagesShown(), 1);

        // Two pages, kept in the profile; written only when changed.
        QVERIFY(!QSettings(CPyrotraceApp::registryKey(), CPyrotraceApp::appName()).contains("Settings/PreviewPages"));
        preview->pagesButton()->click();
        QCOMPARE(preview->pagesShown(), 2);
        QCOMPARE(preview->previewWidget()->viewMode(), QPrintPreviewWidget::FacingPagesView);
        QCOMPARE(profile::value(QStringLiteral("Settings"), QStringLiteral("PreviewPages"), 0).toInt(), 2);

        preview->closeButton()->click();
        QVERIFY(!frame.previewWidget());
        QVERIFY(viewer->isVisible());
        QVERIFY(!hidden->isVisible());
        QVERIFY(frame.view()->isVisible());
        QTRY_VERIFY(!CReportPreview::showing());

        // The next preview starts with the choice; 57609 from the hub itself.
        QVERIFY(frame.view()->OnCommand(cmd::FilePrintPreview));
        preview = qobject_cast<CReportPreview *>(frame.previewWidget());
        QVERIFY(preview);
        QCOMPARE(preview->pagesShown(), 2);
        QTRY_COMPARE(preview->previewWidget()->pageCount(), 1);

        // Its print button closes it and prints through the print dialog.
        int asked = 0;
        setPrinterChooser([&](QPrinter &, bool withDialog, QWidget *) {
            asked += withDialog;
            return false;
        });
        preview->printButton()->click();
        QCOMPARE(asked, 1);
        QVERIFY(!frame.previewWidget());
        QVERIFY(viewer->isVisible());
        QVERIFY(rec.boxes.isEmpty());
    }

    void previewShowsTheNewCompanyNameAndDefersMessages()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.exec(QStringLiteral("UPDATE SystemSettings SET \"Company Name\" = 'ACME'")));
        msg::Recorder rec;
        CMainFrame frame;
        frame.resize(1200, 900);
        frame.show();
        QVERIFY(frame.view()->OnCommand(cmd::FilePrintPreview));
        auto *preview = qobject_cast<CReportPreview *>(frame.previewWidget());
        QVERIFY(preview);
        QTRY_COMPARE(preview->previewWidget()->pageCount(), 1);
        // Each paint builds its model afresh: the name it prints is the stored one.
        QCOMPARE(buildReportModel(*m_state).texts.m_strCompany, QStringLiteral("ACME"));
        const auto shownPage = [&] { return preview->previewWidget()->grab().toImage(); };
        const QImage withAcme = shownPage();

        QSignalSpy painted(preview->previewWidget(), &QPrintPreviewWidget::paintRequested);
        CReportSettings dlg;
        dlg.show();
        dlg.nameEdit()->setText(QStringLiteral("NewCo"));
        dlg.saveButton()->click();
        QCOMPARE(painted.count(), 1);
        QCOMPARE(buildReportModel(*m_state).texts.m_strCompany, QStringLiteral("NewCo"));
        // The page shown is painted again with the new name: only the name
        // changed, so the page differs from the one before.
        QTRY_VERIFY(shownPage() != withAcme);

        // A message of the page's database steps comes after the paint.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM SystemSettings")));
        preview->refresh();
        QVERIFY(rec.boxes.isEmpty());
        QTRY_COMPARE(rec.texts(), QStringList{QStringLiteral("表内数据为空")});
        preview->OnClose();
    }

    // The preview shows the dotted lines dotted at any zoom: along the
    // densest black row (a temperature grid line), black column (a time
    // grid line) and red row (the difference curve's guide) of the shown
    // page, marks of a pixel or two with gaps of a few.
    void previewDrawsDots_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<double>("zoom"); // 0: the page fitted into the view
        for (const char *capacity : {"6", "12"})
            for (double zoom : {0.0, 1.0, 2.0})
                QTest::addRow("capacity %s, zoom %.0f", capacity, zoom) << QString::fromLatin1(capacity) << zoom;
    }
    void previewDrawsDots()
    {
        QFETCH(QString, capacity);
        QFETCH(double, zoom);
        testsupport::DatabaseFixture db;
        msg::Recorder rec;
        fillRunState(*m_state, capacity);
        // Two channels at 200 and 180 degrees, 75 apart at one sample: the
        // grid every 50 degrees and 30 s, the guide at 75 degrees.
        viewer::RunState &s = *m_state;
        s.header.validChannel = QStringLiteral("2");
        s.header.channelCount = 2;
        s.header.tcLocation = QStringLiteral("a1100000000000000a");
        s.channels.show[1] = true;
        s.samples.count = 600;
        for (int k = 0; k < s.samples.count; ++k) {
            s.samples.values[0][size_t(k)] = 200.f;
            s.samples.values[1][size_t(k)] = 180.f;
        }
        s.samples.values[1][300] = 125.f;
        s.deltaT.deltaTFrom = 0;
        s.deltaT.deltaTTo = s.samples.count;
        s.options.showDeltaT = true;

        CMainFrame frame;
        frame.resize(1200, 900);
        frame.show();
        QVERIFY(frame.view()->OnCommand(cmd::FilePrintPreview));
        auto *preview = qobject_cast<CReportPreview *>(frame.previewWidget());
        QVERIFY(preview);
        QTRY_COMPARE(preview->previewWidget()->pageCount(), 1);
        if (zoom > 0)
            preview->previewWidget()->setZoomFactor(zoom);
        const QImage image = preview->previewWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        preview->OnClose();

        const auto black = [](QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; };
        const auto red = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 100 && qBlue(c) < 100; };
        struct Line {
            const char *what;
            bool rows;
            std::function<bool(QRgb)> marked;
        };
        for (const Line &line :
             {Line{"grid", true, black}, Line{"time grid", false, black}, Line{"difference guide", true, red}}) {
            // The row or column with the most marked stretches, and their
            // lengths and the gaps between them.
            QList<int> marks, gaps;
            const int lines = line.rows ? image.height() : image.width();
            const int length = line.rows ? image.width() : image.height();
            for (int i = 0; i < lines; ++i) {
                QList<int> m, g;
                int run = 0, gap = -1; // no gap before the first mark
                for (int t = 0; t < length; ++t) {
                    if (line.marked(line.rows ? image.pixel(t, i) : image.pixel(i, t))) {
                        if (gap > 0)
                            g << gap;
                        gap = 0;
                        ++run;
                    } else {
                        if (run > 0)
                            m << run;
                        run = 0;
                        if (gap >= 0)
                            ++gap;
                    }
                }
                if (m.size() > marks.size()) {
                    marks = m;
                    gaps = g;
                }
            }
            std::sort(marks.begin(), marks.end());
            std::sort(gaps.begin(), gaps.end());
            const QString seen = QStringLiteral("%1: %2 marks, median %3, median gap %4")
                                     .arg(QLatin1String(line.what))
                                     .arg(marks.size())
                                     .arg(marks.isEmpty() ? -1 : marks[marks.size() / 2])
                                     .arg(gaps.isEmpty() ? -1 : gaps[gaps.size() / 2]);
            QVERIFY2(marks.size() >= 60, qPrintable(seen));
            QVERIFY2(marks[marks.size() / 2] <= 2, qPrintable(seen));
            QVERIFY2(gaps[gaps.size() / 2] >= 1 && gaps[gaps.size() / 2] <= 4, qPrintable(seen));
        }
        QVERIFY(rec.boxes.isEmpty());
    }

    void companyNameDialog()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.exec(QStringLiteral("UPDATE SystemSettings SET \"Company Name\" = 'ACME'")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO SystemSettings (\"Company Name\") VALUES ('Second')")));
        msg::Recorder rec;
        const QString first = QStringLiteral("SELECT \"Company Name\" FROM SystemSettings ORDER BY rowid LIMIT 1");
        {
            CReportSettings dlg;
            QCOMPARE(dlg.windowTitle(), QStringLiteral("公司名称"));
            dlg.show();
            QCOMPARE(dlg.nameEdit()->text(), QStringLiteral("ACME"));
            dlg.nameEdit()->setText(QStringLiteral("Other"));
            dlg.cancelButton()->click();
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(db.scalar(first).toString(), QStringLiteral("ACME"));
        }
        {
            CReportSettings dlg;
            dlg.show();
            dlg.nameEdit()->clear();
            dlg.saveButton()->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(db.scalar(first), QVariant(QString()));
            QCOMPARE(db.scalar(QStringLiteral("SELECT \"Company Name\" FROM SystemSettings ORDER BY rowid DESC")),
                     QVariant(QStringLiteral("Second")));
        }
        QVERIFY(rec.boxes.isEmpty());

        // Another program holds the file: the save says so once, with the
        // sentence of the held lock and the database's text, stores nothing
        // and keeps the dialog with the typed name; the next save stores it.
        {
            QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
            CReportSettings dlg;
            dlg.show();
            dlg.nameEdit()->setText(QStringLiteral("Typed"));
            testsupport::DatabasePeer peer(db.path());
            QVERIFY(peer.ok());
            QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
            testsupport::LetGoRecorder boxes;
            boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
            dlg.saveButton()->click();
            QCOMPARE(boxes.texts(),
                     QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.nameEdit()->text(), QStringLiteral("Typed"));
            QCOMPARE(db.scalar(first), QVariant(QString()));
            boxes.clear();
            dlg.saveButton()->click();
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(db.scalar(first).toString(), QStringLiteral("Typed"));
        }

        // An empty table: the message when it opens and when it saves, nothing stored, closed as saved.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM SystemSettings")));
        CReportSettings dlg;
        dlg.show();
        QCOMPARE(dlg.nameEdit()->text(), QString());
        dlg.nameEdit()->setText(QStringLiteral("ACME"));
        dlg.saveButton()->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(rec.texts(), QStringList(2, QStringLiteral("表内数据为空")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SystemSettings")).toInt(), 0);
    }

    void untouchedCompanyNameKeepsItsBytes_data()
    {
        QTest::addColumn<QString>("value"); // SQL
        QTest::newRow("not UTF-8") << "CAST(X'41434DFF45' AS TEXT)";
        QTest::newRow("huge") << "replace(hex(zeroblob(50000)), '0', '位')";
        QTest::newRow("integer") << "42";
        QTest::newRow("NULL") << "NULL";
    }

    // A stored name the edit cannot give back as its bytes: 保存 with the
    // name untouched writes nothing; an edited name is written.
    void untouchedCompanyNameKeepsItsBytes()
    {
        QFETCH(QString, value);
        testsupport::DatabaseFixture db;
        QVERIFY(db.exec(QStringLiteral("UPDATE SystemSettings SET \"Company Name\" = %1").arg(value)));
        const QString stored = QStringLiteral("SELECT typeof(\"Company Name\") || ':' || hex(\"Company Name\") "
                                              "FROM SystemSettings ORDER BY rowid LIMIT 1");
        const QString before = db.scalar(stored).toString();
        msg::Recorder rec;
        {
            CReportSettings dlg;
            dlg.show();
            dlg.saveButton()->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(db.scalar(stored).toString(), before);
        }
        CReportSettings dlg;
        dlg.show();
        dlg.nameEdit()->setText(dlg.nameEdit()->text() + QStringLiteral("厂"));
        dlg.saveButton()->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(db.scalar(QStringLiteral("SELECT \"Company Name\" FROM SystemSettings ORDER BY rowid LIMIT 1"))
                    .toString()
                    .endsWith(QStringLiteral("厂")));
        QVERIFY(rec.boxes.isEmpty());
    }
};

QTEST_MAIN(TestReportPrint)
#include "tst_reportprint.moc"

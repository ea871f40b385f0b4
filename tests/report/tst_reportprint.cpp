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
#include "shell/db/DbOperation.h"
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
#include <QtTest>

using namespace report;

namespace {

void fillRunState(const QString &capacity)
{
    viewer::RunState &s = viewer::runState();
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

// How the hub's print commands are registered by the program.
void registerPrintCommands()
{
    for (int id : {cmd::FilePrint, cmd::FilePrintDirect, cmd::FilePrintPreview})
        pages::registerPage(id, [id](QWidget *view) { OnPrintCommand(id, view); });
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

private slots:
    void init()
    {
        registerPrintCommands();
        fillRunState(QStringLiteral("6"));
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
        QVERIFY(viewer::runState().results.levelness.isEmpty());

        // Accepted: the page on the capacity's sheet.
        accept = true;
        frame.commandAction(cmd::FilePrint)->trigger();
        QCOMPARE(asked, 2);
        QVERIFY(QFile::exists(file));
        QCOMPARE(pageSize(file), QStringLiteral("850 x 589"));
        QCOMPARE(viewer::runState().results.levelness, QStringLiteral("0.0"));
    }

    void printDirectlyUsesNoDialog()
    {
        testsupport::DatabaseFixture db;
        fillRunState(QStringLiteral("12"));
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
        QCOMPARE(CReportPreview::current(), preview);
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
        QCOMPARE(theApp.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("PreviewPages"), 0), 2);

        preview->closeButton()->click();
        QVERIFY(!frame.previewWidget());
        QVERIFY(viewer->isVisible());
        QVERIFY(!hidden->isVisible());
        QVERIFY(frame.view()->isVisible());
        QTRY_VERIFY(!CReportPreview::current());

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
        frame.show();
        QVERIFY(frame.view()->OnCommand(cmd::FilePrintPreview));
        auto *preview = qobject_cast<CReportPreview *>(frame.previewWidget());
        QVERIFY(preview);
        QTRY_COMPARE(preview->previewWidget()->pageCount(), 1);
        QCOMPARE(reportView().m_strCompany, QStringLiteral("ACME"));

        QSignalSpy painted(preview->previewWidget(), &QPrintPreviewWidget::paintRequested);
        CReportSettings dlg;
        dlg.show();
        dlg.nameEdit()->setText(QStringLiteral("NewCo"));
        dlg.saveButton()->click();
        QCOMPARE(painted.count(), 1);
        QCOMPARE(reportView().m_strCompany, QStringLiteral("NewCo"));

        // A message of the page's database steps comes after the paint.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM SystemSettings")));
        preview->refresh();
        QVERIFY(rec.boxes.isEmpty());
        QTRY_COMPARE(rec.texts(), QStringList{QStringLiteral("表内数据为空")});
        preview->OnClose();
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
};

QTEST_MAIN(TestReportPrint)
#include "tst_reportprint.moc"

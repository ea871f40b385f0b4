#include "report/ReportPrinting.h"
#include "viewer/ReportPrinter.h"

#include "report/core/Report.h"
#include "shell/PageRegistry.h"
#include "shell/PreviewHost.h"
#include "shell/core/Commands.h"
#include "shell/core/MessageBox.h"
#include "shell/core/Profile.h"
#include "shell/db/ReadStep.h"
#include "viewer/core/RunState.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace report {

namespace {

PrinterChooser &chooser()
{
    static PrinterChooser c;
    return c;
}

bool platformChooser(QPrinter &printer, bool withDialog, QWidget *parent)
{
    if (withDialog) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    if (!printer.isValid()) {
        msg::show(parent, QStringLiteral("没有可用的打印机。"));
        return false;
    }
    return true;
}

bool choosePrinter(QPrinter &printer, bool withDialog, QWidget *parent)
{
    return chooser() ? chooser()(printer, withDialog, parent) : platformChooser(printer, withDialog, parent);
}

// Message boxes asked for while a preview page is painted wait until the
// paint is over: a modal box must not run inside the preview's painting.
// A box for a window that has gone since is not shown.
class DeferredBoxes {
public:
    DeferredBoxes() = default;
    DeferredBoxes(const DeferredBoxes &) = delete;
    DeferredBoxes &operator=(const DeferredBoxes &) = delete;
    ~DeferredBoxes()
    {
        for (const msg::HeldBoxes::Held &held : m_held.end())
            QTimer::singleShot(0, [held] {
                if (held.hadParent && !held.parent)
                    return;
                msg::showHeld(held);
            });
    }

private:
    msg::HeldBoxes m_held{msg::HeldBoxes::Questions::Hold};
};

QPointer<CReportPreview> &currentPreview()
{
    static QPointer<CReportPreview> p;
    return p;
}

// What one print or preview of the report paints: the write-back into the
// run state the screen also shows, then the model built once from the state
// and the database, whose reads are one step. None when the database refused
// one of them (told): nothing is printed from refused reads.
std::optional<ReportModel> reportToPaint(PrintedRun &run, QObject *parent)
{
    run.writeBack();
    ReportModel model = buildReportModel(run.state, parent);
    if (model.refused)
        return std::nullopt;
    return model;
}

const QString kSection = QStringLiteral("Settings");
const QString kEntry = QStringLiteral("PreviewPages");

} // namespace

PrintedRun::PrintedRun(viewer::RunState &state) : state(state), m_results(state.results), m_deltaT(state.deltaT) {}

void PrintedRun::writeBack()
{
    writeBackReportFigures(state, m_results, m_deltaT);
}

void setPrinterChooser(PrinterChooser c)
{
    chooser() = std::move(c);
}

void preparePrinter(QPrinter &printer, const QString &capacity)
{
    // A file has no unprintable margin: draw from the sheet's corner.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setFullPage(true);
    if (const std::optional<QPageSize> paper = reportPaper(capacity))
        // A printer that refuses the size prints on the paper it has.
        printer.setPageSize(*paper);
}

bool printReport(QPrinter &printer, PrintedRun run, QWidget *parent)
{
    preparePrinter(printer, run.state.header.channelNum);
    // The reads come before the printer starts, so a refused one prints no page.
    const std::optional<ReportModel> model = reportToPaint(run, parent);
    if (!model)
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        msg::show(parent, QStringLiteral("无法开始打印。"));
        return false;
    }
    paintReport(painter, printer, *model);
    return painter.end();
}

void OnPrintCommand(int id, QWidget *from, PrintedRun run)
{
    PreviewHost *host = PreviewHost::of(from);
    QWidget *view = host ? host->previewOwner() : from;
    switch (id) {
    case cmd::FilePrint:
    case cmd::FilePrintDirect: {
        QPrinter printer(QPrinter::HighResolution);
        viewer::applyReportPrinter(printer);
        if (choosePrinter(printer, id == cmd::FilePrint, view))
            printReport(printer, run, view);
        break;
    }
    case cmd::FilePrintPreview:
        openPreview(from, run);
        break;
    default:
        break;
    }
}

CReportPreview *openPreview(QWidget *from, PrintedRun run)
{
    if (CReportPreview *open = CReportPreview::showing()) {
        open->refresh();
        return open;
    }
    PreviewHost *host = PreviewHost::of(from);
    auto *preview = new CReportPreview(host ? host->previewOwner() : from, run);
    if (host) {
        host->beginPreview(preview);
    } else {
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->show();
    }
    return preview;
}

void refreshPreview()
{
    if (CReportPreview *p = CReportPreview::showing())
        p->refresh();
}

CReportPreview::CReportPreview(QWidget *view, PrintedRun run) : m_view(view), m_run(run)
{
    currentPreview() = this;
    m_printer = new QPrinter(QPrinter::HighResolution);
    viewer::applyReportPrinter(*m_printer);
    m_widget = new QPrintPreviewWidget(m_printer, this);
    m_widget->setObjectName(QStringLiteral("preview"));
    connect(m_widget, &QPrintPreviewWidget::paintRequested, this, &CReportPreview::paint);

    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    m_print = button(QStringLiteral("打印(&P)..."));
    // One page only: nothing to page through.
    button(QStringLiteral("下一页(&N)"))->setEnabled(false);
    button(QStringLiteral("上一页(&V)"))->setEnabled(false);
    m_pages = button(QString());
    QPushButton *zoomIn = button(QStringLiteral("放大(&I)"));
    QPushButton *zoomOut = button(QStringLiteral("缩小(&O)"));
    m_close = button(QStringLiteral("关闭(&C)"));
    bar->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_widget, 1);

    connect(m_print, &QPushButton::clicked, this, &CReportPreview::OnPreviewPrint);
    connect(m_pages, &QPushButton::clicked, this, &CReportPreview::OnTogglePages);
    connect(zoomIn, &QPushButton::clicked, m_widget, [this] { m_widget->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, m_widget, [this] { m_widget->zoomOut(); });
    connect(m_close, &QPushButton::clicked, this, &CReportPreview::OnClose);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &CReportPreview::OnClose);

    // The one- or two-page choice the operator made last time.
    setPages(profile::value(kSection, kEntry, 1).toInt() == 2);
}

CReportPreview::~CReportPreview()
{
    delete m_widget; // before the printer it previews on
    m_widget = nullptr;
    delete m_printer;
}

CReportPreview *CReportPreview::showing()
{
    return currentPreview();
}

void CReportPreview::paint(QPrinter *printer)
{
    DeferredBoxes boxes;
    preparePrinter(*printer, m_run.state.header.channelNum);
    // Every repaint reads afresh; a refusal is told once, not again until a
    // repaint has read without error. Refused, no page is shown.
    const std::optional<ReportModel> model = [this] {
        const db::ReadStep step(m_view, m_refusalTold);
        return reportToPaint(m_run, m_view);
    }();
    if (!model)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    paintReport(painter, *printer, *model);
    painter.end();
}

void CReportPreview::refresh()
{
    m_widget->updatePreview();
}

void CReportPreview::setPages(bool two)
{
    m_twoPages = two;
    if (two)
        m_widget->setViewMode(QPrintPreviewWidget::FacingPagesView);
    else
        m_widget->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_widget->fitInView();
    m_pages->setText(two ? QStringLiteral("一页(&O)") : QStringLiteral("两页(&T)"));
}

void CReportPreview::OnTogglePages()
{
    setPages(!m_twoPages);
    profile::setValue(kSection, kEntry, pagesShown());
}

void CReportPreview::OnClose()
{
    if (PreviewHost *host = PreviewHost::of(m_view); host && host->previewWidget() == this)
        host->endPreview();
    else
        close();
}

void CReportPreview::OnPreviewPrint()
{
    // The same page through the print command, so the print dialog comes up.
    QPointer<QWidget> view = m_view;
    OnClose();
    if (view)
        pages::openPage(cmd::FilePrint, view);
}

} // namespace report

#pragma once
// The main view's print commands for the one-page test report:
//   57607 print, with the print dialog (Ctrl+P, the preview's print button);
//   57608 print on the current printer, no dialog;
//   57609 the print preview, shown in the main frame in place of the hub
//         on the current printer, the run viewers hidden while it is open.
// Every page is painted by report::paintReport, from the model built once
// for it after the report's write-back, once the printer got the
// capacity's sheet. The model's reads are one step: when the database
// refuses one, the refusal is told once and no page is painted. The report
// is of the run state the commands are given: the one the run viewers
// share, so it prints the run opened last.

#include <QPointer>
#include <QWidget>

#include <functional>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace viewer {
struct AnalysisResults;
struct DifferenceCurve;
struct RunState;
} // namespace viewer

namespace report {

// The run a print command prints: the run state it reads, and the report's
// write-back into it. Made explicitly, where a print command is given the
// state the run viewers share, which outlives it; a const one only reads.
class PrintedRun {
public:
    explicit PrintedRun(viewer::RunState &state);
    // What the report reads.
    const viewer::RunState &state;
    // The report's own figures written into the state before each paint
    // (writeBackReportFigures: the levelness and the temperature-difference
    // curve).
    void writeBack();

private:
    viewer::AnalysisResults &m_results;
    viewer::DifferenceCurve &m_deltaT;
};

// Runs one print command on `run`; `from` is the widget that sent it (the
// hub view or a run viewer).
void OnPrintCommand(int id, QWidget *from, PrintedRun run);

// Gives the printer to print on: the print dialog (`withDialog`, false when
// cancelled) or the current printer as it is (false when there is none).
// Tests put their own, to print into a file or to cancel; an empty function
// puts the platform's back.
using PrinterChooser = std::function<bool(QPrinter &printer, bool withDialog, QWidget *parent)>;
void setPrinterChooser(PrinterChooser chooser);

// The sheet of the run's capacity on the printer (the orientation left as
// it is); a file printer draws from the sheet's corner, a real printer from
// its printable area.
void preparePrinter(QPrinter &printer, const QString &capacity);
// Prints the report of `run` on the prepared printer; false (and a message)
// when the database refused a read of the report (nothing printed) or the
// printer does not start.
bool printReport(QPrinter &printer, PrintedRun run, QWidget *parent);

// The open preview redraws its page (after the company name changed).
void refreshPreview();

class CReportPreview : public QWidget {
    Q_OBJECT
public:
    // The preview of `run`'s report.
    CReportPreview(QWidget *view, PrintedRun run);
    ~CReportPreview() override;

    // The preview open now, or null.
    static CReportPreview *showing();

    QPrintPreviewWidget *previewWidget() const { return m_widget; }
    QPrinter *printer() const { return m_printer; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *pagesButton() const { return m_pages; }
    QPushButton *closeButton() const { return m_close; }
    // 1 or 2 pages side by side.
    int pagesShown() const { return m_twoPages ? 2 : 1; }

    void refresh();
    void OnPreviewPrint();
    void OnTogglePages();
    void OnClose();

private:
    void paint(QPrinter *printer);
    void setPages(bool two);

    QPointer<QWidget> m_view;
    PrintedRun m_run;
    QPrinter *m_printer = nullptr;
    QPrintPreviewWidget *m_widget = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_pages = nullptr;
    QPushButton *m_close = nullptr;
    bool m_twoPages = false;
    bool m_refusalTold = false; // the last repaint's refused read was told
};

// Opens the preview of `run` in the main frame of `from` (or refreshes the
// open one).
CReportPreview *openPreview(QWidget *from, PrintedRun run);

} // namespace report

#pragma once
// The chart page's run selection: the product and run lists with their
// date range, choosing, deleting and detailing a run. A part of the page
// that writes nothing of the run state: a run it chooses is told by
// runChosen(), which the page answers with its run-open chain for that run.

#include "viewer/ChartPart.h"
#include "viewer/core/RunSelection.h"

#include "shell/db/ReadStep.h"

#include "shell/core/MessageBox.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class CMyList;
class QDateEdit;
class QLineEdit;
class QPushButton;

// What the run details dialog is given (the double-clicked run's row).
struct RunDetailsRequest {
    QString runId;
    QString date;
    QString recipeName;
    QString process; // column "制程"
    QString userName;
    QString location;
};

class ChartRunLists : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        CMyList *products = nullptr;
        CMyList *runs = nullptr;
        QPushButton *deleteButton = nullptr;
        QDateEdit *dateFrom = nullptr;
        QDateEdit *dateTo = nullptr;
        // The covers over the date pickers until a date is chosen.
        QLineEdit *coverFrom = nullptr;
        QLineEdit *coverTo = nullptr;
    };

    // `view` is the view state's run lists group, which it writes.
    // `runDetails` runs the run details dialog (the page's seam for tests;
    // when empty, CProfileDetails).
    ChartRunLists(const ChartPartContext &context, viewer::ViewState::RunLists &view, const Widgets &widgets,
                  const std::function<void(const RunDetailsRequest &)> &runDetails);

    // The lists from one read of every run's keys (viewer::runIndex): the
    // products, and the selected product's (or, with the first run's date as
    // the open run's, the first product's) runs. Returns the run id of the
    // first run listed (empty: none), the run the page opens at its start.
    QString FillLists(bool firstProduct = false);
    // A read step of the page's, told by the page's read flag, which the
    // run lists keep.
    db::ReadStep readStep();
    void OnProductClick(int row); // -1: the click found no row
    void OnRunClick(int row);
    void OnRunDblClick(int row);
    void OnDeleteRun();
    // The run a click chose was not opened (the database refused its read):
    // the run still open is marked again, with its own clock.
    void keepRunShown();
    // Whether boxes of an opening wait to be told: none do. Each is told as
    // its opening ends, or was told before and is not told again.
    bool holdsBoxes() const { return false; }

signals:
    // Run `runId` is the one to open (empty: none is listed).
    void runChosen(const QString &runId);

private:
    // A click of the run list's mouse: OnRunClick. What a run tells of
    // itself (a fault of its row, its recipe gone) is told once per opening,
    // by the run's key: at once when a click opens it, never again when the
    // run shown is clicked (a modal box then would take the second click of
    // a double-click), and before its details when it was opened since
    // without telling (m_toldRun).
    void runRowClicked(int row);

    void FillProductList(const viewer::RunKeys &runs);
    void FillRunList(const QByteArray &storedProduct);
    void FillRunList(const viewer::RunKeys &keys);
    void SelectFirstRun(viewer::RunKeys runs);
    QString firstRunId() const;
    void OnDateFromChange();
    void OnDateToChange();
    void reopenFirstRun();
    // A date picker changed: its cover goes, its bound in the view state is set.
    void dateChanged(QLineEdit *cover, QString &bound, QDateEdit *picker);
    // The open run's date is now `date`; the one before is kept for
    // keepRunShown().
    void chooseRunDate(const QString &date);
    // The run list marks the rows of `runId` alone; the last of them, or -1.
    int markRunRows(const QString &runId);

    ChartPartContext m_c;
    Owned<viewer::ViewState::RunLists> m_view;
    Widgets m_w;
    const std::function<void(const RunDetailsRequest &)> &m_runDetails;
    QList<QByteArray> m_productNames; // the listed products' names as stored, by row
    QString m_toldRun;                // the run whose boxes were told since it was last opened (its key)
    QString m_shownDate;              // the open run's date when the last run was chosen
    QDate m_shownFrom, m_shownTo;     // the pickers' dates the lists were filled by
};

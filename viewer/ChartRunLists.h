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
#include <QTimer>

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
    // Whether boxes of the last click's opening wait for the double-click
    // interval to pass.
    bool holdsBoxes() const { return m_heldBoxTimer.isActive(); }

signals:
    // Run `runId` is the one to open (empty: none is listed).
    void runChosen(const QString &runId);

private:
    // A click of the run list's mouse: OnRunClick, with the boxes the
    // opening tells held until no double-click can follow (a modal box shown
    // at once would take the second click). A double-click tells them before
    // the run's details open; the run's reopening after the details tells
    // only what was not told then, so that no box takes the next click.
    void runRowClicked(int row);
    void showHeldBoxes();
    void dropHeldBoxes();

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
    QList<QByteArray> m_productNames;        // the listed products' names as stored, by row
    QList<msg::HeldBoxes::Held> m_heldBoxes; // of the last click's opening, until m_heldBoxTimer
    QTimer m_heldBoxTimer;
    bool m_readFailureToldBefore = false; // the view's flag before the held boxes were told
    QString m_shownDate;                  // the open run's date when the last run was chosen
    QDate m_shownFrom, m_shownTo;         // the pickers' dates the lists were filled by
};

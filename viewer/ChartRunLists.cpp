// The chart page's run selection: the product and run lists with their
// date range, choosing, deleting and detailing runs.
#include "viewer/ChartRunLists.h"

#include "controls/MyList.h"
#include "shell/core/MessageBox.h"
#include "shell/db/ReadStep.h"
#include "viewer/ProfileDetails.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunSelection.h"

#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>

#include <utility>

using namespace viewer;

namespace {

const QColor kListRowRed(255, 0, 0);
const QColor kListRowBlack(0, 0, 0);

// A list's selection back on its marked row (the product or run shown),
// after a click whose read was refused: the list points at what is shown.
void selectMarkedRow(CMyList &list)
{
    list.clearSelection();
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.ItemTextColour(i) == kListRowRed)
            list.selectRow(i);
}

} // namespace

ChartRunLists::ChartRunLists(const ChartPartContext &context, ViewState::RunLists &view, const Widgets &widgets,
                             const std::function<void(const RunDetailsRequest &)> &runDetails)
    : m_c(context), m_view(view), m_w(widgets), m_runDetails(runDetails)
{
    connect(m_w.products, &CListCtrl::cellClicked, this, [this](int row, int) { OnProductClick(row); });
    connect(m_w.runs, &CListCtrl::cellClicked, this, [this](int row, int) { runRowClicked(row); });
    connect(m_w.runs, &CListCtrl::cellDoubleClicked, this, [this](int row, int) { OnRunDblClick(row); });
    connect(m_w.dateFrom, &QDateEdit::dateChanged, this, [this] { OnDateFromChange(); });
    connect(m_w.dateTo, &QDateEdit::dateChanged, this, [this] { OnDateToChange(); });
    connect(m_w.deleteButton, &QPushButton::clicked, this, [this] { OnDeleteRun(); });
    m_shownFrom = m_w.dateFrom->date();
    m_shownTo = m_w.dateTo->date();
}

void ChartRunLists::FillProductList(const RunKeys &runs)
{
    m_w.products->DeleteAllItems();
    const QList<ListedProduct> products = productsOf(runs);
    QList<QStringList> texts;
    texts.reserve(products.size());
    m_productNames.clear();
    for (const ListedProduct &p : products) {
        texts.append(QStringList{p.name});
        m_productNames << p.stored;
    }
    m_w.products->AppendItems(std::move(texts));
}

void ChartRunLists::FillRunList(const QByteArray &storedProduct)
{
    FillRunList(runKeys(storedProduct, m_view->dateFrom, m_view->dateTo, &m_c.host));
}

void ChartRunLists::FillRunList(const RunKeys &keys)
{
    m_w.runs->DeleteAllItems();
    // The date and RunID of every run are read now; the other columns of a
    // row when the list shows it or a caller asks for them.
    const auto keyText = [&](qsizetype row, qsizetype k) {
        return (k == 0 ? keys.date(row) : keys.runId(row)).toString();
    };
    m_w.runs->AppendItems(keys.size(), {0, kRunIdColumn}, keyText, [this](QList<QStringList> &rows) {
        const db::ReadStep reads = readStep();
        QList<RunRow> runs;
        runs.reserve(rows.size());
        for (const QStringList &row : rows) {
            RunRow r;
            r.date = row.value(0);
            r.runId = row.value(kRunIdColumn);
            runs << r;
        }
        readRunTexts(runs, &m_c.host);
        for (qsizetype i = 0; i < rows.size(); ++i)
            for (int c = 0; c < kRunColumns && c < rows[i].size(); ++c)
                rows[i][c] = runs[i].column(c);
    });
}

void ChartRunLists::SelectFirstRun(RunKeys runs)
{
    // Without runs the list's own read tells of the empty table too.
    if (runs.isEmpty())
        FillRunList(m_view->selectedProduct);
    else
        FillRunList(runKeysOf(std::move(runs), m_view->selectedProduct, m_view->dateFrom, m_view->dateTo));
}

QString ChartRunLists::firstRunId() const
{
    return m_w.runs->GetItemText(0, kRunIdColumn);
}

QString ChartRunLists::FillLists(bool firstProduct)
{
    // One read of every run's keys fills both lists. Refused (told by the
    // step), it listed nothing: the lists keep what they showed.
    const db::ReadStep reads = readStep();
    RunKeys runs = runIndex(&m_c.host);
    if (reads.failed())
        return firstRunId();
    FillProductList(runs);
    if (firstProduct)
        m_view->selectedProduct = m_productNames.value(0);
    SelectFirstRun(std::move(runs));
    if (firstProduct)
        m_view->runDate = m_w.runs->GetItemText(0, 0);
    return firstRunId();
}

db::ReadStep ChartRunLists::readStep()
{
    return db::ReadStep(&m_c.host, m_view->readFailureTold);
}

void ChartRunLists::reopenFirstRun()
{
    // The run the list now names first is the one loaded, so the chart,
    // the report and trimming all work on the same run.
    chooseRunDate(m_w.runs->GetItemText(0, 0));
    m_w.runs->SetAllItemTextColours(kListRowBlack);
    m_w.runs->SetItemTextColour(0, kListRowRed);
    m_toldRun = firstRunId();
    emit runChosen(m_toldRun);
}

void ChartRunLists::OnDateFromChange()
{
    dateChanged(m_w.coverFrom, m_view->dateFrom, m_w.dateFrom);
}

void ChartRunLists::OnDateToChange()
{
    dateChanged(m_w.coverTo, m_view->dateTo, m_w.dateTo);
}

void ChartRunLists::dateChanged(QLineEdit *cover, QString &bound, QDateEdit *picker)
{
    // The picker shows from now on, and the lists and the run follow the range.
    const bool covered = cover->isVisible();
    cover->hide();
    const QString shownBound = std::exchange(bound, dateBound(picker->date()));
    QDate &shownDate = picker == m_w.dateFrom ? m_shownFrom : m_shownTo;
    const db::ReadStep reads = readStep();
    FillLists();
    if (reads.failed()) {
        // Refused (told once): the lists, the run and the range stay as they
        // were, and the picker shows the date they were listed by again.
        bound = shownBound;
        const QSignalBlocker quiet(picker);
        picker->setDate(shownDate);
        cover->setVisible(covered);
        return;
    }
    shownDate = picker->date();
    m_c.repaint(dateChangeBand());
    reopenFirstRun();
}

void ChartRunLists::OnProductClick(int row)
{
    if (row < 0 || row >= m_w.products->GetItemCount())
        return;
    const db::ReadStep reads = readStep();
    const QByteArray product = m_productNames.value(row);
    RunKeys keys = runKeys(product, m_view->dateFrom, m_view->dateTo, &m_c.host);
    // Refused (told), the read listed no run: the lists, their marks and the
    // run shown stay as they were.
    if (reads.failed()) {
        selectMarkedRow(*m_w.products);
        return;
    }
    m_w.products->SetAllItemTextColours(kListRowBlack);
    m_w.runs->SetAllItemTextColours(kListRowBlack);
    m_w.runs->SetItemTextColour(0, kListRowRed);
    m_w.products->SetItemTextColour(row, kListRowRed);
    m_view->selectedProduct = product;
    FillRunList(keys);
    chooseRunDate(m_w.runs->GetItemText(0, 0));
    m_toldRun = firstRunId();
    emit runChosen(m_toldRun);
}

void ChartRunLists::OnRunClick(int row)
{
    if (row < 0 || row >= m_w.runs->GetItemCount())
        return;
    m_w.runs->SetAllItemTextColours(kListRowBlack);
    m_w.runs->SetItemTextColour(row, kListRowRed);
    const QString runId = m_w.runs->GetItemText(row, kRunIdColumn);
    chooseRunDate(m_w.runs->GetItemText(row, 0));
    m_w.deleteButton->setEnabled(true);
    if (runId != m_c.state.header.runId)
        m_toldRun = runId; // told as it opens
    emit runChosen(runId);
}

void ChartRunLists::keepRunShown()
{
    // The clicked row gives its mark and its selection back to the run
    // still shown.
    m_view->runDate = m_shownDate;
    markRunRows(m_c.state.header.runId);
    selectMarkedRow(*m_w.runs);
    m_toldRun.clear();
}

void ChartRunLists::chooseRunDate(const QString &date)
{
    m_shownDate = std::exchange(m_view->runDate, date);
}

int ChartRunLists::markRunRows(const QString &runId)
{
    m_w.runs->SetAllItemTextColours(kListRowBlack);
    int marked = -1;
    for (int i = 0; i < m_w.runs->GetItemCount(); ++i)
        if (m_w.runs->GetItemText(i, kRunIdColumn) == runId) {
            m_w.runs->SetItemTextColour(i, kListRowRed);
            marked = i;
        }
    return marked;
}

void ChartRunLists::runRowClicked(int row)
{
    const bool listed = row >= 0 && row < m_w.runs->GetItemCount();
    const QString runId = listed ? m_w.runs->GetItemText(row, kRunIdColumn) : QString();
    if (runId.isEmpty() || runId != m_c.state.header.runId) {
        OnRunClick(row);
        return;
    }
    // The run shown is opened again; what it tells of itself was told when
    // it was opened (or is told before its details), so no box stands
    // between this click and the second one of a double-click. A refused
    // read is the step's to tell, when the hold has ended.
    const db::ReadStep reads = readStep();
    msg::HeldBoxes toldBefore;
    OnRunClick(row);
}

void ChartRunLists::OnRunDblClick(int row)
{
    if (row < 0 || row >= m_w.runs->GetItemCount())
        return;
    RunDetailsRequest r;
    r.date = m_w.runs->GetItemText(row, 0);
    r.recipeName = m_w.runs->GetItemText(row, 1);
    r.process = m_w.runs->GetItemText(row, 4);
    r.runId = m_w.runs->GetItemText(row, kRunIdColumn);
    r.location = m_w.runs->GetItemText(row, 6);
    if (r.runId.isEmpty())
        return;
    // What the run tells of itself is told before its details: when the
    // click of this double-click opened it, it has been; else it is opened
    // again now.
    {
        const db::ReadStep reads = readStep();
        if (m_toldRun != r.runId)
            emit runChosen(r.runId);
        r.userName = runUserName(r.runId, &m_c.host);
    }
    if (m_runDetails) {
        m_runDetails(r);
    } else {
        CProfileDetails details(&m_c.host, m_c.state);
        details.m_strRunID = r.runId;
        details.m_strDate = r.date;
        details.m_strRecipeName = r.recipeName;
        details.m_strComment = r.process;
        details.m_strUserName = r.userName;
        details.m_strLocation = r.location;
        details.exec();
    }
    // The run's product as the dialog may have changed it; the lists again
    // and the run reopened, with what the dialog saved. What the run tells
    // of itself was told before the details and is told before its next
    // ones: a box here would stand between the details and the operator's
    // next click. A refused read is the step's to tell.
    const db::ReadStep reads = readStep();
    m_view->selectedProduct = storedProductName(viewer::runProductId(r.runId, &m_c.host), &m_c.host);
    FillLists();
    const int shownRow = markRunRows(r.runId);
    chooseRunDate(shownRow < 0 ? r.date : m_w.runs->GetItemText(shownRow, 0));
    {
        msg::HeldBoxes toldBefore;
        emit runChosen(r.runId);
    }
    m_toldRun.clear();
}

void ChartRunLists::OnDeleteRun()
{
    // No run listed (none could be read): nothing to delete, nothing to say.
    if (m_w.runs->GetItemCount() == 0)
        return;
    if (m_w.runs->GetItemCount() == 1) {
        msg::show(&m_c.host, lastRunText());
        return;
    }
    int last = -1;
    for (const QModelIndex &index : m_w.runs->selectionModel()->selectedRows())
        last = std::max(last, index.row());
    if (last < 0) {
        msg::show(&m_c.host, noRunSelectedText());
        return;
    }
    const QString date = m_w.runs->GetItemText(last, 0);
    const QString runId = m_w.runs->GetItemText(last, kRunIdColumn);
    const bool enabled = m_w.deleteButton->isEnabled();
    const msg::Answer answer = msg::show(&m_c.host, deleteRunQuestion(date), deleteRunCaption(), msg::Buttons::YesNo);
    m_w.deleteButton->setEnabled(false);
    if (answer != msg::Answer::Yes)
        return;
    // Refused (told once): the lists, the run and the button are as they
    // were, so the same delete can be pressed again.
    if (deleteRun(runId, &m_c.host) < 0) {
        m_w.deleteButton->setEnabled(enabled);
        return;
    }
    const db::ReadStep reads = readStep();
    FillLists();
    reopenFirstRun();
}

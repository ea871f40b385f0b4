// The chart page's run selection and legend: the product and run lists
// with their date range, opening, deleting and detailing runs, the channel
// swatches and the show-all box. Members of CProfilerViewerPage1, apart
// from its frame (ProfilerViewerPage1.cpp).
#include "viewer/ProfilerViewerPage1.h"

#include "controls/MyList.h"
#include "controls/MyStatic.h"
#include "shell/core/MessageBox.h"
#include "viewer/MyColour.h"
#include "viewer/ProfileDetails.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunSelection.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

using namespace viewer;

namespace {

// Red marks the chosen product or run row; the other rows are set back to black before a new mark
// is placed.
const QColor kRowRed(255, 0, 0);
const QColor kRowBlack(0, 0, 0);

} // namespace

// ---- run selection ----

void CProfilerViewerPage1::FillProductList(const RunKeys &runs)
{
    m_productList->DeleteAllItems();
    const QList<ListedProduct> products = productsOf(runs);
    QList<QStringList> texts;
    texts.reserve(products.size());
    // m_productNames is rebuilt in step with the rows, so list row i names the stored product
    // m_productNames[i] that OnProductClick and FillLists read by row index.
    m_productNames.clear();
    for (const ListedProduct &p : products) {
        texts.append(QStringList{p.name});
        m_productNames << p.stored;
    }
    m_productList->AppendItems(std::move(texts));
}

void CProfilerViewerPage1::FillRunList(const QByteArray &storedProduct)
{
    // Reads the keys of that stored product's runs between the view's from and to dates, then
    // lists them.
    FillRunList(runKeys(storedProduct, m_view.dateFrom, m_view.dateTo, this));
}

void CProfilerViewerPage1::FillRunList(const RunKeys &keys)
{
    m_runList->DeleteAllItems();
    // The date and RunID of every run are read now; the other columns of a
    // row when the list shows it or a caller asks for them.
    const auto keyText = [&](qsizetype row, qsizetype k) {
        return (k == 0 ? keys.date(row) : keys.runId(row)).toString();
    };
    // The second callback fills the other columns of a batch of rows: it builds one RunRow per row
    // from its date and RunID, lets readRunTexts fill them, then copies the columns back, stopping
    // at kRunColumns or the row's length; runs[i] belongs to rows[i] because both keep the same
    // order.
    m_runList->AppendItems(keys.size(), {0, kRunIdColumn}, keyText, [this](QList<QStringList> &rows) {
        QList<RunRow> runs;
        runs.reserve(rows.size());
        for (const QStringList &row : rows) {
            RunRow r;
            r.date = row.value(0);
            r.runId = row.value(kRunIdColumn);
            runs << r;
        }
        readRunTexts(runs, this);
        for (qsizetype i = 0; i < rows.size(); ++i)
            for (int c = 0; c < kRunColumns && c < rows[i].size(); ++c)
                rows[i][c] = runs[i].column(c);
    });
}

// With no keys given, the run list rereads the selected product's runs itself; given keys are
// narrowed to the selected product and date range without another full read.
void CProfilerViewerPage1::SelectFirstRun(RunKeys runs)
{
    // Without runs the list's own read tells of the empty table too.
    if (runs.isEmpty())
        FillRunList(m_view.selectedProduct);
    else
        FillRunList(runKeysOf(std::move(runs), m_view.selectedProduct, m_view.dateFrom, m_view.dateTo));
    // Row 0's RunID becomes the state's run, so the first listed run is the one opened next.
    m_state->runId = m_runList->GetItemText(0, kRunIdColumn);
}

void CProfilerViewerPage1::FillLists(bool firstProduct)
{
    // One read of every run's keys fills both lists.
    RunKeys runs = runIndex(this);
    FillProductList(runs);
    // With no products listed, QList::value gives an empty name.
    if (firstProduct)
        m_view.selectedProduct = m_productNames.value(0);
    SelectFirstRun(std::move(runs));
}

void CProfilerViewerPage1::reopenFirstRun()
{
    // The run the list now names first is the one loaded, so the chart,
    // the report and trimming all work on the same run.
    m_view.runDate = m_runList->GetItemText(0, 0);
    m_runList->SetAllItemTextColours(kRowBlack);
    m_runList->SetItemTextColour(0, kRowRed);
    // In both callers FillLists has just set m_state->runId from row 0 through SelectFirstRun, so
    // it matches the date taken here.
    OpenRun();
}

void CProfilerViewerPage1::OnDateFromChange()
{
    // The new bound is taken from the picker's date once the cover is hidden.
    m_coverFrom->hide();
    m_view.dateFrom = dateBound(m_dateFrom->date());
    FillLists();
    InvalidateChart(dateChangeBand());
    reopenFirstRun();
}

void CProfilerViewerPage1::OnDateToChange()
{
    m_coverTo->hide();
    m_view.dateTo = dateBound(m_dateTo->date());
    FillLists();
    InvalidateChart(dateChangeBand());
    reopenFirstRun();
}

void CProfilerViewerPage1::OnProductClick(int row)
{
    if (row < 0 || row >= m_productList->GetItemCount())
        return;
    // Every row of both lists goes black, then the clicked product and run row 0 go red.
    m_productList->SetAllItemTextColours(kRowBlack);
    m_runList->SetAllItemTextColours(kRowBlack);
    m_runList->SetItemTextColour(0, kRowRed);
    m_productList->SetItemTextColour(row, kRowRed);
    m_view.selectedProduct = m_productNames.value(row);
    FillRunList(m_view.selectedProduct);
    // The refilled list's first run becomes the state's run, and its date the view's run date,
    // before it opens.
    m_state->runId = m_runList->GetItemText(0, kRunIdColumn);
    m_view.runDate = m_runList->GetItemText(0, 0);
    OpenRun();
}

void CProfilerViewerPage1::OnRunClick(int row)
{
    if (row < 0 || row >= m_runList->GetItemCount())
        return;
    m_runList->SetAllItemTextColours(kRowBlack);
    m_runList->SetItemTextColour(row, kRowRed);
    const QString runId = m_runList->GetItemText(row, kRunIdColumn);
    m_view.runDate = m_runList->GetItemText(row, 0);
    // A run click enables Delete; OnDeleteRun turns it off once its question has been answered.
    m_btnDelete->setEnabled(true);
    m_state->runId = runId;
    OpenRun();
}

void CProfilerViewerPage1::OnRunDblClick(int row)
{
    if (row < 0 || row >= m_runList->GetItemCount())
        return;
    // The details come from the row's columns 0, 1, 4, kRunIdColumn and 6; a row without a RunID
    // opens nothing.
    RunDetailsRequest r;
    r.date = m_runList->GetItemText(row, 0);
    r.recipeName = m_runList->GetItemText(row, 1);
    r.process = m_runList->GetItemText(row, 4);
    r.runId = m_runList->GetItemText(row, kRunIdColumn);
    r.location = m_runList->GetItemText(row, 6);
    if (r.runId.isEmpty())
        return;
    r.userName = runUserName(r.runId, this);
    // A runDetails callback, when set, is used instead of the modal CProfileDetails dialog.
    if (m_dialogs.runDetails) {
        m_dialogs.runDetails(r);
    } else {
        CProfileDetails details(this);
        details.m_strRunID = r.runId;
        details.m_strDate = r.date;
        details.m_strRecipeName = r.recipeName;
        details.m_strComment = r.process;
        details.m_strUserName = r.userName;
        details.m_strLocation = r.location;
        details.exec();
    }
    // The run's product as the dialog may have changed it; the lists again
    // and the run reopened, with what the dialog saved.
    m_view.selectedProduct = storedProductName(viewer::runProductId(r.runId, this), this);
    FillLists();
    m_state->runId = r.runId;
    m_view.runDate = r.date;
    m_runList->SetAllItemTextColours(kRowBlack);
    // Every row with the run's ID goes red and the run date is taken from the last such row; when
    // the refilled list no longer holds the run, the date stays the clicked row's.
    for (int i = 0; i < m_runList->GetItemCount(); ++i)
        if (m_runList->GetItemText(i, kRunIdColumn) == r.runId) {
            m_runList->SetItemTextColour(i, kRowRed);
            m_view.runDate = m_runList->GetItemText(i, 0);
        }
    OpenRun();
}

void CProfilerViewerPage1::OnDeleteRun()
{
    // The only listed run is never deleted.
    if (m_runList->GetItemCount() == 1) {
        msg::show(this, lastRunText());
        return;
    }
    int last = -1;
    // Of several selected rows the lowest in the list is deleted: with rows 2 and 5 selected, last
    // ends as 5.
    for (const QModelIndex &index : m_runList->selectionModel()->selectedRows())
        last = std::max(last, index.row());
    if (last < 0) {
        msg::show(this, noRunSelectedText());
        return;
    }
    const QString date = m_runList->GetItemText(last, 0);
    const QString runId = m_runList->GetItemText(last, kRunIdColumn);
    const msg::Answer answer = msg::show(this, deleteRunQuestion(date), deleteRunCaption(), msg::Buttons::YesNo);
    // The button goes off whatever the answer, so a declined delete needs another run click before
    // Delete is enabled again.
    m_btnDelete->setEnabled(false);
    if (answer != msg::Answer::Yes)
        return;
    deleteRun(runId, this);
    FillLists();
    reopenFirstRun();
}

QString CProfilerViewerPage1::recipeNameOf(const QString &runId) const
{
    // Column 1 of the first row with that RunID; a run not listed gives an empty string.
    for (int i = 0; i < m_runList->GetItemCount(); ++i)
        if (m_runList->GetItemText(i, kRunIdColumn) == runId)
            return m_runList->GetItemText(i, 1);
    return {};
}

// ---- legend ----

void CProfilerViewerPage1::applyLegend()
{
    // Swatch i shows m_legend[i]: its design rectangle scaled to the page by device(), its colour
    // and its enabled and visible states.
    for (int i = 0; i < kChannels; ++i) {
        const Swatch &sw = m_legend[i];
        CMyStatic *w = m_swatches[i];
        w->setGeometry(device(swatchRect(sw, i)));
        w->SetBackColour(QColor::fromRgb(sw.colour));
        w->setEnabled(sw.enabled);
        w->setVisible(sw.visible);
        w->update();
    }
}

void CProfilerViewerPage1::LoadChannelSettings(const QString &productId)
{
    const SmallSwatches small = viewer::loadChannelSettings(*m_state, productId, this);
    placeChannelSettings(m_legend, *m_state, small);
    // Cursor table row i takes channel i's colour, matching the swatches applied next.
    for (int i = 0; i < kChannels; ++i)
        m_cursorTable->SetItemTextColour(i, QColor::fromRgb(m_state->channelColour[i]));
    applyLegend();
    InvalidateChart();
}

void CProfilerViewerPage1::LayoutLegend()
{
    viewer::layoutLegend(m_legend, m_state->tcLocation);
    applyLegend();
}

void CProfilerViewerPage1::SyncShowAllBox(const QString &productId)
{
    // The box changes only when a state is found for the product and location; otherwise it keeps
    // its check.
    if (const std::optional<bool> on = showAllBoxState(productId, m_state->tcLocation, this))
        m_showAll->setChecked(*on);
}

void CProfilerViewerPage1::refreshAfterLegendChange()
{
    // A channel shown now is corrected like every other shown channel,
    // whatever was shown when the run was opened.
    recorrectSamples(*m_state);
    // The profile is analysed again only in report mode 0.
    if (m_state->reportMode == 0)
        viewer::analyseProfile(*m_state);
}

void CProfilerViewerPage1::OnShowAllChannels()
{
    const QString product = viewer::runProductId(m_state->runId, this);
    // Only a checked box shows every channel; unchecked, the stored settings are just reloaded.
    if (m_showAll->isChecked())
        showAllChannels(product, this);
    LoadChannelSettings(product);
    LayoutLegend();
    refreshAfterLegendChange();
}

void CProfilerViewerPage1::OnChannelSwatch(int n)
{
    // n counts channels from 1, so valid values run from 1 to kChannels.
    if (n < 1 || n > kChannels)
        return;
    m_view.zoomed = true;
    {
        CMyColour popup;
        popup.m_nChannel = n;
        popup.m_strProductID = viewer::runProductId(m_state->runId, this);
        // A runColourPopup callback, when set, gets the popup instead of running it modally;
        // either way the popup is gone before the settings are reloaded.
        if (m_dialogs.runColourPopup)
            m_dialogs.runColourPopup(popup);
        else
            popup.exec();
    }
    LoadChannelSettings(viewer::runProductId(m_state->runId, this));
    LayoutLegend();
    SyncShowAllBox(viewer::runProductId(m_state->runId, this));
    refreshAfterLegendChange();
    InvalidateChart(legendBand(m_state->chartSize));
}

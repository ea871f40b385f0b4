#include "controls/ListCtrl.h"

#include <QHeaderView>

#include <memory>
#include <vector>

namespace {

constexpr int kFormatRole = Qt::UserRole + 1;
constexpr int kDataRole = Qt::UserRole;

Qt::Alignment alignmentFor(int format)
{
    switch (format) {
    case CListCtrl::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CListCtrl::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

CListCtrl::CListCtrl(QWidget *parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Columns may be as narrow as the pages make them; sideways scrolling
    // goes by pixels, up and down by rows.
    horizontalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

CListCtrl::~CListCtrl() = default;

int CListCtrl::InsertColumn(int column, const QString &heading, int format, int width)
{
    column = qBound(0, column, columnCount());
    insertColumn(column);
    auto *header = new QTableWidgetItem(heading);
    header->setData(kFormatRole, format);
    header->setTextAlignment(alignmentFor(format));
    setHorizontalHeaderItem(column, header);
    setColumnWidth(column, width);
    for (int row = 0; row < rowCount(); ++row)
        cell(row, column);
    return column;
}

int CListCtrl::GetColumnFormat(int column) const
{
    const QTableWidgetItem *header = horizontalHeaderItem(column);
    return header ? header->data(kFormatRole).toInt() : Left;
}

QTableWidgetItem *CListCtrl::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QTableWidgetItem *it = item(row, column);
    if (!it) {
        it = newCell(column);
        const_cast<CListCtrl *>(this)->setItem(row, column, it);
    }
    return it;
}

QTableWidgetItem *CListCtrl::newCell(int column) const
{
    auto *it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    it->setTextAlignment(alignmentFor(GetColumnFormat(column)));
    if (column == 0 && m_bCheckBoxes) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    return it;
}

void CListCtrl::AppendItems(const QList<QStringList> &rows)
{
    if (rows.isEmpty())
        return;
    const int columns = columnCount();
    // One empty cell per column, cloned for every row: the column's format
    // is looked up once, not once a cell.
    std::vector<std::unique_ptr<QTableWidgetItem>> prototypes;
    prototypes.reserve(columns);
    for (int c = 0; c < columns; ++c)
        prototypes.emplace_back(newCell(c));
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    const int first = rowCount();
    setRowCount(first + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &texts = rows[r];
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem *it = prototypes[c]->clone();
            if (c < texts.size())
                it->setText(texts[c]);
            setItem(first + r, c, it);
        }
    }
    setUpdatesEnabled(updates);
}

int CListCtrl::InsertItem(int row, const QString &text)
{
    row = qBound(0, row, rowCount());
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c)
        cell(row, c);
    SetItemText(row, 0, text);
    return row;
}

bool CListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    removeRow(row);
    return true;
}

bool CListCtrl::SetItemText(int row, int column, const QString &text)
{
    QTableWidgetItem *it = cell(row, column);
    if (!it)
        return false;
    it->setText(text);
    return true;
}

QString CListCtrl::GetItemText(int row, int column) const
{
    const QTableWidgetItem *it = cell(row, column);
    return it ? it->text() : QString();
}

bool CListCtrl::SetItemData(int row, quint32 data)
{
    QTableWidgetItem *it = cell(row, 0);
    if (!it)
        return false;
    it->setData(kDataRole, data);
    return true;
}

quint32 CListCtrl::GetItemData(int row) const
{
    const QTableWidgetItem *it = cell(row, 0);
    return it ? it->data(kDataRole).toUInt() : 0;
}

bool CListCtrl::SetCheck(int row, bool checked)
{
    QTableWidgetItem *it = cell(row, 0);
    if (!it)
        return false;
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return true;
}

bool CListCtrl::GetCheck(int row) const
{
    const QTableWidgetItem *it = cell(row, 0);
    return it && it->checkState() == Qt::Checked;
}

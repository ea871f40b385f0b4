/*
 * Paints column 3 as a colour swatch and turns left clicks into in-place edits or colour choices.
 * A click goes through HitTestEx to find the row and column, then is handled according to
 * m_clickMode. For columns 1 and 2, EditSubItem places a CListCellEdit using EditRect, and the
 * edit's ended signal comes back to OnEndLabelEdit, which writes the text into the cell. A swatch
 * click either opens the shared colour picker, storing the result in the row's item data, or asks
 * for the details. Any scroll ends an open edit first.
 */
#include "controls/ListCtrlEx.h"

#include "controls/ControlId.h"
#include "controls/ListCellEdit.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// One picker for the whole process, shared by every list; an empty one means the stock dialog.
CListCtrlEx::ColourPicker &colourPicker()
{
    static CListCtrlEx::ColourPicker picker;
    return picker;
}

std::optional<QColor> pickColour(QWidget *parent)
{
    if (colourPicker())
        return colourPicker()(parent);
    const QColor c = QColorDialog::getColor(Qt::black, parent);
    // The dialog returns an invalid colour when cancelled.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

// Column 3 is a swatch of the row's colour: a rectangle on the cell less one
// pixel at the left and the bottom, filled one pixel in with the colour; no
// text and none of the default drawing.
class SwatchDelegate : public QStyledItemDelegate {
public:
    explicit SwatchDelegate(CListCtrlEx *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != CListCtrlEx::kSwatchColumn) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QRect cell = option.rect;
        const QRect frame(cell.x() + 1, cell.y(), cell.width() - 1, cell.height() - 1);
        painter->save();
        painter->setPen(Qt::black);
        painter->setBrush(Qt::white);
        // With a pen, drawRect covers one pixel more than the rectangle in each direction, so the
        // frame is shrunk by one to stay on the cell.
        painter->drawRect(frame.adjusted(0, 0, -1, -1));
        painter->fillRect(frame.adjusted(1, 1, -1, -1), m_list->RowColour(index.row()));
        painter->restore();
    }

private:
    CListCtrlEx *m_list;
};

} // namespace

void CListCtrlEx::SetColourPicker(ColourPicker picker)
{
    colourPicker() = std::move(picker);
}

int CListCtrlEx::HitColumn(const QList<int> &widths, int rowLeft, int x)
{
    // Both edges count, so x on a border hits the left column. With widths {50, 80} and rowLeft 0,
    // x = 50 gives column 0 and x = 51 gives column 1.
    int left = rowLeft;
    for (int c = 0; c < widths.size(); ++c) {
        if (left <= x && x <= left + widths[c])
            return c;
        left += widths[c];
    }
    return -1;
}

std::optional<WinRect> CListCtrlEx::EditRect(int rowLeft, int rowTop, int rowBottom, int offset, int width,
                                             int clientRight)
{
    if (width <= 4)
        return std::nullopt;
    WinRect r;
    // For example, rowLeft -10, offset 100, width 80 and clientRight 150 give left 94 and right
    // min(171, 150) = 150.
    r.left = rowLeft + offset + 4;
    r.top = rowTop;
    r.bottom = rowBottom;
    r.right = qMin(r.left + width - 3, clientRight);
    return r;
}

CListCtrlEx::CListCtrlEx(QWidget *parent) : CListCtrl(parent)
{
    setItemDelegate(new SwatchDelegate(this));
}

CListCtrlEx::~CListCtrlEx() = default;

void CListCtrlEx::SetRowColour(int row, const QColor &colour)
{
    // Only the 24 colour bits are kept; RowColour puts back a fully opaque alpha.
    SetItemData(row, colour.rgb() & 0xFFFFFFu);
}

QColor CListCtrlEx::RowColour(int row) const
{
    return QColor(QRgb(GetItemData(row) | 0xFF000000u));
}

int CListCtrlEx::HitTestEx(const QPoint &point, int *column) const
{
    // The column reads -1 even when the point misses every row.
    if (column)
        *column = -1;
    const int row = rowAt(point.y());
    if (row < 0)
        return -1;
    QList<int> widths;
    for (int c = 0; c < GetColumnCount(); ++c)
        widths.append(columnWidth(c));
    if (column)
        *column = HitColumn(widths, -horizontalOffset(), point.x());
    return row;
}

CListCellEdit *CListCtrlEx::EditSubItem(int row, int column)
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    // The row must be visible, at least in part.
    auto rowVisible = [this, row] {
        const int top = rowViewportPosition(row);
        return top + rowHeight(row) > 0 && top < viewport()->height();
    };
    // If the row is still not visible after scrolling to it, no edit is opened.
    if (!rowVisible()) {
        scrollTo(model()->index(row, qBound(0, column, GetColumnCount() - 1)));
        if (!rowVisible())
            return nullptr;
    }
    const int rowTop = rowViewportPosition(row);
    const int rowBottom = rowTop + rowHeight(row);
    if (column < 0 || column >= GetColumnCount() || columnWidth(column) <= 4)
        return nullptr;

    int offset = 0;
    for (int c = 0; c < column; ++c)
        offset += columnWidth(c);
    const int clientRight = viewport()->width();
    int rowLeft = -horizontalOffset();
    // offset + rowLeft is the column's left edge in viewport pixels.
    if (offset + rowLeft < 0 || offset + rowLeft > clientRight) {
        // Bring the column's left edge into view; the row moves with it.
        horizontalScrollBar()->setValue(offset);
        rowLeft = -horizontalOffset();
    }

    const auto rect = EditRect(rowLeft, rowTop, rowBottom, offset, columnWidth(column), clientRight);
    if (!rect)
        return nullptr;

    // GetItemText reads a pending row's page first, so the edit opens with the full text.
    auto *edit = new CListCellEdit(this, row, column, GetItemText(row, column));
    controlid::set(edit, kEditId);
    connect(edit, &CListCellEdit::ended, this, &CListCtrlEx::OnEndLabelEdit);
    switch (GetColumnFormat(column)) {
    case Right:
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Centre:
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    default:
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
    edit->setGeometry(rect->toQRect());
    edit->show();
    edit->setFocus();
    // A QPointer clears itself once the edit's deferred delete has run.
    m_pEdit = edit;
    return edit;
}

void CListCtrlEx::OnEndLabelEdit(int row, int column, const std::optional<QString> &text)
{
    // A cancelled edit leaves the cell as it was.
    if (text)
        SetItemText(row, column, *text);
}

void CListCtrlEx::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first so the row is selected before any edit or dialog opens.
    CListCtrl::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    int column = -1;
    const int row = HitTestEx(event->position().toPoint(), &column);
    if (row < 0)
        return;
    const bool editable = m_clickMode == ClickMode::EditCells;
    if ((column == 1 || column == 2) && editable) {
        EditSubItem(row, column);
    } else if (column == kSwatchColumn && editable) {
        const auto colour = pickColour(this);
        if (!colour)
            return;
        SetRowColour(row, *colour);
        viewport()->update();
        emit ColourPicked(row, *colour);
    } else if (column == kSwatchColumn && m_clickMode == ClickMode::OpenDetails) {
        emit DetailsRequested();
    }
}

void CListCtrlEx::scrollContentsBy(int dx, int dy)
{
    // Scrolling ends an edit in progress first.
    if (m_pEdit) {
        // Taking the focus normally ends the edit through its focusOutEvent. EndEdit only acts
        // once, so the second call ends the edit only if it did not hold the focus.
        setFocus();
        if (m_pEdit)
            m_pEdit->EndEdit();
    }
    CListCtrl::scrollContentsBy(dx, dy);
}

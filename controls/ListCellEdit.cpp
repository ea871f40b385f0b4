#include "controls/ListCellEdit.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>

CListCellEdit::CListCellEdit(QAbstractItemView *list, int row, int column, const QString &initialText)
    : DigitsEdit(list->viewport()), m_pList(list), m_nRow(row), m_nColumn(column), m_strInitText(initialText)
{
    setFont(list->font());
    setText(initialText);
    selectAll();
}

CListCellEdit::~CListCellEdit() = default;

void CListCellEdit::EndEdit()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    emit ended(m_nRow, m_nColumn, m_bCancelled ? std::nullopt : std::optional<QString>(text()));
    hide();
    deleteLater();
}

void CListCellEdit::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc stay with the edit: the dialog must not take them as OK
    // or Cancel.
    switch (event->key()) {
    case Qt::Key_Escape:
        m_bCancelled = true;
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        m_pList->setFocus();
        EndEdit();
        return;
    default:
        break;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        // Widen to the text in the list's font, up to the list's right edge
        // (beyond it the text is narrowed to fit).
        const int needed = QFontMetrics(givenFont()).horizontalAdvance(text()) + 5;
        if (width() < needed) {
            const int room = m_pList->viewport()->width() - x();
            resize(qMax(width(), qMin(needed, room)), height());
        }
    }
    DigitsEdit::keyPressEvent(event);
}

void CListCellEdit::focusOutEvent(QFocusEvent *event)
{
    DigitsEdit::focusOutEvent(event);
    EndEdit();
}

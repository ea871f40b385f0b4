#pragma once
// The in-place edit over a cell of a CListCtrlEx: the list's font, digits
// only, starts with the cell's text selected and widens as the operator
// types. Enter or Esc gives the focus back to the list (Esc cancels); losing
// the focus ends the edit, reports it to the list and deletes the edit.

#include "controls/DigitsEdit.h"

class CListCtrlEx;

class CListCellEdit : public DigitsEdit {
    Q_OBJECT
public:
    CListCellEdit(CListCtrlEx *list, int row, int column, const QString &initialText);
    ~CListCellEdit() override;

    // Reports the end to the list once and deletes the edit later.
    void EndEdit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    CListCtrlEx *m_pList;
    int m_nRow;
    int m_nColumn;
    QString m_strInitText;
    bool m_bCancelled = false;
    bool m_bEnded = false;
};

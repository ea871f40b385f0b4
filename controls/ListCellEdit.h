#pragma once
// The in-place edit over a cell of a CListCtrlEx: the list's font, digits
// only, starts with the cell's text selected and widens as the operator
// types. Enter or Esc gives the focus back to the list (Esc cancels); losing
// the focus ends the edit, says so (`ended`, which the list answers) and
// deletes the edit.

#include "controls/DigitsEdit.h"

#include <optional>

class QAbstractItemView;

class CListCellEdit : public DigitsEdit {
    Q_OBJECT
public:
    // Over a cell of `list`, on its viewport, in its font.
    CListCellEdit(QAbstractItemView *list, int row, int column, const QString &initialText);
    ~CListCellEdit() override;

    // Ends the edit once (`ended`) and deletes it later.
    void EndEdit();

signals:
    // The edit is over: the text when committed, none when cancelled.
    void ended(int row, int column, const std::optional<QString> &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QAbstractItemView *m_pList;
    int m_nRow;
    int m_nColumn;
    QString m_strInitText;
    bool m_bCancelled = false;
    bool m_bEnded = false;
};

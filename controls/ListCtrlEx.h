#pragma once
// The probe table of a product: a report list whose cells in columns 1 and 2
// are edited in place (digits only) and whose column 3 shows the row's
// colour as a swatch. What a click does is the owner's choice (SetClickMode);
// a picked colour and a request for the details are signals.

#include "controls/ListCellEdit.h"
#include "controls/ListCtrl.h"
#include "controls/WinRect.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

class CListCtrlEx : public CListCtrl {
    Q_OBJECT
public:
    static constexpr int kSwatchColumn = 3;
    static constexpr int kEditId = 105;

    // What a left click on a cell does besides selecting the row:
    // Inert nothing; EditCells edits columns 1 and 2 in place and picks the
    // colour of column 3; OpenDetails asks for the details on column 3.
    enum class ClickMode { Inert, EditCells, OpenDetails };

    // The colour dialog (initial colour black); nothing when cancelled.
    using ColourPicker = std::function<std::optional<QColor>(QWidget *parent)>;
    // Replaces the colour dialog (tests). An empty picker restores it.
    static void SetColourPicker(ColourPicker picker);

    // The column under x in a row that starts at rowLeft: the first whose
    // left <= x <= left + width; -1 when none.
    static int HitColumn(const QList<int> &widths, int rowLeft, int x);
    // The in-place edit's rectangle for a column `offset` pixels from the row
    // start; nothing for a column 4 pixels wide or narrower.
    static std::optional<WinRect> EditRect(int rowLeft, int rowTop, int rowBottom, int offset, int width,
                                           int clientRight);

    explicit CListCtrlEx(QWidget *parent = nullptr);
    ~CListCtrlEx() override;

    void SetClickMode(ClickMode mode) { m_clickMode = mode; }
    ClickMode GetClickMode() const { return m_clickMode; }

    // The row under a point of the viewport (-1 for none) and its column.
    int HitTestEx(const QPoint &point, int *column) const;
    // Opens an in-place edit over a cell; nullptr when it cannot.
    CListCellEdit *EditSubItem(int row, int column);

    // The row's colour kept in its item data (0xRRGGBB).
    void SetRowColour(int row, const QColor &colour);
    QColor RowColour(int row) const;

    // The edit has ended: a text when committed, none when cancelled.
    void OnEndLabelEdit(int row, int column, const std::optional<QString> &text);

signals:
    // A colour confirmed in the colour dialog, already the row's colour.
    void ColourPicked(int row, const QColor &colour);
    // A click on column 3 in OpenDetails mode.
    void DetailsRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPointer<CListCellEdit> m_pEdit;
    ClickMode m_clickMode = ClickMode::Inert;
};

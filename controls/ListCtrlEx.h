#pragma once
// The probe table of a product: a report list whose cells in columns 1 and 2
// are edited in place (digits only) and whose column 3 shows the row's
// colour as a swatch. Whether the table is editable and where picked colours
// go is decided by the program-wide texts of the product pages below.

#include "controls/ListCellEdit.h"
#include "controls/ListCtrl.h"
#include "controls/WinRect.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

// "Yes" while the product details dialog is open (the table is editable).
extern QString g_strDetailsOpen;
// "Yes" when the product details dialog adds a product, "No" when it edits one.
extern QString g_strNewProduct;
// Decimal red, green and blue of each probe row's colour.
extern QString g_strColourR[16];
extern QString g_strColourG[16];
extern QString g_strColourB[16];
// The product the products page has current: its name and its ProductID.
extern QString g_strProductName;
extern QString g_strProductID;

class CListCtrlEx : public CListCtrl {
    Q_OBJECT
public:
    static constexpr int kSwatchColumn = 3;
    static constexpr int kEditId = 105;
    static constexpr int kColourRows = 16;

    // The colour dialog (initial colour black); nothing when cancelled.
    using ColourPicker = std::function<std::optional<QColor>(QWidget *parent)>;
    // Runs the product details dialog modally for the current product.
    using DetailsRunner = std::function<void()>;
    // Replace the dialogs (the product pages set the details runner; tests
    // set both). An empty picker restores the colour dialog.
    static void SetColourPicker(ColourPicker picker);
    static void SetDetailsRunner(DetailsRunner runner);

    // The column under x in a row that starts at rowLeft: the first whose
    // left <= x <= left + width; -1 when none.
    static int HitColumn(const QList<int> &widths, int rowLeft, int x);
    // The in-place edit's rectangle for a column `offset` pixels from the row
    // start; nothing for a column 4 pixels wide or narrower.
    static std::optional<WinRect> EditRect(int rowLeft, int rowTop, int rowBottom, int offset, int width,
                                           int clientRight);

    explicit CListCtrlEx(QWidget *parent = nullptr);
    ~CListCtrlEx() override;

    // The row under a point of the viewport (-1 for none) and its column.
    int HitTestEx(const QPoint &point, int *column) const;
    // Opens an in-place edit over a cell; nullptr when it cannot.
    CListCellEdit *EditSubItem(int row, int column);
    CListCellEdit *ActiveEdit() const { return m_pEdit.data(); }

    // The row's colour kept in its item data (0xRRGGBB).
    void SetRowColour(int row, const QColor &colour);
    QColor RowColour(int row) const;

    // Called by the edit when it ends: a text when committed, none when cancelled.
    void OnEndLabelEdit(int row, int column, const std::optional<QString> &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPointer<CListCellEdit> m_pEdit;
};

#pragma once
// A report-style list: rows of cells under column headings, whole rows
// selected, no editing of its own. The list controls of the pages derive
// from it; its operations are named as the pages use them.
//
// The rows are kept as plain texts in a small model of the list's own,
// which hands them to the view as it paints: a list of thousands of rows
// costs its texts, not an item object per cell.

#include <QTableView>

#include <functional>

class CListCtrl : public QTableView {
    Q_OBJECT
public:
    enum ColumnFormat { Left = 0, Right = 1, Centre = 2 };

    explicit CListCtrl(QWidget *parent = nullptr);
    ~CListCtrl() override;

    int InsertColumn(int column, const QString &heading, int format = Left, int width = 80);
    int GetColumnCount() const;
    int GetColumnFormat(int column) const;

    // Inserts an empty row at `row` (at the end when beyond it) with `text`
    // in column 0; returns its index.
    int InsertItem(int row, const QString &text);
    // Appends one row per entry, its texts from column 0 on (missing ones
    // empty), in one step: the rows are counted once and painted once.
    void AppendItems(QList<QStringList> &&rows);
    // Appends `count` rows of which only the columns in `known` are given:
    // `knownText(row, k)` is a row's text for column known[k]. The others
    // are read when a row is first shown or asked for, a page of rows at a
    // time: `fetch` gets those rows' texts at full width as they stand and
    // completes them. A list of thousands of rows then reads, and holds,
    // the texts of the rows on screen only, and needs no list of them made
    // first.
    using RowFetch = std::function<void(QList<QStringList> &rows)>;
    using KnownText = std::function<QString(qsizetype row, qsizetype k)>;
    void AppendItems(qsizetype count, const QList<int> &known, const KnownText &knownText, RowFetch fetch);
    void DeleteAllItems();
    int GetItemCount() const;

    bool SetItemText(int row, int column, const QString &text);
    QString GetItemText(int row, int column) const;
    bool SetItemData(int row, quint32 data);
    quint32 GetItemData(int row) const;

    // Check boxes in column 0 (of the rows added after it is set).
    void SetCheckBoxes(bool on) { m_bCheckBoxes = on; }
    bool SetCheck(int row, bool checked);
    bool GetCheck(int row) const;

    void SetGridLines(bool on) { setShowGrid(on); }

signals:
    // A click, and a double click, on a cell.
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

private:
    class Model;
    Model *m_model;
    bool m_bCheckBoxes = false;
};

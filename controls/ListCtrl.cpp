#include "controls/ListCtrl.h"

#include <QAbstractTableModel>
#include <QHeaderView>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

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

// The list's rows: one text per column, the row's data word and, for a row
// with a check box, its state in column 0.
class CListCtrl::Model : public QAbstractTableModel {
public:
    struct Column {
        QString heading;
        int format = Left;
    };
    struct Row {
        QStringList texts;  // as many as there are columns; none while pending
        qint64 poolAt = -1; // a pending row's known texts in `pool`
        quint32 data = 0;
        bool checkable = false;
        bool checked = false;
        bool pending = false; // texts beyond the known columns not read yet
    };
    static constexpr int kPage = 64;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!has(index.row(), index.column()))
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            const_cast<Model *>(this)->need(index.row(), index.column());
        const Row &r = rows[index.row()];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return int(alignmentFor(columns[index.column()].format));
        case Qt::CheckStateRole:
            if (index.column() == 0 && r.checkable)
                return int(r.checked ? Qt::Checked : Qt::Unchecked);
            return {};
        default:
            return {};
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Only the check box changes from the view (a click on it).
        if (role != Qt::CheckStateRole || index.column() != 0 || !has(index.row(), 0) || !rows[index.row()].checkable)
            return false;
        setChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!has(index.row(), index.column()))
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (index.column() == 0 && rows[index.row()].checkable)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return columns[section].heading;
        if (role == Qt::TextAlignmentRole)
            return int(alignmentFor(columns[section].format));
        return {};
    }

    bool has(int row, int column) const
    {
        return row >= 0 && row < rows.size() && column >= 0 && column < columns.size();
    }

    Row newRow(bool checkable) const
    {
        Row r;
        r.texts.resize(columns.size());
        r.checkable = checkable;
        return r;
    }

    // The k-th known text of a pending row.
    QString knownText(const Row &r, qsizetype k) const
    {
        if (k < 0 || k >= known.size())
            return QString();
        qsizetype at = r.poolAt;
        for (qsizetype i = 0; i < k; ++i)
            skipPooled(at);
        return pooledText(at);
    }

    // In the pool each text is a header, its length times two, plus one
    // when its characters are held as UTF-16 rather than as Latin-1, in
    // groups of seven bits, low first; then its characters, one byte each
    // or two. A run list's dates and RunIDs take a byte a character.
    static bool isLatin1(QStringView t)
    {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x100; });
    }
    static quint64 headerOf(QStringView t) { return quint64(t.size()) << 1 | (isLatin1(t) ? 0 : 1); }
    static qsizetype pooledSize(QStringView t)
    {
        quint64 header = headerOf(t);
        qsizetype size = t.size() * ((header & 1) ? 2 : 1) + 1;
        for (; header >= 0x80; header >>= 7)
            ++size;
        return size;
    }
    void appendPooled(QStringView t)
    {
        quint64 header = headerOf(t);
        const bool wide = header & 1;
        for (; header >= 0x80; header >>= 7)
            pool += char(0x80 | (header & 0x7F));
        pool += char(header);
        if (wide) {
            pool.append(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
        } else {
            const qsizetype at = pool.size();
            pool.resize(at + t.size());
            char *out = pool.data() + at;
            for (QChar c : t)
                *out++ = char(c.unicode());
        }
    }
    quint64 readHeader(qsizetype &at) const
    {
        quint64 header = 0;
        for (int shift = 0; at < pool.size() && shift < 64; shift += 7) {
            const uchar b = uchar(pool[at++]);
            header |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80))
                break;
        }
        return header;
    }
    void skipPooled(qsizetype &at) const
    {
        const quint64 header = readHeader(at);
        at += qsizetype(header >> 1) * ((header & 1) ? 2 : 1);
    }
    QString pooledText(qsizetype at) const
    {
        const quint64 header = readHeader(at);
        const qsizetype length = qsizetype(header >> 1);
        if (!(header & 1))
            return QString::fromLatin1(pool.constData() + at, length);
        QString t(length, Qt::Uninitialized);
        std::memcpy(t.data(), pool.constData() + at, size_t(length) * 2);
        return t;
    }

    // The text of a cell as it stands (of a pending row, empty where not
    // read yet).
    QString text(int row, int column) const
    {
        const Row &r = rows[row];
        return r.pending ? knownText(r, known.indexOf(column)) : r.texts[column];
    }

    // A pending row's texts at full width.
    QStringList fullTexts(const Row &r) const
    {
        QStringList t(columns.size());
        for (qsizetype k = 0; k < known.size(); ++k)
            if (known[k] >= 0 && known[k] < t.size())
                t[known[k]] = knownText(r, k);
        return t;
    }

    // Puts a pending row's known texts at the pool's end.
    void addToPool(Row &r, const std::function<QString(qsizetype k)> &textOf)
    {
        r.poolAt = pool.size();
        for (qsizetype k = 0; k < known.size(); ++k)
            appendPooled(textOf(k));
    }

    // Reads the page of rows around `row` when its text in `column` is
    // still to be read.
    void need(int row, int column)
    {
        if (!rows[row].pending || known.contains(column))
            return;
        const int first = row / kPage * kPage;
        const int last = std::min(int(rows.size()), first + kPage);
        QList<int> at;
        QList<QStringList> texts;
        for (int i = first; i < last; ++i)
            if (rows[i].pending) {
                // Taken off first: a message the fetch shows may repaint.
                rows[i].texts = fullTexts(rows[i]);
                rows[i].poolAt = -1;
                rows[i].pending = false;
                at << i;
                texts << rows[i].texts;
            }
        fetch(texts);
        for (int k = 0; k < at.size() && k < texts.size(); ++k) {
            QStringList &t = rows[at[k]].texts;
            for (int c = 0; c < t.size() && c < texts[k].size(); ++c)
                if (!known.contains(c))
                    t[c] = std::move(texts[k][c]);
        }
    }

    void needAll()
    {
        for (int i = 0; i < rows.size(); i += kPage)
            for (int j = i; j < std::min(int(rows.size()), i + kPage); ++j)
                if (rows[j].pending) {
                    need(j, -1);
                    break;
                }
    }

    void insertColumn(int at, Column column)
    {
        needAll();
        beginInsertColumns({}, at, at);
        columns.insert(at, std::move(column));
        for (Row &r : rows)
            r.texts.insert(at, QString());
        endInsertColumns();
    }

    void insertRow(int at, Row row)
    {
        beginInsertRows({}, at, at);
        rows.insert(at, std::move(row));
        endInsertRows();
    }

    void appendRows(QList<Row> added)
    {
        const int first = int(rows.size());
        beginInsertRows({}, first, first + int(added.size()) - 1);
        // Into an empty list the rows move whole: no second block of them
        // is grown and copied into.
        if (rows.isEmpty())
            rows = std::move(added);
        else
            rows.append(std::move(added));
        endInsertRows();
    }

    void clearRows()
    {
        beginResetModel();
        rows.clear();
        pool.clear();
        fetch = {};
        known.clear();
        endResetModel();
    }

    void setText(int row, int column, const QString &text)
    {
        need(row, column);
        Row &r = rows[row];
        if (r.pending) {
            // A known column of a row still pending: its texts again, at the
            // pool's end.
            const qsizetype changed = known.indexOf(column);
            const Row before = r;
            addToPool(r, [&](qsizetype k) { return k == changed ? text : knownText(before, k); });
        } else {
            r.texts[column] = text;
        }
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }

    void setChecked(int row, bool checked)
    {
        rows[row].checkable = true;
        rows[row].checked = checked;
        const QModelIndex i = index(row, 0);
        emit dataChanged(i, i, {Qt::CheckStateRole});
    }

    QList<Column> columns;
    QList<Row> rows;
    RowFetch fetch;   // of the pending rows
    QList<int> known; // their columns given at once
    // The pending rows' known texts, one after the other: a list of
    // thousands of rows holds one block, not several texts per row.
    QByteArray pool;
};

CListCtrl::CListCtrl(QWidget *parent) : QTableView(parent), m_model(new Model(this))
{
    setModel(m_model);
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
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit cellClicked(index.row(), index.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit cellDoubleClicked(index.row(), index.column()); });
}

CListCtrl::~CListCtrl() = default;

int CListCtrl::InsertColumn(int column, const QString &heading, int format, int width)
{
    column = qBound(0, column, GetColumnCount());
    m_model->insertColumn(column, {heading, format});
    setColumnWidth(column, width);
    return column;
}

int CListCtrl::GetColumnCount() const
{
    return int(m_model->columns.size());
}

int CListCtrl::GetColumnFormat(int column) const
{
    return column >= 0 && column < m_model->columns.size() ? m_model->columns[column].format : Left;
}

int CListCtrl::GetItemCount() const
{
    return int(m_model->rows.size());
}

void CListCtrl::AppendItems(QList<QStringList> &&rows)
{
    if (rows.isEmpty())
        return;
    const int columns = GetColumnCount();
    QList<Model::Row> added;
    added.reserve(rows.size());
    for (QStringList &texts : rows) {
        Model::Row r = m_model->newRow(m_bCheckBoxes);
        if (texts.size() == columns) {
            r.texts = std::move(texts);
        } else {
            for (int c = 0; c < columns && c < texts.size(); ++c)
                r.texts[c] = std::move(texts[c]);
        }
        added.append(std::move(r));
    }
    rows.clear();
    m_model->appendRows(std::move(added));
}

void CListCtrl::AppendItems(qsizetype count, const QList<int> &known, const KnownText &knownText, RowFetch fetch)
{
    if (count <= 0)
        return;
    // One way of reading the pending rows at a time: those of an earlier
    // call are read now.
    m_model->needAll();
    // Without a fetch the other texts stay empty.
    if (!fetch)
        fetch = [](QList<QStringList> &) {};
    m_model->fetch = std::move(fetch);
    m_model->known = known;
    m_model->pool.clear();
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < count; ++i)
        for (qsizetype k = 0; k < known.size(); ++k)
            bytes += Model::pooledSize(knownText(i, k));
    m_model->pool.reserve(bytes);
    // A pending row holds the known texts only, until its page is read.
    QList<Model::Row> added;
    added.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        Model::Row r;
        m_model->addToPool(r, [&](qsizetype k) { return knownText(i, k); });
        r.checkable = m_bCheckBoxes;
        r.pending = true;
        added.append(std::move(r));
    }
    m_model->appendRows(std::move(added));
}

int CListCtrl::InsertItem(int row, const QString &text)
{
    row = qBound(0, row, GetItemCount());
    Model::Row r = m_model->newRow(m_bCheckBoxes);
    if (!r.texts.isEmpty())
        r.texts[0] = text;
    m_model->insertRow(row, std::move(r));
    return row;
}

void CListCtrl::DeleteAllItems()
{
    m_model->clearRows();
}

bool CListCtrl::SetItemText(int row, int column, const QString &text)
{
    if (!m_model->has(row, column))
        return false;
    m_model->setText(row, column, text);
    return true;
}

QString CListCtrl::GetItemText(int row, int column) const
{
    if (!m_model->has(row, column))
        return {};
    m_model->need(row, column);
    return m_model->text(row, column);
}

bool CListCtrl::SetItemData(int row, quint32 data)
{
    if (!m_model->has(row, 0))
        return false;
    m_model->rows[row].data = data;
    return true;
}

quint32 CListCtrl::GetItemData(int row) const
{
    return m_model->has(row, 0) ? m_model->rows[row].data : 0;
}

bool CListCtrl::SetCheck(int row, bool checked)
{
    if (!m_model->has(row, 0))
        return false;
    m_model->setChecked(row, checked);
    return true;
}

bool CListCtrl::GetCheck(int row) const
{
    return m_model->has(row, 0) && m_model->rows[row].checkable && m_model->rows[row].checked;
}

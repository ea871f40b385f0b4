#include "controls/MyList.h"

#include <QStyledItemDelegate>

namespace {

// Paints a row's text in the colour stored for its index, if any.
class IndexColourDelegate : public QStyledItemDelegate {
public:
    IndexColourDelegate(const CMyList *list) : QStyledItemDelegate(const_cast<CMyList *>(list)), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const auto colour = m_list->ItemTextColour(index.row()))
            option->palette.setColor(QPalette::Text, *colour);
    }

private:
    const CMyList *m_list;
};

} // namespace

CMyList::CMyList(QWidget *parent) : CListCtrl(parent)
{
    m_mapItemColours.reserve(10);
    setItemDelegate(new IndexColourDelegate(this));
}

CMyList::~CMyList() = default;

void CMyList::SetItemTextColour(int index, const QColor &colour)
{
    m_mapItemColours.insert(index, colour);
    if (index >= 0 && index < GetItemCount()) {
        QRect row = visualRect(model()->index(index, 0));
        row.setLeft(0);
        row.setRight(viewport()->width());
        // Only a row on screen needs painting now; the others paint when
        // they scroll in (a list of thousands of rows coloured one by one
        // would otherwise queue thousands of regions).
        if (viewport()->isVisible() && row.intersects(viewport()->rect()))
            viewport()->repaint(row);
    }
}

void CMyList::SetAllItemTextColours(const QColor &colour)
{
    m_mapItemColours.clear();
    m_allColour = colour;
    viewport()->update();
}

std::optional<QColor> CMyList::ItemTextColour(int index) const
{
    const auto it = m_mapItemColours.constFind(index);
    if (it == m_mapItemColours.constEnd())
        return m_allColour;
    return *it;
}

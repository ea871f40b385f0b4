#pragma once
// A report list whose rows can each have their own text colour. Colours are
// bound to row indexes, not to rows: inserting or deleting rows leaves them
// where they are.

#include "controls/ListCtrl.h"

#include <QColor>
#include <QHash>
#include <optional>

class CMyList : public CListCtrl {
    Q_OBJECT
public:
    explicit CMyList(QWidget *parent = nullptr);
    ~CMyList() override;

    // Stores the colour for the index (a later row there shows it too) and
    // redraws that row at once.
    void SetItemTextColour(int index, const QColor &colour);
    // Stores the colour for every index, also of rows added later, in place
    // of the colours stored so far, and redraws the list once.
    void SetAllItemTextColours(const QColor &colour);
    std::optional<QColor> ItemTextColour(int index) const;

private:
    QHash<int, QColor> m_mapItemColours;
    std::optional<QColor> m_allColour; // of every index not in the map
};

/*
 * Fills, orders and selects QComboBox entries by the case-insensitive, stable order of names,
 * keeping a row's key as the entry's data. It also ties a choice to a read step of its page.
 * onChoice attaches a ChoiceTracker that remembers the entry shown when a press, key or wheel
 * began. When the page's read step is not readable, the tracker puts that entry back instead of
 * running show.
 */
#include "shell/SortedCombo.h"

#include "shell/db/ReadStep.h"

#include <QComboBox>
#include <QEvent>

namespace combo {

namespace {

QStringList itemTexts(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

void addSorted(QComboBox *combo, const QString &name, const QVariant &data)
{
    // The new name goes after every entry not greater than it, ignoring case: adding "b" to [a, B,
    // c] passes a and B and stops at c, so it is inserted at 2.
    combo->insertItem(names::sortedPosition(itemTexts(combo), name), name, data);
}

void fillSorted(QComboBox *combo, const QStringList &list)
{
    combo->clear();
    combo->addItems(names::sorted(list));
}

void fillSorted(QComboBox *combo, const QList<names::Keyed> &entries)
{
    combo->clear();
    for (const names::Keyed &e : names::sorted(entries))
        combo->addItem(e.name, e.key);
}

bool hasChoice(const QComboBox *combo)
{
    return combo->currentIndex() >= 0;
}

QString selectedKey(const QComboBox *combo)
{
    // The data is read as text; with no selection the result is an empty string, which selectKey
    // treats as no choice.
    return hasChoice(combo) ? combo->itemData(combo->currentIndex()).toString() : QString();
}

void selectKey(QComboBox *combo, const QString &key)
{
    // An empty key clears the selection rather than matching an entry with empty data, and a key
    // with no match also gives -1, which clears it.
    combo->setCurrentIndex(
        key.isEmpty() ? -1 : combo->findData(key, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void selectExactly(QComboBox *combo, const QString &name)
{
    combo->setCurrentIndex(name.isEmpty() ? -1 : names::exactIndex(itemTexts(combo), name));
}

QString selectedText(const QComboBox *combo)
{
    return hasChoice(combo) ? combo->itemText(combo->currentIndex()) : QString();
}

namespace {

// The entry a combo showed when the operator began a choice (a press, a
// key or the wheel on it), by text and key (refills move entries).
class ChoiceTracker : public QObject {
public:
    // The tracker is a child of the combo, so it is deleted with it; until the first press, key or
    // wheel, the entry shown at construction is the one to return to.
    explicit ChoiceTracker(QComboBox *combo) : QObject(combo), m_combo(combo), m_before(entry())
    {
        combo->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::KeyPress || t == QEvent::Wheel)
            m_before = entry();
        // Returning false lets the combo handle the event as usual; the filter only notes the
        // entry.
        return false;
    }
    void chooseBefore()
    {
        int index = -1;
        // Both text and key must match, since a refill may move rows or give two rows the same
        // text; with no match, or no earlier choice, the combo ends with none (-1).
        if (m_before.chosen)
            for (int i = 0; i < m_combo->count() && index < 0; ++i)
                if (m_combo->itemText(i) == m_before.text && m_combo->itemData(i) == m_before.key)
                    index = i;
        m_combo->setCurrentIndex(index);
    }

private:
    struct Entry {
        bool chosen = false;
        QString text;
        QVariant key;
    };
    Entry entry() const
    {
        const int i = m_combo->currentIndex();
        return i < 0 ? Entry{} : Entry{true, m_combo->itemText(i), m_combo->itemData(i)};
    }
    QComboBox *m_combo;
    Entry m_before;
};

} // namespace

void onChoice(QComboBox *combo, QWidget *page, const std::function<void()> &show)
{
    auto *tracker = new ChoiceTracker(combo);
    // page is the connection's context, so the slot stops running once the page is destroyed.
    QObject::connect(combo, &QComboBox::activated, page, [page, tracker, show](int) {
        const db::ReadStep reads(page);
        if (!reads.readable()) {
            tracker->chooseBefore();
            return;
        }
        show();
    });
}

} // namespace combo

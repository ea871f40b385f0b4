#include "controls/MyList.h"
#include "controls/MyStatic.h"

#include <QtTest>

namespace {

// Pixels of a strongly red text colour inside a row of the list.
int redPixelsInRow(CMyList &list, int row)
{
    const QImage shot = list.viewport()->grab().toImage();
    QRect r = list.visualRect(list.model()->index(row, 0));
    r.setRight(list.viewport()->width() - 1);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c(shot.pixel(x, y));
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                ++n;
        }
    return n;
}

} // namespace

class TestMyList : public QObject {
    Q_OBJECT
private slots:
    void coloursStayWithIndexes();
    void colourShowsInRow();
    void listOperations();
    void appendedRowsMatchInserted();
    void pendingRowsReadByPage();
    void staticPaintsItsColours();
};

void TestMyList::coloursStayWithIndexes()
{
    CMyList list;
    list.InsertColumn(0, "通道", CListCtrl::Left, 120);
    list.SetItemTextColour(5, Qt::red); // no row there yet
    for (int i = 0; i < 6; ++i)
        list.InsertItem(i, QString("row %1").arg(i));
    QCOMPARE(list.ItemTextColour(5), std::optional<QColor>(QColor(Qt::red)));
    QVERIFY(!list.ItemTextColour(4));

    // A row inserted at the top moves the rows down; the colour stays at
    // index 5, which now holds the former row 4.
    list.InsertItem(0, "new");
    QCOMPARE(list.GetItemText(5, 0), QString("row 4"));
    QCOMPARE(list.ItemTextColour(5), std::optional<QColor>(QColor(Qt::red)));
    QVERIFY(!list.ItemTextColour(6)); // "row 5" moved to index 6 without its colour

    list.SetItemTextColour(5, Qt::blue); // replaces
    QCOMPARE(list.ItemTextColour(5), std::optional<QColor>(QColor(Qt::blue)));

    // One colour for every index replaces those set, also beyond the rows;
    // a colour set after it still wins at its index.
    list.SetAllItemTextColours(Qt::black);
    list.SetItemTextColour(2, Qt::red);
    for (int i : {0, 5, 40})
        QCOMPARE(list.ItemTextColour(i), std::optional<QColor>(QColor(Qt::black)));
    QCOMPARE(list.ItemTextColour(2), std::optional<QColor>(QColor(Qt::red)));
}

void TestMyList::colourShowsInRow()
{
    CMyList list;
    QFont font = list.font();
    font.setPixelSize(14);
    font.setBold(true);
    list.setFont(font);
    list.InsertColumn(0, "A", CListCtrl::Left, 150);
    for (int i = 0; i < 6; ++i)
        list.InsertItem(i, "WWWWWW");
    list.resize(200, 260);
    list.SetItemTextColour(5, QColor(255, 0, 0));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(redPixelsInRow(list, 5) > 0);
    QCOMPARE(redPixelsInRow(list, 4), 0);
    list.InsertItem(0, "WWWWWW");
    QVERIFY(redPixelsInRow(list, 5) > 0);
    QCOMPARE(redPixelsInRow(list, 6), 0); // the coloured row's item moved to 6
}

void TestMyList::listOperations()
{
    CMyList list;
    list.InsertColumn(0, "A");
    list.InsertColumn(1, "B", CListCtrl::Right, 40);
    list.SetCheckBoxes(true);
    QCOMPARE(list.InsertItem(99, "x"), 0);
    QVERIFY(list.SetItemText(0, 1, "y"));
    QVERIFY(!list.SetItemText(3, 1, "z"));
    QVERIFY(list.SetItemData(0, 0x00FF8040));
    QCOMPARE(list.GetItemData(0), quint32(0x00FF8040));
    QVERIFY(!list.GetCheck(0));
    QVERIFY(list.SetCheck(0, true));
    QVERIFY(list.GetCheck(0));
    QCOMPARE(list.GetColumnFormat(1), int(CListCtrl::Right));
    QCOMPARE(list.columnWidth(1), 40);
    list.DeleteAllItems();
    QCOMPARE(list.GetItemCount(), 0);
}

// Rows appended in one step are the rows InsertItem and SetItemText make:
// texts, missing texts empty, alignment, flags and check boxes.
void TestMyList::appendedRowsMatchInserted()
{
    CMyList one, bulk;
    for (CMyList *list : {&one, &bulk}) {
        list->InsertColumn(0, "A");
        list->InsertColumn(1, "B", CListCtrl::Right);
        list->InsertColumn(2, "C", CListCtrl::Centre);
        list->SetCheckBoxes(true);
        list->InsertItem(0, "first");
    }
    const QList<QStringList> rows{{"a", "b", "c"}, {"d"}};
    for (const QStringList &r : rows) {
        const int at = one.InsertItem(one.GetItemCount(), r.value(0));
        for (int c = 1; c < r.size(); ++c)
            one.SetItemText(at, c, r[c]);
    }
    bulk.AppendItems(QList<QStringList>(rows));
    QCOMPARE(bulk.GetItemCount(), 3);
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            const QModelIndex b = bulk.model()->index(row, c), o = one.model()->index(row, c);
            QCOMPARE(bulk.GetItemText(row, c), one.GetItemText(row, c));
            QCOMPARE(b.data(Qt::TextAlignmentRole), o.data(Qt::TextAlignmentRole));
            QCOMPARE(b.flags(), o.flags());
            QCOMPARE(b.data(Qt::CheckStateRole), o.data(Qt::CheckStateRole));
        }
    }
    QCOMPARE(bulk.GetItemText(2, 2), QString());
    QVERIFY(bulk.updatesEnabled());
}

void TestMyList::pendingRowsReadByPage()
{
    CMyList list;
    list.InsertColumn(0, "Key");
    list.InsertColumn(1, "Name");
    list.InsertColumn(2, "Other");
    QList<QStringList> rows;
    for (int i = 0; i < 200; ++i)
        rows << QStringList{QString::number(i)};
    QList<int> batches;
    list.AppendItems(
        rows.size(), {0}, [&](qsizetype row, qsizetype k) { return rows[row].value(k); },
        [&](QList<QStringList> &page) {
            batches << int(page.size());
            for (QStringList &r : page)
                r = QStringList{"wrong", "name " + r[0], "other " + r[0]};
        });
    QCOMPARE(list.GetItemCount(), 200);
    QCOMPARE(list.GetItemText(150, 0), QString("150"));
    QVERIFY(batches.isEmpty());
    // One page read for a row asked for, the known column kept as given.
    QCOMPARE(list.model()->index(150, 1).data().toString(), QString("name 150"));
    QCOMPARE(list.GetItemText(130, 2), QString("other 130"));
    QCOMPARE(list.GetItemText(130, 0), QString("130"));
    QCOMPARE(batches, QList<int>{64});
    // A text set stays; a row inserted shifts none of the others' texts.
    QVERIFY(list.SetItemText(10, 1, "set"));
    QCOMPARE(list.InsertItem(0, "new"), 0);
    QCOMPARE(list.GetItemText(11, 1), QString("set"));
    QCOMPARE(list.GetItemText(72, 1), QString("name 71"));
    QCOMPARE(list.GetItemText(200, 2), QString("other 199"));
    QCOMPARE(list.GetItemText(0, 1), QString());
    QCOMPARE(batches, (QList<int>{64, 64, 63, 8}));
    list.DeleteAllItems();
    list.AppendItems({{"x", "y", "z"}});
    QCOMPARE(list.GetItemText(0, 2), QString("z"));

    // Known columns apart, given in their order: each read at its place
    // before and after its page, a text set on a pending row kept.
    list.DeleteAllItems();
    batches.clear();
    QList<QStringList> given;
    const QList<QStringList> known{{"k0", "o0"}, {"k1", "o1"}};
    list.AppendItems(
        known.size(), {2, 0}, [&](qsizetype row, qsizetype k) { return known[row].value(k); },
        [&](QList<QStringList> &page) {
            batches << int(page.size());
            given = page;
            for (QStringList &r : page)
                r[1] = "name of " + r[0];
        });
    QCOMPARE(list.GetItemText(1, 0), QString("o1"));
    QCOMPARE(list.GetItemText(1, 2), QString("k1"));
    QVERIFY(list.SetItemText(1, 2, "set"));
    QVERIFY(batches.isEmpty());
    QCOMPARE(list.model()->index(0, 1).data().toString(), QString("name of o0"));
    QCOMPARE(list.GetItemText(1, 2), QString("set"));
    QCOMPARE(list.GetItemText(1, 1), QString("name of o1"));
    QCOMPARE(batches, QList<int>{2});
    QCOMPARE(given.value(1), (QStringList{"o1", "", "set"}));

    // Known texts of any length and content read back as given, also
    // after more rows are added (which reads the earlier ones first).
    list.DeleteAllItems();
    const QString longText(70000, u'x');
    const QStringList odd{"",
                          longText,
                          QString::fromUtf8("温差 \xF0\x9F\x8C\xA1"),
                          QString(1, QChar(0)),
                          QString::fromUtf8("\xC3\xA9\xC3\xBF"),
                          QString(200, QChar(0xFF)) + QChar(0x100)};
    list.AppendItems(
        odd.size(), {0, 2}, [&](qsizetype row, qsizetype k) { return k == 0 ? odd[row] : QString::number(row); },
        [](QList<QStringList> &page) {
            for (QStringList &r : page)
                r[1] = "n";
        });
    for (int i = 0; i < odd.size(); ++i) {
        QCOMPARE(list.GetItemText(i, 0), odd[i]);
        QCOMPARE(list.GetItemText(i, 2), QString::number(i));
    }
    list.AppendItems(1, {0}, [](qsizetype, qsizetype) { return QStringLiteral("more"); }, {});
    for (int i = 0; i < odd.size(); ++i) {
        QCOMPARE(list.GetItemText(i, 0), odd[i]);
        QCOMPARE(list.GetItemText(i, 1), QString("n"));
    }
    QCOMPARE(list.GetItemText(odd.size(), 0), QString("more"));
}

void TestMyList::staticPaintsItsColours()
{
    QWidget page;
    page.resize(100, 50);
    auto *swatch = new CMyStatic(&page);
    swatch->setGeometry(10, 10, 30, 20);
    swatch->SetBackColour(QColor(0, 128, 255));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(QColor(page.grab().toImage().pixel(20, 20)), QColor(0, 128, 255));

    // A new colour shows at the next repaint.
    swatch->SetBackColour(QColor(255, 64, 0));
    QCOMPARE(swatch->BackColour(), QColor(255, 64, 0));
    QCOMPARE(QColor(page.grab().toImage().pixel(20, 20)), QColor(255, 64, 0));
}

QTEST_MAIN(TestMyList)
#include "tst_mylist.moc"

/*
 * Checks CListCtrlEx's cell-click behaviour. The pure helpers HitColumn and EditRect are checked
 * against data rows. The other tests drive a live four-column table with mouse clicks and
 * keystrokes and read back what the list stored and signalled. Each widget test builds its own
 * Page, so no open editor carries over. The colour picker is static state shared by every list, so
 * init clears it before each test and Hooks restores the empty picker when it is destroyed.
 */
#include "controls/ControlId.h"
#include "controls/ListCellEdit.h"
#include "controls/ListCtrlEx.h"
#include "support/DigitsHint.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

// Registering the optional lets an editRect_data row carry "no rectangle" through QFETCH.
Q_DECLARE_METATYPE(std::optional<WinRect>)

namespace {

// A page with the probe table: columns of 40, 60, 60 and 30 pixels.
struct Page {
    QWidget page;
    // Both children are owned by page, which is declared first so that it exists when these
    // initialisers take its address.
    CListCtrlEx *list = new CListCtrlEx(&page);
    // A focus target outside the list, used to pull the focus away from an open editor.
    QLineEdit *other = new QLineEdit(&page);

    Page()
    {
        // Every test starts in edit mode; detailsOpenedWhenNotEditable switches mode itself.
        list->SetClickMode(CListCtrlEx::ClickMode::EditCells);
        page.resize(400, 300);
        list->setGeometry(0, 0, 300, 200);
        other->setGeometry(0, 250, 100, 20);
        // Right edges of the columns fall at 40, 100, 160 and 190, the same numbers hitColumn
        // uses.
        list->InsertColumn(0, "通道", CListCtrl::Left, 40);
        list->InsertColumn(1, "X", CListCtrl::Left, 60);
        // Only column 2 is right-aligned, and its editor takes that alignment.
        list->InsertColumn(2, "Y", CListCtrl::Right, 60);
        list->InsertColumn(3, "颜色", CListCtrl::Left, 30);
        for (int i = 0; i < 3; ++i) {
            list->InsertItem(i, QString::number(i + 1));
            list->SetItemText(i, 1, "10");
            list->SetItemText(i, 2, "20");
            // The starting colour lets a cancelled pick be checked against this value.
            list->SetRowColour(i, QColor(200, 0, 0));
        }
        page.show();
        // The focus tests need an active window for focus changes to reach the editor.
        page.activateWindow();
    }

    // The middle of a cell, in viewport coordinates.
    QPoint cellPoint(int row, int column) const { return list->visualRect(list->model()->index(row, column)).center(); }
    // Item views take mouse input on their viewport, so the click goes there in viewport
    // coordinates.
    void click(int row, int column) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellPoint(row, column)); }
    // The in-place edit the operator types into: it takes the focus when it opens.
    CListCellEdit *editor() const { return qobject_cast<CListCellEdit *>(page.focusWidget()); }
};

// The colour dialog replaced, and what the list tells its owner.
struct Hooks {
    // Counts calls to the replaced picker.
    int pickerCalls = 0;
    // An empty answer plays the part of a cancelled dialog.
    std::optional<QColor> answer;
    QSignalSpy picked;
    QSignalSpy details;
    explicit Hooks(const Page &p)
        : picked(p.list, &CListCtrlEx::ColourPicked), details(p.list, &CListCtrlEx::DetailsRequested)
    {
        // The lambda captures this, so the picker must be reset before Hooks dies, which the
        // destructor does.
        CListCtrlEx::SetColourPicker([this](QWidget *) {
            ++pickerCalls;
            return answer;
        });
    }
    ~Hooks() { CListCtrlEx::SetColourPicker({}); }
};

} // namespace

class TestListCtrlEx : public QObject {
    Q_OBJECT
private slots:
    void init();
    void hitColumn_data();
    void hitColumn();
    void editRect_data();
    void editRect();
    void narrowColumnHasNoEditor();
    void editScrollsColumnIntoView();
    void editorTakesDigitsAndCommits();
    void escapeKeepsOldText();
    void focusElsewhereCommits();
    void editorWidensToText();
    void colourPickedWhenEditable();
    void detailsOpenedWhenNotEditable();
    void swatchShowsRowColour();
};

// Clears the picker even when a test uses no Hooks.
void TestListCtrlEx::init()
{
    CListCtrlEx::SetColourPicker({});
}

void TestListCtrlEx::hitColumn_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("column");
    QTest::newRow("0") << 0 << 0;
    // At a shared edge the left column wins: x 40 closes column 0, and x 100 likewise stays in
    // column 1.
    QTest::newRow("40 first wins") << 40 << 0;
    QTest::newRow("41") << 41 << 1;
    QTest::newRow("100") << 100 << 1;
    QTest::newRow("160") << 160 << 2;
    QTest::newRow("161") << 161 << 3;
    QTest::newRow("190") << 190 << 3;
    // Past the last right edge at 190 there is no column.
    QTest::newRow("191 beyond") << 191 << -1;
}

void TestListCtrlEx::hitColumn()
{
    QFETCH(int, x);
    QFETCH(int, column);
    QCOMPARE(CListCtrlEx::HitColumn({40, 60, 60, 30}, 0, x), column);
}

void TestListCtrlEx::editRect_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("clientRight");
    QTest::addColumn<std::optional<WinRect>>("rect");
    // The left is 100 + 4 and the right is 100 + 60 + 1 = 161. Top 20 and bottom 37 pass through
    // unchanged.
    QTest::newRow("column 2") << 60 << 300 << std::optional<WinRect>(WinRect{104, 20, 161, 37});
    // A right edge of 161 beyond clientRight 150 is cut back to 150.
    QTest::newRow("capped at the client") << 60 << 150 << std::optional<WinRect>(WinRect{104, 20, 150, 37});
    // A 4-pixel column gives no rectangle, while 5 pixels gives one 2 pixels wide (104 to 106).
    QTest::newRow("4 px: none") << 4 << 300 << std::optional<WinRect>();
    QTest::newRow("5 px") << 5 << 300 << std::optional<WinRect>(WinRect{104, 20, 106, 37});
}

void TestListCtrlEx::editRect()
{
    QFETCH(int, width);
    QFETCH(int, clientRight);
    QFETCH(std::optional<WinRect>, rect);
    const auto got = CListCtrlEx::EditRect(0, 20, 37, 100, width, clientRight);
    QCOMPARE(got.has_value(), rect.has_value());
    if (rect)
        QCOMPARE(got->toQRect(), rect->toQRect());
}

void TestListCtrlEx::narrowColumnHasNoEditor()
{
    Page p;
    // Same 4/5-pixel threshold as EditRect, now through the live widget.
    p.list->setColumnWidth(2, 4);
    QVERIFY(!p.list->EditSubItem(0, 2));
    p.list->setColumnWidth(2, 5);
    QVERIFY(p.list->EditSubItem(0, 2));
    // A column or row outside the table gives no editor.
    QVERIFY(!p.list->EditSubItem(0, 7));
    QVERIFY(!p.list->EditSubItem(9, 1));
}

void TestListCtrlEx::editScrollsColumnIntoView()
{
    Page p;
    // Widening the last column gives the horizontal scrollbar a range; processEvents lets that
    // range update before it is set.
    p.list->setColumnWidth(3, 600);
    QCoreApplication::processEvents();
    p.list->horizontalScrollBar()->setValue(100); // column 1 starts at -60
    CListCellEdit *edit = p.list->EditSubItem(0, 1);
    QVERIFY(edit);
    // The list scrolls so that column 1 starts at x 0, and the editor sits 4 pixels in from it.
    QCOMPARE(p.list->horizontalScrollBar()->value(), 40);
    QCOMPARE(edit->x(), 4);
}

void TestListCtrlEx::editorTakesDigitsAndCommits()
{
    Page p;
    p.click(1, 2);
    CListCellEdit *edit = p.editor();
    QVERIFY(edit);
    QCOMPARE(controlid::of(edit), 105);
    QCOMPARE(edit->text(), QString("20"));
    QCOMPARE(edit->selectedText(), QString("20"));                          // all of it selected
    QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight); // the column's format
    // Placed by the rectangle rule over column 2 of row 1.
    const QRect row = p.list->visualRect(p.list->model()->index(1, 0));
    // The width of 57 is 161 − 104, the EditRect result for a 60-pixel column at x 100.
    QCOMPARE(edit->geometry(), QRect(100 + 4, row.top(), 57, row.height()));

    // The digit filter drops the letter and shows the hint; the typing replaces the selected "20".
    QTest::keyClicks(edit, "12a3");
    QCOMPARE(edit->text(), QString("123"));
    QCOMPARE(testsupport::digitsHint(edit), QStringLiteral("只能输入数字"));
    // Pasted text goes through the same filter.
    edit->insert("4x");
    QCOMPARE(edit->text(), QString("123"));
    QPointer<CListCellEdit> guard(edit);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(p.list->GetItemText(1, 2), QString("123"));
    // QTRY keeps polling the event loop until the guard reads null.
    QTRY_VERIFY(!guard); // the edit deletes itself
}

void TestListCtrlEx::escapeKeepsOldText()
{
    Page p;
    p.click(0, 1);
    CListCellEdit *edit = p.editor();
    QVERIFY(edit);
    QPointer<CListCellEdit> guard(edit);
    QTest::keyClicks(edit, "99");
    // The typed "99" replaced the selected "10", and Escape throws it away.
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(p.list->GetItemText(0, 1), QString("10"));
    // The edit has ended: the focus going elsewhere commits nothing after it.
    QVERIFY(!edit->isVisible());
    p.other->setFocus();
    QCOMPARE(p.list->GetItemText(0, 1), QString("10"));
    QTRY_VERIFY(!guard);
}

void TestListCtrlEx::focusElsewhereCommits()
{
    Page p;
    // Focus-out only reaches the editor once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&p.page));
    p.click(2, 1);
    CListCellEdit *edit = p.editor();
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    // Typing replaces the selected "10".
    QTest::keyClicks(edit, "77");
    p.other->setFocus();
    QTRY_COMPARE(p.list->GetItemText(2, 1), QString("77"));

    // Scrolling the list ends an edit too.
    p.click(2, 2);
    edit = p.editor();
    QVERIFY(edit);
    QTest::keyClicks(edit, "5");
    // The widened column gives the scrollbar its range; moving the scrollbar commits the "5" that
    // replaced "20".
    p.list->setColumnWidth(3, 600);
    QCoreApplication::processEvents();
    p.list->horizontalScrollBar()->setValue(30);
    QCOMPARE(p.list->horizontalScrollBar()->value(), 30);
    QCOMPARE(p.list->GetItemText(2, 2), QString("5"));
}

void TestListCtrlEx::editorWidensToText()
{
    Page p;
    // The narrow column makes the editor start small, so the growth is visible.
    p.list->setColumnWidth(1, 20);
    CListCellEdit *edit = p.list->EditSubItem(0, 1);
    QVERIFY(edit);
    const int start = edit->width();
    QTest::keyClicks(edit, "1234567890");
    QVERIFY(edit->width() > start);
    // The 80 extra digits would overrun the viewport, so the width stops at its right edge.
    QTest::keyClicks(edit, QString(80, '9'));
    // Never beyond the list's right edge.
    QCOMPARE(edit->geometry().right() + 1, p.list->viewport()->width());
}

void TestListCtrlEx::colourPickedWhenEditable()
{
    Page p;
    Hooks hooks(p);
    hooks.answer = QColor(10, 20, 30);
    // A click on the swatch column calls the picker instead of opening an editor.
    p.click(1, 3);
    QCOMPARE(hooks.pickerCalls, 1);
    QCOMPARE(hooks.picked.size(), 1);
    // The signal carries the row, then the colour.
    QCOMPARE(hooks.picked.at(0).at(0).toInt(), 1);
    QCOMPARE(hooks.picked.at(0).at(1).value<QColor>(), QColor(10, 20, 30));
    QCOMPARE(p.list->RowColour(1), QColor(10, 20, 30));

    // A cancelled dialog changes nothing.
    hooks.answer.reset();
    p.click(2, 3);
    QCOMPARE(hooks.pickerCalls, 2);
    QCOMPARE(hooks.picked.size(), 1);
    QCOMPARE(p.list->RowColour(2), QColor(200, 0, 0));
    // In edit mode a swatch click never asks for details.
    QCOMPARE(hooks.details.size(), 0);
}

void TestListCtrlEx::detailsOpenedWhenNotEditable()
{
    Page p;
    Hooks hooks(p);
    p.list->SetClickMode(CListCtrlEx::ClickMode::OpenDetails);
    // In OpenDetails mode, clicks on text columns neither edit nor signal; only the swatch column
    // emits, and the picker stays unused.
    p.click(0, 1);
    p.click(0, 2);
    QVERIFY(p.list->findChildren<CListCellEdit *>().isEmpty());
    QCOMPARE(hooks.details.size(), 0);
    p.click(0, 3);
    QCOMPARE(hooks.details.size(), 1);
    QCOMPARE(hooks.pickerCalls, 0);

    // An inert list only selects.
    p.list->SetClickMode(CListCtrlEx::ClickMode::Inert);
    p.click(1, 1);
    p.click(1, 3);
    QVERIFY(p.list->findChildren<CListCellEdit *>().isEmpty());
    QCOMPARE(hooks.details.size(), 1);
    QCOMPARE(hooks.pickerCalls, 0);
    // Clicks still move the current index in Inert mode.
    QCOMPARE(p.list->currentIndex().row(), 1);
}

void TestListCtrlEx::swatchShowsRowColour()
{
    Page p;
    p.list->SetRowColour(0, QColor(0, 90, 250));
    const QImage shot = p.list->viewport()->grab().toImage();
    const QRect cell = p.list->visualRect(p.list->model()->index(0, 3));
    QCOMPARE(QColor(shot.pixel(cell.center())), QColor(0, 90, 250));
    QCOMPARE(QColor(shot.pixel(cell.x() + 1, cell.center().y())), QColor(Qt::black)); // its edge
    QCOMPARE(QColor(shot.pixel(cell.x() + 2, cell.center().y())), QColor(0, 90, 250));
}

QTEST_MAIN(TestListCtrlEx)
#include "tst_listctrlex.moc"

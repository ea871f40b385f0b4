// The recipe page and its new and rename dialogs on a seeded database, offscreen.

#include "recipes/Recipe.h"
#include "recipes/RecipeEdit.h"
#include "recipes/RecipeNew.h"
#include "recipes/core/RecipeGlobals.h"
#include "recipes/core/RecipeRules.h"
#include "recipes/core/SetPointLayout.h"
#include "shell/ToolTipDelay.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/AlikeNames.h"
#include "support/Database.h"
#include "support/DigitsHint.h"
#include "support/Pages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

using testsupport::items;

// The page is editing: "保存" is shown in place of "编辑".
bool editing(const CRecipe *page)
{
    // Both conditions are checked because edit mode swaps the two buttons. Qt's isVisible is true
    // only when the widget and all its ancestors are shown, so this holds only after open() has
    // shown the page.
    return page->saveButton()->isVisible() && !page->editButton()->isVisible();
}

// Collects the text of the first n edits in zone order. n must not exceed kMaxZones, and every
// slot below n must hold a live edit, since each one is dereferenced. Callers pass 4, 5 or 6, or
// m_nZoneEdits.
QStringList texts(const std::array<QLineEdit *, recipes::kMaxZones> &edits, int n)
{
    QStringList out;
    for (int j = 0; j < n; ++j)
        out << edits[std::size_t(j)]->text();
    return out;
}

// Runs `steps` on the modal dialog of type T once it is up.
template <typename T> void whenModal(QObject *context, const std::function<void(T *)> &steps)
{
    // A zero-delay single shot runs from the event loop, so it fires inside the nested loop of the
    // modal dialog that the following button click opens. By then activeModalWidget is that
    // dialog. A failing QVERIFY here returns only from this lambda, but the failure is still
    // recorded for the test.
    QTimer::singleShot(0, context, [steps] {
        auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        // The steps may accept, reject or leave the dialog open.
        steps(dlg);
        // Rejecting a dialog the steps left open ends its exec, so the click that opened it
        // returns and the test can go on.
        if (dlg->isVisible())
            dlg->reject();
    });
}

} // namespace

// Each test function, and each data row, runs against a fresh seeded database made in init and
// torn down in cleanup. The seed holds one maker "Maker" with the 4-zone oven "Model", one
// supplier, and recipe 1 "RECIPE". Its speed is 120 and it has four set-point rows with tops 100
// to 130. Message boxes go to m_rec rather than to the screen, and queued answers are given to
// questions in order.
class TestRecipe : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    // Holds every message box the code under test raised, with its text, caption and buttons.
    // answers supplies the replies to Yes/No questions in order.
    std::unique_ptr<msg::Recorder> m_rec;
    // Owned here so that cleanup can destroy the page before the recorder and the database it
    // uses.
    std::unique_ptr<CRecipe> m_page;

    // Runs a statement on the fixture's connection and reports success, so callers wrap it in
    // QVERIFY.
    bool sql(const QString &q) const { return m_db->exec(q); }
    // Returns the first column of the first row, for checking what the page wrote.
    QVariant value(const QString &q) const { return m_db->scalar(q); }

    // Replaces any earlier page, destroying it, and shows the new one, because the visibility
    // checks in editing() and elsewhere need a shown page.
    CRecipe *open()
    {
        m_page = std::make_unique<CRecipe>();
        m_page->show();
        return m_page.get();
    }

    // findText matches exactly and case-sensitively by default, so a missing or differently cased
    // entry fails with the text in the message. Only the index is set; the tests then call the
    // matching OnSelchange slot themselves.
    void choose(QComboBox *combo, const QString &text)
    {
        const int i = combo->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        combo->setCurrentIndex(i);
    }

    // Recipe "A" (sorted first) on maker 2's 6-zone "Six" with supplier 2's
    // paste "P2", nitrogen, top equals bottom, 85.5 cm/min.
    void addRecipeA()
    {
        // The seed already has maker 1, so this one gets ID 2, which the oven row below refers to.
        QVERIFY(sql("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('Maker2')"));
        // This becomes OvenID 2, since the seed's oven "Model" is 1.
        QVERIFY(sql("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (2, 'Six', 6)"));
        QVERIFY(sql("INSERT INTO SolderSuppliers (SupplierName) VALUES ('Supplier2')"));
        // PasteID 2 under supplier 2, matching recipe A's PasteID.
        QVERIFY(sql("INSERT INTO SolderPastes (SolderSupplierID, PasteName) VALUES (2, 'P2')"));
        // The seed holds recipe 1, so B, A and AB get IDs 2, 3 and 4. A stores 1 for nitrogen and
        // -1 for top equals bottom, the two values that check those controls.
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed, \"AIR Or N2\", TopAndBottomSame)"
                    " VALUES ('B', 1, 1, 100, 0, 0), ('A', 2, 2, 85.5, 1, -1), ('AB', 1, 1, 100, 0, 0)"));
        // Six set-point rows for recipe 3 ("A"): tops 201 to 206 and bottoms 1 to 6. Distinct
        // values let the test tell the columns and zones apart.
        QVERIFY(sql("INSERT INTO RecipeSettings VALUES (3, 1, 201, 1), (3, 2, 202, 2), (3, 3, 203, 3),"
                    " (3, 4, 204, 4), (3, 5, 205, 5), (3, 6, 206, 6)"));
    }

private slots:
    // A fresh fixture per test keeps each test's inserts from leaking into the next. The selection
    // name is a global read when the page refills its list, so it is cleared too.
    void init()
    {
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
        g_strRecipeToSelect.clear();
    }

    // Reverse order of creation: the page may still use the recorder or the database while it is
    // destroyed.
    void cleanup()
    {
        m_page.reset();
        m_rec.reset();
        m_db.reset();
    }

    // With "RECIPE", "B", "A" and "AB" stored, the sorted list puts "A" first, so opening shows
    // recipe A with all its stored values.
    void openingShowsTheFirstSortedRecipe()
    {
        addRecipeA();
        CRecipe *page = open();
        // Opening with a complete recipe raises no box.
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(items(page->recipeCombo()), (QStringList{"A", "AB", "B", "RECIPE"}));
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("A"));
        QCOMPARE(page->makerCombo()->currentText(), QStringLiteral("Maker2"));
        QCOMPARE(page->modelCombo()->currentText(), QStringLiteral("Six"));
        QCOMPARE(page->supplierCombo()->currentText(), QStringLiteral("Supplier2"));
        QCOMPARE(page->pasteCombo()->currentText(), QStringLiteral("P2"));
        QCOMPARE(page->speedEdit()->text(), QStringLiteral("85.5"));
        QVERIFY(page->nitrogenButton()->isChecked() && !page->airButton()->isChecked());
        QVERIFY(page->sameBox()->isChecked());

        // m_nZoneCount is the oven's stored zone count; m_nZoneEdits is how many edit pairs were
        // created. Both are 6 here.
        QCOMPARE(page->m_nZoneCount, 6);
        QCOMPARE(page->m_nZoneEdits, 6);
        QCOMPARE(texts(page->m_pTopEdit, 6), (QStringList{"201", "202", "203", "204", "205", "206"}));
        QCOMPARE(texts(page->m_pBottomEdit, 6), (QStringList{"1", "2", "3", "4", "5", "6"}));
        // Edit positions come from the shared layout function, so the page and this check agree.
        // Here it is the sixth top edit of a 6-zone oven.
        QCOMPARE(page->m_pTopEdit[5]->geometry(), recipes::setPointEditRect(6, 5, true));
        QCOMPARE(page->m_pBottomEdit[0]->objectName(), QStringLiteral("setpoint940"));
        QCOMPARE(page->towerPicture()->geometry(), recipes::recipeOutline(6).tower);
        QVERIFY(page->towerPicture()->isVisible());

        // View mode.
        QVERIFY(!editing(page));
        QVERIFY(page->recipeCombo()->isEnabled());
        // In view mode every value control is disabled and only the recipe list can be used.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 page->makerCombo(), page->modelCombo(), page->supplierCombo(), page->pasteCombo(), page->speedEdit(),
                 page->airButton(), page->nitrogenButton(), page->sameBox(), page->m_pTopEdit[0]})
            QVERIFY(!w->isEnabled());
        QVERIFY(page->editButton()->isVisible());
        QVERIFY(!page->saveButton()->isVisible() && !page->cancelButton()->isVisible());
        // The tooltip text is looked up through the page's tooltip helper, not read from the
        // button.
        QCOMPARE(page->tips()->textFor(page->deleteButton()), QStringLiteral("删除"));

        // Edit mode; the bottoms stay disabled while top equals bottom.
        page->editButton()->click();
        QVERIFY(editing(page) && !page->recipeCombo()->isEnabled() && page->modelCombo()->isEnabled());
        QVERIFY(page->saveButton()->isVisible() && !page->editButton()->isVisible());
        QVERIFY(page->m_pTopEdit[0]->isEnabled() && !page->m_pBottomEdit[0]->isEnabled());
        // The flag starts checked for A, so this click clears it and the bottoms become editable.
        page->sameBox()->click();
        QVERIFY(page->m_pBottomEdit[0]->isEnabled());
        // Cancel leaves edit mode and disables the bottoms again. The checkbox keeps the state the
        // click gave it, because cancel does not reload the recipe.
        page->cancelButton()->click();
        QVERIFY(!editing(page) && !page->m_pBottomEdit[0]->isEnabled());
        QVERIFY(!page->sameBox()->isChecked()); // nothing re-read

        // Selecting by name: exactly that name.
        g_strRecipeToSelect = "AB";
        page->RefillAndSelect();
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("AB"));
        // "a" differs from "A" only in case and matches nothing, so no entry is selected and the
        // index is -1.
        g_strRecipeToSelect = "a";
        page->RefillAndSelect();
        QCOMPARE(page->recipeCombo()->currentIndex(), -1);
    }

    // Each row stores a recipe "Z" with the given atmosphere and same-flag texts and states which
    // controls end up checked after Z is shown.
    void storedValuesOnTheControls_data()
    {
        QTest::addColumn<QString>("air");
        QTest::addColumn<QString>("same");
        QTest::addColumn<bool>("airSet");
        QTest::addColumn<bool>("nitrogenSet");
        QTest::addColumn<bool>("sameSet");
        // The first recipe shown has air and the flag clear; other texts leave them.
        QTest::newRow("nitrogen, same") << "1"
                                        << "-1" << false << true << true;
        // "0" sets air and leaves the flag clear, which matches what the seed's recipe already
        // showed.
        QTest::newRow("air, not same") << "0"
                                       << "0" << true << false << false;
        // Texts other than "1" and "-1" do not change the controls, so they keep the seed recipe's
        // air and cleared flag.
        QTest::newRow("other texts") << "2"
                                     << "1" << true << false << false;
        QTest::newRow("no atmosphere") << "NULL"
                                       << "5" << true << false << false;
    }

    // Recipe Z is inserted before the page opens, so it is in the list. "Z" sorts after "RECIPE",
    // so the seed recipe is shown first.
    void storedValuesOnTheControls()
    {
        QFETCH(QString, air);
        QFETCH(QString, same);
        QVERIFY(sql(QStringLiteral("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed, \"AIR Or N2\","
                                   " TopAndBottomSame) VALUES ('Z', 1, 1, NULL, %1, %2)")
                        .arg(air, same)));
        QFETCH(bool, airSet);
        QFETCH(bool, nitrogenSet);
        QFETCH(bool, sameSet);
        CRecipe *page = open();
        // The seed recipe's speed, shown first, is what the "other texts" rows fall back on for
        // the radio buttons and flag.
        QCOMPARE(page->speedEdit()->text(), QStringLiteral("120"));
        choose(page->recipeCombo(), "Z");
        // choose only sets the index, so the selection slot is called directly to load Z.
        page->OnSelchangeRecipe();
        QCOMPARE(page->airButton()->isChecked(), airSet);
        QCOMPARE(page->nitrogenButton()->isChecked(), nitrogenSet);
        QCOMPARE(page->sameBox()->isChecked(), sameSet);
        // No stored speed reads as 0.
        QCOMPARE(page->speedEdit()->text(), QStringLiteral("0"));
    }
    // A maker without models: choosing it empties the model list, sets both zone counts to zero
    // and destroys every set-point edit. No box is shown.
    void makerWithoutModels()
    {
        QVERIFY(sql("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('Empty')"));
        CRecipe *page = open();
        QCOMPARE(page->m_nZoneEdits, 4);
        page->editButton()->click();
        choose(page->makerCombo(), "Empty");
        page->OnSelchangeMaker();
        // "Empty" is the second maker, so its stored key is "2".
        QCOMPARE(page->m_strManufacturerID, QStringLiteral("2"));
        QCOMPARE(page->modelCombo()->count(), 0);
        QCOMPARE(page->modelCombo()->currentIndex(), -1);
        QCOMPARE(page->m_nZoneCount, 0);
        QCOMPARE(page->m_nZoneEdits, 0);
        // Set-point edits are found by their "setpoint" name prefix, so none may remain as
        // children of the page.
        QVERIFY(page->findChildren<QLineEdit *>(QRegularExpression("^setpoint")).isEmpty());
        QVERIFY(m_rec->boxes.isEmpty());
    }

    // With no set-point rows the page reports the empty table once. It keeps the oven's zone count
    // of 4 but creates no edits.
    void emptySetPointTable()
    {
        QVERIFY(sql("DELETE FROM RecipeSettings"));
        CRecipe *page = open();
        QCOMPARE(m_rec->texts(), QStringList{"表内数据为空"});
        QCOMPARE(page->m_nZoneCount, 4);
        QCOMPARE(page->m_nZoneEdits, 0);
        QVERIFY(page->findChildren<QLineEdit *>(QRegularExpression("^setpoint")).isEmpty());
    }

    // Changing the supplier refills only the paste list: sorted, so "P1" comes before "P2", with
    // the first entry chosen. The oven, its zone count and the set-point edits stay the same
    // objects, keeping what was typed.
    void supplierChangesOnlyThePastes()
    {
        QVERIFY(sql("INSERT INTO SolderSuppliers (SupplierName) VALUES ('S2')"));
        QVERIFY(sql("INSERT INTO SolderPastes (SolderSupplierID, PasteName) VALUES (2, 'P2'), (2, 'P1')"));
        CRecipe *page = open();
        page->editButton()->click();
        page->m_pTopEdit[0]->setText("999");
        QLineEdit *first = page->m_pTopEdit[0];
        choose(page->supplierCombo(), "S2");
        page->OnSelchangeSupplier();
        QCOMPARE(items(page->pasteCombo()), (QStringList{"P1", "P2"}));
        QCOMPARE(page->pasteCombo()->currentText(), QStringLiteral("P1"));
        QCOMPARE(page->m_pTopEdit[0], first);
        QCOMPARE(first->text(), QStringLiteral("999"));
        QCOMPARE(page->m_nZoneCount, 4);
        QCOMPARE(page->modelCombo()->currentText(), QStringLiteral("Model"));
    }

    // The accepted speed range is 1 to 3000. Saving 5000 shows the range message, leaves edit mode
    // on and writes nothing, so zone 1's top stays at the seed's 100 despite "555".
    void speedOutOfRange()
    {
        CRecipe *page = open();
        const QString range = QStringLiteral("“请填入一个在1和3000之间的数字。”");

        // Saving a typed speed out of range writes nothing and stays in edit mode.
        page->editButton()->click();
        page->speedEdit()->setText("5000");
        page->m_pTopEdit[0]->setText("555");
        page->saveButton()->click();
        QCOMPARE(m_rec->texts(), QStringList{range});
        QVERIFY(editing(page));
        QCOMPARE(value("SELECT \"Top Heater\" FROM RecipeSettings WHERE Zone = 1").toInt(), 100);

        // "主画面" stays open; Esc closes without the check.
        page->mainPageButton()->click();
        QCOMPARE(m_rec->texts(), (QStringList{range, range}));
        QVERIFY(page->isVisible());
        // Escape rejects the dialog without the check, so the page closes with result Rejected.
        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(!page->isVisible());
        QCOMPARE(page->result(), int(QDialog::Rejected));
    }

    // Each row stores a Beltspeed, may type a new one, and gives the expected message. An empty
    // message means the save goes through.
    void speedRuleChecksWhatWasTyped_data()
    {
        QTest::addColumn<QString>("stored");  // Beltspeed as an SQL literal
        QTest::addColumn<QString>("typed");   // empty: left as shown
        QTest::addColumn<QString>("message"); // empty: saved
        const QString range = QStringLiteral("“请填入一个在1和3000之间的数字。”");
        // In SQLite a literal too large for a double reads as infinity, so these rows store plus
        // or minus infinity.
        QTest::newRow("infinite") << "9e999" << QString() << QString();
        QTest::newRow("minus infinite") << "-9e999" << QString() << QString();
        QTest::newRow("5000") << "5000" << QString() << QString();
        QTest::newRow("0") << "0" << QString() << QString();
        QTest::newRow("not a number") << "'abc'" << QString() << QString();
        QTest::newRow("NULL") << "NULL" << QString() << QString();
        // Typed speeds are checked: 5000 and 0.5 are outside 1 to 3000, while 99 is accepted even
        // though the stored value was infinite.
        QTest::newRow("120 typed as 5000") << "120"
                                           << "5000" << range;
        QTest::newRow("infinite typed as 0.5") << "9e999"
                                               << "0.5" << range;
        QTest::newRow("infinite typed as 99") << "9e999"
                                              << "99" << QString();
    }

    // A stored speed the page's rule would refuse: 存储 with the speed left
    // as shown saves the set-point edited beside it, keeps the speed's bytes
    // and leaves edit mode, and "主画面" closes; a speed the operator types is
    // checked as ever.
    void speedRuleChecksWhatWasTyped()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Called before the stored speed is replaced, so that values like the text 'abc' can be
        // stored in the column.
        QVERIFY(m_db->dropTypeChecks("Recipe"));
        QVERIFY(sql("UPDATE Recipe SET Beltspeed = " + stored));
        // typeof plus hex records both the storage class and the bytes, so a rewrite to an equal
        // value of another type would show as a change.
        const QString speedBytes = QStringLiteral("SELECT typeof(Beltspeed) || hex(Beltspeed) FROM Recipe");
        // Taken before the page opens, so it is the value as the row stood before any save.
        const QString before = value(speedBytes).toString();
        CRecipe *page = open();
        page->editButton()->click();
        if (!typed.isEmpty())
            page->speedEdit()->setText(typed);
        page->m_pTopEdit[0]->setText("555");
        page->saveButton()->click();
        QCOMPARE(m_rec->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(editing(page), !message.isEmpty());
        QCOMPARE(value("SELECT \"Top Heater\" FROM RecipeSettings WHERE Zone = 1").toInt(),
                 message.isEmpty() ? 555 : 100);
        // An untyped speed, or a refused save, must leave the stored bytes alone. An accepted
        // typed speed must be stored as that number.
        if (typed.isEmpty() || !message.isEmpty())
            QCOMPARE(value(speedBytes).toString(), before);
        else
            QCOMPARE(value("SELECT Beltspeed FROM Recipe").toDouble(), typed.toDouble());

        // The recorder is cleared so that the main-page button's own messages can be compared
        // alone.
        m_rec->clear();
        page->mainPageButton()->click();
        QCOMPARE(m_rec->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // With no message the main-page button closes the page. A refused speed keeps it open.
        QCOMPARE(page->isVisible(), !message.isEmpty());
    }

    // The four tops are retyped with a trailing "x". Checking the flag and saving writes each top
    // into both columns, together with speed 85.5, nitrogen (1) and the flag (-1).
    void saveSetPoints()
    {
        CRecipe *page = open();
        page->editButton()->click();
        const QStringList tops{"250", "260", "270", "280"};
        for (int j = 0; j < 4; ++j) {
            page->m_pTopEdit[std::size_t(j)]->clear();
            // keyClicks types the characters one at a time, so the edit's digit filter drops the
            // "x".
            QTest::keyClicks(page->m_pTopEdit[std::size_t(j)], tops[j] + "x");
        }
        QCOMPARE(texts(page->m_pTopEdit, 4), tops); // digits only
        // The digits hint is read through the support helper for the last top edit.
        QCOMPARE(testsupport::digitsHint(page->m_pTopEdit[3]), QStringLiteral("只能输入数字"));
        // The seed's flag is clear, so this click checks it.
        page->sameBox()->click();
        page->speedEdit()->setText("85.5");
        page->nitrogenButton()->click();
        // Nitrogen and air are exclusive, so clicking nitrogen clears air.
        QVERIFY(!page->airButton()->isChecked());
        page->saveButton()->click();
        QVERIFY(m_rec->boxes.isEmpty());
        QVERIFY(!editing(page));
        QVERIFY(!page->m_pTopEdit[0]->isEnabled());

        QCOMPARE(value("SELECT group_concat(Zone || ':' || \"Top Heater\" || '/' || \"Bottom Heater\") FROM "
                       "RecipeSettings")
                     .toString(),
                 QStringLiteral("1:250/250,2:260/260,3:270/270,4:280/280"));
        QCOMPARE(value("SELECT Beltspeed FROM Recipe").toDouble(), 85.5);
        QCOMPARE(value("SELECT \"AIR Or N2\" FROM Recipe").toInt(), 1);
        QCOMPARE(value("SELECT TopAndBottomSame FROM Recipe").toInt(), -1);
        // The bottom edits keep showing what they had.
        QCOMPARE(texts(page->m_pBottomEdit, 4), (QStringList{"100", "110", "120", "130"}));
    }

    // Another program holds the file: the set-point save says so once, with
    // the sentence of the held lock and the database's text, writes nothing
    // and stays in editing with what was typed; once the file is free the
    // next save writes it.
    void saveSetPointsAgainstAHeldFile()
    {
        CRecipe *page = open();
        // A short busy timeout makes the locked write fail after about 200 ms instead of waiting
        // longer.
        QVERIFY(sql("PRAGMA busy_timeout = 200"));
        const QString stored = QStringLiteral("SELECT group_concat(\"Top Heater\") FROM RecipeSettings");
        const QString before = value(stored).toString();
        page->editButton()->click();
        const QStringList tops{"250", "260", "270", "280"};
        for (int j = 0; j < 4; ++j)
            page->m_pTopEdit[std::size_t(j)]->setText(tops[j]);
        // A second connection to the same file. Its BEGIN EXCLUSIVE keeps this connection from
        // writing.
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        testsupport::LetGoRecorder boxes;
        // The lock is released as soon as the first box appears, so only the first save meets it
        // and the second save below finds the file free.
        boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
        page->saveButton()->click();
        QCOMPARE(boxes.texts(),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
        QVERIFY(editing(page));
        QCOMPARE(texts(page->m_pTopEdit, 4), tops);
        QCOMPARE(value(stored).toString(), before);
        // No override cursor may be left set after the refused save.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // Only the recorded boxes are cleared; the page is still in edit mode with the typed tops.
        boxes.clear();
        page->saveButton()->click();
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!editing(page));
        QCOMPARE(value(stored).toString(), QStringLiteral("250,260,270,280"));
    }

    // A stored oven of 20 zones: its edits, machine and tower are laid out
    // for 16 inside the page; the pairs past the 16th stay hidden and are
    // saved as they were read.
    void twentyZonesStayOnThePage()
    {
        // Maker 2's 20-zone oven becomes OvenID 2. The new recipe "A" becomes RecipeID 2 and is
        // listed first.
        QVERIFY(sql("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('Maker2')"));
        QVERIFY(sql("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (2, 'Twenty', 20)"));
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed, \"AIR Or N2\", TopAndBottomSame)"
                    " VALUES ('A', 2, 1, 100, 0, 0)"));
        // The recursive query makes 20 rows: zone n gets top 200+n and bottom 100+n, for example
        // zone 17 gets 217/117.
        QVERIFY(sql("WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM z WHERE n < 20) "
                    "INSERT INTO RecipeSettings SELECT 2, n, 200 + n, 100 + n FROM z"));
        CRecipe *page = open();
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("A"));
        // All 20 edit pairs exist, although only 16 can be laid out.
        QCOMPARE(page->m_nZoneEdits, 20);
        const QRect inside = page->rect();
        for (int j = 0; j < 20; ++j)
            for (QLineEdit *e : {page->m_pTopEdit[std::size_t(j)], page->m_pBottomEdit[std::size_t(j)]}) {
                // Pairs 0 to 15 are visible at the 16-zone layout positions and lie inside the
                // page. Pairs 16 to 19 stay hidden.
                QCOMPARE(e->isVisible(), j < 16);
                if (j < 16) {
                    QVERIFY2(inside.contains(e->geometry()), qPrintable(e->objectName()));
                    QCOMPARE(e->geometry(), recipes::setPointEditRect(16, j, e == page->m_pTopEdit[std::size_t(j)]));
                }
            }
        // The tower, body, stand and hood outlines are computed for 16 zones, so they also fit
        // inside the page.
        const recipes::RecipeOutline o = recipes::recipeOutline(16);
        QCOMPARE(page->towerPicture()->geometry(), o.tower);
        QVERIFY(inside.contains(o.body) && inside.contains(o.stand) && inside.contains(o.hood.boundingRect()));

        // Only zone 1's top is changed. The save still writes all 20 rows, and the hidden zones 17
        // to 20 keep the values read from the database.
        page->editButton()->click();
        page->m_pTopEdit[0]->setText("250");
        page->saveButton()->click();
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(value("SELECT count(*) FROM RecipeSettings WHERE RecipeID = 2").toInt(), 20);
        QCOMPARE(
            value(
                "SELECT \"Top Heater\" || '/' || \"Bottom Heater\" FROM RecipeSettings WHERE RecipeID = 2 AND Zone = 1")
                .toString(),
            QStringLiteral("250/101"));
        QCOMPARE(value("SELECT group_concat(\"Top Heater\" || '/' || \"Bottom Heater\") FROM RecipeSettings "
                       "WHERE RecipeID = 2 AND Zone > 16")
                     .toString(),
                 QStringLiteral("217/117,218/118,219/119,220/120"));
    }

    // Recipe 1 still refers to OvenID 1 after that oven is deleted. No model is shown and no edits
    // exist, and saving is refused with the choose-model message.
    void saveWithoutAnOvenModel()
    {
        // The recipe's oven model was deleted: no model shown, no set-point edits.
        QVERIFY(sql("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (1, 'Other', 5)"));
        QVERIFY(sql("DELETE FROM OvenModels WHERE OvenID = 1"));
        CRecipe *page = open();
        QCOMPARE(page->modelCombo()->currentIndex(), -1);
        QCOMPARE(page->m_nZoneEdits, 0);
        page->editButton()->click();
        page->saveButton()->click();
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("请先选择设备型号和锡条,再存储!")});
        QVERIFY(editing(page));
        // The refused save leaves all four of recipe 1's set-point rows in place.
        QCOMPARE(value("SELECT COUNT(*) FROM RecipeSettings WHERE RecipeID = 1").toInt(), 4);

        // Choosing the maker again lists its models; the save then goes through.
        choose(page->makerCombo(), "Maker");
        // Reselecting the maker lists "Other", which is chosen and gives 5 edits. The first four
        // keep the tops already shown, and the fifth is empty.
        page->OnSelchangeMaker();
        QCOMPARE(page->modelCombo()->currentText(), QStringLiteral("Other"));
        QCOMPARE(page->m_nZoneEdits, 5);
        QCOMPARE(texts(page->m_pTopEdit, 5), (QStringList{"100", "110", "120", "130", ""}));
        page->saveButton()->click();
        // The box counted is the earlier refusal: the recorder was not cleared, and the successful
        // save adds none.
        QCOMPARE(m_rec->boxes.size(), 1);
        QVERIFY(!editing(page));
        QCOMPARE(value("SELECT OvenID FROM Recipe").toInt(), 2);
        // The empty fifth top is saved as 0.
        QCOMPARE(value("SELECT group_concat(\"Top Heater\") FROM RecipeSettings").toString(),
                 QStringLiteral("100,110,120,130,0"));
    }

    // Another program takes the file while the operator is asked: one box
    // (the sentence of the held lock and the database's text), nothing
    // removed, the page as it was; once the lock is gone the delete lands.
    void deleteAgainstAHeldFile()
    {
        // "A" sorts before "RECIPE" and is shown at opening, so "RECIPE" is chosen explicitly as
        // the recipe to delete.
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed) VALUES ('A', 1, 1, 99)"));
        CRecipe *page = open();
        choose(page->recipeCombo(), "RECIPE");
        page->OnSelchangeRecipe();
        QVERIFY(sql(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        // This recorder makes the peer take the lock when the question is shown. The Yes answer
        // then meets a held file.
        testsupport::LockAtQuestion boxes;
        boxes.peer = &peer;
        boxes.answers = {msg::Answer::Yes};
        page->deleteButton()->click();
        // The first box is the question. The remaining one must be the lock refusal with the
        // not-deleted sentence.
        QCOMPARE(boxes.texts().mid(1),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"),
                                                 db::notDeletedText())});
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("RECIPE"));
        // Committing releases the peer's lock. The list still holds both recipes, so nothing was
        // removed.
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(items(page->recipeCombo()), (QStringList{"A", "RECIPE"}));

        boxes.clear();
        boxes.answers = {msg::Answer::Yes};
        page->deleteButton()->click();
        // With the file free the delete asks once and removes "RECIPE", leaving only "A".
        QCOMPARE(boxes.boxes.size(), 1); // only the question
        QCOMPARE(items(page->recipeCombo()), QStringList{"A"});
    }

    // Another program holds the file before the action. The page's opening
    // tells it once; a delete tells once that nothing was deleted and asks
    // nothing, and the page keeps its lists, its choice and the recipe shown,
    // so that once the lock is gone the same press deletes the same recipe.
    void heldFileBeforeTheAction()
    {
        // The peer takes the lock before the page opens, so reading the recipes is refused once
        // with the read-refusal text.
        addRecipeA();
        QVERIFY(sql(QStringLiteral("PRAGMA busy_timeout = 200")));
        const QString locked = QStringLiteral("database is locked");
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        open();
        QCOMPARE(m_rec->texts(), QStringList{db::refusedReadText(db::Cause::Locked, locked)});
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));

        // The page is rebuilt with the file free, so it has its lists, and recipe "B" is chosen
        // for the delete below.
        m_page.reset();
        m_rec->clear();
        CRecipe *page = open();
        choose(page->recipeCombo(), "B");
        page->OnSelchangeRecipe();
        const QStringList listed{"A", "AB", "B", "RECIPE"};
        // A snapshot of everything the page shows (lists, choices, speed and top set-points) so
        // that it can be compared after the refused delete.
        const auto shown = [page] {
            return QStringList{items(page->recipeCombo()).join(u','),
                               page->recipeCombo()->currentText(),
                               items(page->modelCombo()).join(u','),
                               page->modelCombo()->currentText(),
                               items(page->pasteCombo()).join(u','),
                               page->speedEdit()->text(),
                               texts(page->m_pTopEdit, page->m_nZoneEdits).join(u',')};
        };
        const QStringList before = shown();
        QCOMPARE(before.value(0), listed.join(u','));
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        // Under the lock the delete reports once that nothing was deleted and asks no question.
        // The snapshot must be unchanged and all four recipes must remain.
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QCOMPARE(m_rec->texts(), QStringList{db::refusedReadText(db::Cause::Locked, locked, db::notDeletedText())});
        QCOMPARE(shown(), before);
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(value("SELECT COUNT(*) FROM Recipe").toInt(), 4);

        m_rec->clear();
        // With the lock gone the same press asks once and, on Yes, deletes "B".
        m_rec->answers << msg::Answer::Yes;
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QCOMPARE(m_rec->boxes.size(), 1); // only the question
        QCOMPARE(items(page->recipeCombo()), (QStringList{"A", "AB", "RECIPE"}));
        QCOMPARE(value("SELECT COUNT(*) FROM Recipe WHERE \"Recipe Name\" = 'B'").toInt(), 0);
    }

    // With no recipe chosen there is nothing to delete: nothing is asked.
    void deleteWithNothingChosen()
    {
        // After the selection is cleared, the delete button raises no box at all, although a Yes
        // is queued, and all four recipes remain.
        addRecipeA();
        CRecipe *page = open();
        page->recipeCombo()->setCurrentIndex(-1);
        m_rec->answers << msg::Answer::Yes;
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(value("SELECT COUNT(*) FROM Recipe").toInt(), 4);
    }

    // Each row stores a value the page displays differently from how it is stored, such as extra
    // decimals, a text key or a NULL set-point.
    void untouchedSaveKeepsStoredBytes_data()
    {
        QTest::addColumn<QString>("update");
        QTest::newRow("speed with decimals") << "UPDATE Recipe SET Beltspeed = 120.123456789";
        QTest::newRow("atmosphere neither") << "UPDATE Recipe SET \"AIR Or N2\" = 2";
        QTest::newRow("same flag as text") << "UPDATE Recipe SET TopAndBottomSame = '5'";
        QTest::newRow("keys as text") << "UPDATE Recipe SET OvenID = '1', PasteID = '1'";
        QTest::newRow("set-point below zero") << "UPDATE RecipeSettings SET \"Top Heater\" = -40 WHERE Zone = 1";
        QTest::newRow("set-point NULL") << "UPDATE RecipeSettings SET \"Bottom Heater\" = NULL WHERE Zone = 2";
        QTest::newRow("set-point huge") << "UPDATE RecipeSettings SET \"Top Heater\" = 99999999999 WHERE Zone = 3";
    }

    // Stored values the page shows otherwise than they are: 编辑 then 保存
    // with nothing touched leaves every byte of the recipe and its set-points
    // as it was; an edited speed is then the only value written.
    void untouchedSaveKeepsStoredBytes()
    {
        QFETCH(QString, update);
        QVERIFY(sql(update));
        // storedBytes of both tables, joined by '|', so one comparison covers the recipe row and
        // its set-points.
        const auto stored = [this] { return m_db->storedBytes("Recipe") + '|' + m_db->storedBytes("RecipeSettings"); };
        const QString before = stored();
        CRecipe *page = open();
        page->editButton()->click();
        // Editing and saving with nothing touched must raise no box, leave edit mode and change no
        // stored byte.
        page->saveButton()->click();
        QVERIFY(m_rec->boxes.isEmpty());
        QVERIFY(!editing(page));
        QCOMPARE(stored(), before);

        // Hex of the other recipe columns, so that the speed-only save can be shown to leave them
        // alone.
        const QString others = QStringLiteral("SELECT hex(\"AIR Or N2\") || hex(TopAndBottomSame) || hex(OvenID) || "
                                              "hex(PasteID) FROM Recipe");
        const QString kept = value(others).toString();
        page->editButton()->click();
        page->speedEdit()->setText("99");
        page->saveButton()->click();
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(value("SELECT Beltspeed FROM Recipe").toDouble(), 99.0);
        QCOMPARE(value(others).toString(), kept);
        // section(1) takes the RecipeSettings part of the earlier snapshot; the speed-only save
        // must not touch the set-points.
        QCOMPARE(m_db->storedBytes("RecipeSettings"), before.section('|', 1));
    }

    // "expected" lists recipe 1's rows in rowid order as zone:type:top/type:bottom separated by
    // spaces. Empty means the table must be byte-identical.
    void everyEditLaysDownTheSetPoints_data()
    {
        QTest::addColumn<QString>("edit");     // "" nothing, "speed", "top", "same"
        QTest::addColumn<QString>("expected"); // the recipe's rows after the save; "" none written
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("speed") << "speed"
                               << "1:integer:100/integer:100 2:real:110.5/integer:110 3:text:x120/integer:120 "
                                  "4:integer:130/null:";
        QTest::newRow("zone 1 top") << "top"
                                    << "1:integer:150/integer:100 2:real:110.5/integer:110 "
                                       "3:text:x120/integer:120 4:integer:130/null:";
        // The bottoms are saved as the tops; a bottom that is its top's text stays as stored.
        QTest::newRow("top equals bottom")
            << "same"
            << "1:integer:100/integer:100 2:real:110.5/integer:110 3:text:x120/integer:0 4:integer:130/integer:130";
    }

    // The recipe's set-points as stored by another program: zones 1 to 4 of
    // its 4-zone oven, some of a kind the page shows as text, then a stray
    // zone 9 and a second zone 2 row. A save of any change writes its rows
    // again, zones 1 to 4 in order and nothing past them,
    // each set-point the page shows as stored with its stored bytes; the
    // rows of another recipe stay. A save with nothing changed writes nothing.
    void everyEditLaysDownTheSetPoints()
    {
        QFETCH(QString, edit);
        QFETCH(QString, expected);
        // Called before the RecipeSettings rows are replaced, so that the text 'x120' can be
        // stored.
        QVERIFY(m_db->dropTypeChecks("RecipeSettings"));
        QVERIFY(sql("DELETE FROM RecipeSettings"));
        // Recipe 1 gets zones 1 to 4, a stray zone 9 and a duplicate zone 2 (222/222). Recipe 7's
        // single row checks that other recipes are kept.
        QVERIFY(sql("INSERT INTO RecipeSettings VALUES (1, 1, 100, 100), (1, 2, 110.5, 110), (1, 3, 'x120', 120), "
                    "(1, 4, 130, NULL), (7, 1, 5, 5), (1, 9, 900, 900), (1, 2, 222, 222)"));
        const QString before = m_db->storedBytes("RecipeSettings");
        CRecipe *page = open();
        page->editButton()->click();
        // Only one kind of change is made per row, so each row shows what that change alone
        // rewrites.
        if (edit == QLatin1String("speed"))
            page->speedEdit()->setText("99");
        else if (edit == QLatin1String("top"))
            page->m_pTopEdit[0]->setText("150");
        else if (edit == QLatin1String("same"))
            page->sameBox()->click();
        page->saveButton()->click();
        QVERIFY(m_rec->boxes.isEmpty());
        QVERIFY(!editing(page));
        // The "nothing" row compares bytes and stops, because there are no rows to list.
        if (expected.isEmpty()) {
            QCOMPARE(m_db->storedBytes("RecipeSettings"), before);
            return;
        }
        QCOMPARE(value("SELECT group_concat(Zone || ':' || typeof(\"Top Heater\") || ':' || ifnull(\"Top Heater\", '') "
                       "|| '/' || typeof(\"Bottom Heater\") || ':' || ifnull(\"Bottom Heater\", ''), ' ') FROM "
                       "(SELECT * FROM RecipeSettings WHERE RecipeID = 1 ORDER BY rowid)")
                     .toString(),
                 expected);
        // Recipe 7's row must survive the rewrite of recipe 1's rows.
        QCOMPARE(value("SELECT group_concat(Zone || ':' || \"Top Heater\") FROM RecipeSettings WHERE RecipeID = 7")
                     .toString(),
                 "1:5");
    }

    // Answering No keeps both recipes. Yes removes "RECIPE" and leaves "A".
    void deleteRecipe_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("no") << false << QStringList{"A", "RECIPE"};
        QTest::newRow("yes") << true << QStringList{"A"};
    }

    void deleteRecipe()
    {
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed) VALUES ('A', 1, 1, 99)"));
        CRecipe *page = open();
        choose(page->recipeCombo(), "RECIPE");
        page->OnSelchangeRecipe();
        // The queued answer is the reply to the one question the delete asks.
        m_rec->answers << (yes ? msg::Answer::Yes : msg::Answer::No);
        page->deleteButton()->click();
        QCOMPARE(m_rec->boxes.size(), 1);
        // The question's text, caption and Yes/No buttons are fixed.
        QCOMPARE(m_rec->boxes[0].text, QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!"));
        QCOMPARE(m_rec->boxes[0].caption, QStringLiteral("警告"));
        QCOMPARE(m_rec->boxes[0].buttons, msg::Buttons::YesNo);
        QCOMPARE(items(page->recipeCombo()), left);
        // Either way the list is filled again and its first recipe shown.
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("A"));
        QCOMPARE(page->speedEdit()->text(), QStringLiteral("99"));
        // The four set-point rows are counted in both rows.
        QCOMPARE(value("SELECT COUNT(*) FROM RecipeSettings").toInt(), 4);
    }

    // The last recipe is refused before the question is asked.
    // A maker and a supplier whose stored names are not UTF-8, or read as
    // another's: a recipe on their oven and paste shows them chosen, and
    // choosing them lists their own models and pastes.
    void alikeMakerAndSupplierNames_data() { testsupport::addAlikeNameRows(); }

    // The data come from the shared alike-names rows: a name, a second name and which one is
    // inserted first. The page must tell them apart by stored key, not by text.
    void alikeMakerAndSupplierNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(bool, otherFirst);
        // Failures inside the callbacks are gathered in one flag and checked once after both are
        // planted, because a QVERIFY inside a lambda would return only from the lambda.
        bool planted = true;
        // The callback inserts one maker with its oven: 5 zones for the chosen name and 7 for the
        // other. It returns that maker's new key, read back as the largest ManufacturerID.
        const QString maker =
            testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
                planted = planted && sql("INSERT INTO OvenManufacturers (ManufacturerName) VALUES (" + nameSql + ")");
                const QString key = value("SELECT max(ManufacturerID) FROM OvenManufacturers").toString();
                planted = planted
                          && sql("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (" + key
                                 + (chosen ? ", 'Chosen oven', 5)" : ", 'Their oven', 7)"));
                return key;
            });
        // The same scheme for suppliers and pastes, with the key read as the largest
        // SolderSupplierID.
        const QString supplier =
            testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
                planted = planted && sql("INSERT INTO SolderSuppliers (SupplierName) VALUES (" + nameSql + ")");
                const QString key = value("SELECT max(SolderSupplierID) FROM SolderSuppliers").toString();
                planted = planted
                          && sql("INSERT INTO SolderPastes (SolderSupplierID, PasteName) VALUES (" + key
                                 + (chosen ? ", 'Chosen paste')" : ", 'Their paste')"));
                return key;
            });
        QVERIFY(planted);
        // "Keyed" is attached to the chosen oven and paste by their names, so it uses the chosen
        // maker's and supplier's keys.
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed) SELECT 'Keyed', "
                    "(SELECT OvenID FROM OvenModels WHERE Model = 'Chosen oven'), "
                    "(SELECT PasteID FROM SolderPastes WHERE PasteName = 'Chosen paste'), 90"));
        CRecipe *page = open();
        choose(page->recipeCombo(), "Keyed");
        page->OnSelchangeRecipe();
        // The combos are compared by item data, the stored key, because the shown texts may look
        // alike.
        QCOMPARE(page->makerCombo()->currentData().toString(), maker);
        QCOMPARE(items(page->modelCombo()), QStringList{"Chosen oven"});
        QCOMPARE(page->supplierCombo()->currentData().toString(), supplier);
        QCOMPARE(items(page->pasteCombo()), QStringList{"Chosen paste"});

        // Switching to the seed maker first and then back by key checks that the model list
        // follows the key, and that the zone count becomes the chosen oven's 5.
        choose(page->makerCombo(), "Maker");
        page->OnSelchangeMaker();
        QVERIFY(testsupport::chooseKey(page->makerCombo(), maker));
        QCOMPARE(items(page->modelCombo()), QStringList{"Chosen oven"});
        QCOMPARE(page->m_nZoneCount, 5);
        QVERIFY(testsupport::chooseKey(page->supplierCombo(), supplier));
        QCOMPARE(items(page->pasteCombo()), QStringList{"Chosen paste"});
        // No box may appear anywhere in the exchange.
        QCOMPARE(m_rec->texts(), QStringList());
    }

    // With only the seed recipe stored, the delete is refused with the last-recipe message before
    // any question, even though a Yes is queued.
    void deleteLastRecipe()
    {
        CRecipe *page = open();
        m_rec->answers << msg::Answer::Yes;
        page->deleteButton()->click();
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("不能删除最后一组数据!")});
        QCOMPARE(items(page->recipeCombo()), QStringList{"RECIPE"});
        QCOMPARE(value("SELECT COUNT(*) FROM Recipe").toInt(), 1);
    }

    void newByCopy()
    {
        // "ZZ" becomes RecipeID 2, with one set-point row for zone 1 (5/6) to be copied.
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed) VALUES ('ZZ', 1, 1, 99)"));
        QVERIFY(sql("INSERT INTO RecipeSettings VALUES (2, 1, 5, 6)"));
        CRecipe *page = open();
        // The new-recipe dialog starts with save disabled, lists the recipes to copy from, and
        // stores the name in upper case.
        whenModal<CRecipeNew>(this, [&](CRecipeNew *dlg) {
            QVERIFY(!dlg->saveButton()->isEnabled());
            QCOMPARE(items(dlg->sourceCombo()), (QStringList{"RECIPE", "ZZ"}));
            QCOMPARE(dlg->sourceCombo()->currentText(), QStringLiteral("RECIPE"));
            // The typed "zz" shows as "ZZ", which matches the existing recipe, so the first save
            // is refused with the name-taken message.
            QTest::keyClicks(dlg->nameEdit(), "zz");
            QCOMPARE(dlg->nameEdit()->text(), QStringLiteral("ZZ"));
            dlg->saveButton()->click();
            QCOMPARE(m_rec->texts(), QStringList{"名称已存在，请另取新名!"});
            // Clearing the name leaves save enabled, so the empty name reaches the empty-name
            // message and the dialog stays open.
            dlg->nameEdit()->clear();
            QVERIFY(dlg->saveButton()->isEnabled());
            dlg->saveButton()->click();
            QCOMPARE(m_rec->texts().last(), QStringLiteral("名称栏不可空白!"));
            QVERIFY(dlg->isVisible());
            // "abc" copied from "ZZ" is accepted and closes the dialog.
            QTest::keyClicks(dlg->nameEdit(), "abc");
            choose(dlg->sourceCombo(), "ZZ");
            dlg->saveButton()->click();
            QVERIFY(!dlg->isVisible());
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
        });
        page->newButton()->click();
        // The two boxes are the two refusals; an accepted copy adds none.
        QCOMPARE(m_rec->boxes.size(), 2);
        // The new row is stored last, so rowid order lists it third.
        QCOMPARE(value("SELECT group_concat(\"Recipe Name\") FROM Recipe").toString(), QStringLiteral("RECIPE,ZZ,ABC"));
        // The page lists the copy, selected and shown.
        QCOMPARE(items(page->recipeCombo()), (QStringList{"ABC", "RECIPE", "ZZ"}));
        QCOMPARE(g_strRecipeToSelect, QStringLiteral("ABC"));
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("ABC"));
        QCOMPARE(page->speedEdit()->text(), QStringLiteral("99"));
        // The copy brings ZZ's one stored top, 5. Zones without a row show 0.
        QCOMPARE(texts(page->m_pTopEdit, 4), (QStringList{"5", "0", "0", "0"}));

        // Cancel writes nothing; the page shows the recipe selected.
        whenModal<CRecipeNew>(this, [&](CRecipeNew *dlg) {
            QTest::keyClicks(dlg->nameEdit(), "new");
            dlg->reject();
        });
        page->newButton()->click();
        QCOMPARE(value("SELECT COUNT(*) FROM Recipe").toInt(), 3);
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("ABC"));
    }

    void rename()
    {
        // "OTHER" sorts before "RECIPE" and is shown first, so "RECIPE" is chosen before renaming.
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID) VALUES ('OTHER', 1, 1)"));
        CRecipe *page = open();
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("OTHER"));
        choose(page->recipeCombo(), "RECIPE");
        page->OnSelchangeRecipe();

        // Unchanged: accepted, nothing written, the list not filled again.
        g_strRecipeToSelect = "untouched";
        whenModal<CRecipeEdit>(this, [&](CRecipeEdit *dlg) {
            QCOMPARE(dlg->nameEdit()->text(), QStringLiteral("RECIPE"));
            dlg->saveButton()->click();
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
        });
        page->renameButton()->click();
        QCOMPARE(g_strRecipeToSelect, QStringLiteral("untouched"));
        // The rename dialog records the current name in a global even when the name does not
        // change.
        QCOMPARE(g_strOldRecipeName, QStringLiteral("RECIPE"));

        // A name in use and an empty one are refused; the dialog stays open.
        whenModal<CRecipeEdit>(this, [&](CRecipeEdit *dlg) {
            // "OTHER" is taken and an empty name is refused, with one message each. "recipe"
            // differs from "RECIPE" by case, so it is accepted and stored as typed.
            dlg->nameEdit()->setText("OTHER");
            dlg->saveButton()->click();
            dlg->nameEdit()->clear();
            dlg->saveButton()->click();
            QVERIFY(dlg->isVisible());
            dlg->nameEdit()->setText("recipe");
            dlg->saveButton()->click();
            QVERIFY(!dlg->isVisible());
        });
        page->renameButton()->click();
        QCOMPARE(m_rec->texts(), (QStringList{"名称已存在，请另取新名!", "名称栏不可空白!"}));
        QCOMPARE(value("SELECT \"Recipe Name\" FROM Recipe WHERE RecipeID = 1").toString(), QStringLiteral("recipe"));
        // The refilled list sorts "OTHER" before "recipe" and selects the renamed entry.
        QCOMPARE(items(page->recipeCombo()), (QStringList{"OTHER", "recipe"}));
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("recipe"));
        // Still its set-points.
        page->OnSelchangeRecipe();
        QCOMPARE(texts(page->m_pTopEdit, 4), (QStringList{"100", "110", "120", "130"}));
    }
};

// Creates the QApplication and runs every private slot, calling init and cleanup around each one.
QTEST_MAIN(TestRecipe)
#include "tst_recipe.moc"

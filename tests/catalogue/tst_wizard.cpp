// The paste wizard offscreen on a seeded database: the five pages driven by
// their buttons, the values written as singles and read back as texts.

#include "catalogue/Step1.h"
#include "catalogue/Step2.h"
#include "catalogue/Step3.h"
#include "catalogue/Step4.h"
#include "catalogue/Step5.h"
#include "catalogue/Wizard.h"
#include "catalogue/core/PasteRecord.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/Database.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

// The seeded supplier "Supplier" (key 1) with its paste "Supplier-New".
const QString kSupplier = QStringLiteral("Supplier");
const QString kPaste = QStringLiteral("Supplier-New");

// Builds the out-of-range message with the two bounds written exactly as passed; range("50",
// "200") puts 50 for %1 and 200 for %2.
QString range(const char *min, const char *max)
{
    return QStringLiteral("“请填入一个在%1和%2之间的数字。”").arg(QLatin1String(min), QLatin1String(max));
}

} // namespace

// init() gives each test function and each data row a fresh database, recorder and cleared
// globals, and cleanup() drops them, so no wizard or copied value carries over.
class TestWizard : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    // Collects the message texts shown while it exists; tests compare them with the expected
    // sentences and clear it between steps.
    std::unique_ptr<msg::Recorder> m_rec;
    std::unique_ptr<CWizard> m_wizard;
    // Indexed by page number 1 to 5 with slot 0 unused, so m_steps[page()] is the page on screen;
    // the wizard owns the pages once they are added.
    WizardStep *m_steps[6] = {};

    // A wizard as the paste page runs it, shown on page 1.
    CWizard *open(const QString &mode, const QString &pasteName = kPaste)
    {
        // The globals are set before the wizard and its pages are built, so whatever the pages
        // read from them on creation or when shown is already in place.
        g_strPasteWizardMode = mode;
        g_strWizardSupplierName = kSupplier;
        g_strWizardSupplierID = QStringLiteral("1");
        g_strWizardPasteName = pasteName;
        g_strWizardPasteID = QStringLiteral("1"); // the seed's paste, whatever its name
        // Assigning a new wizard destroys the previous one with its pages, which lets the two
        // passes in untouchedFinishKeepsStoredBytes each start afresh; m_steps is overwritten just
        // below.
        m_wizard = std::make_unique<CWizard>(QStringLiteral("My Wizard"));
        m_steps[1] = new CStep1;
        m_steps[2] = new CStep2;
        m_steps[3] = new CStep3;
        m_steps[4] = new CStep4;
        m_steps[5] = new CStep5;
        for (int i = 1; i <= 5; ++i)
            m_wizard->addPage(m_steps[i]);
        m_wizard->show();
        return m_wizard.get();
    }

    CStep1 *step1() const { return static_cast<CStep1 *>(m_steps[1]); }
    // QWizard numbers pages from 0 in the order they were added, so adding 1 gives back 1 to 5.
    int page() const { return m_wizard->currentId() + 1; }
    // Clicks the real button, so the page's own checks run on Next, Back and Finish as they do for
    // the operator.
    void click(QWizard::WizardButton which) { m_wizard->button(which)->click(); }
    void next() { click(QWizard::NextButton); }
    void back() { click(QWizard::BackButton); }
    void type(int page, int id, const QString &text)
    {
        // A failed QVERIFY returns only from this helper, but the test is still marked failed when
        // the page has no box with that id.
        QLineEdit *e = m_steps[page]->box(id);
        QVERIFY(e);
        e->setText(text);
    }
    // From page 1 with a name to page `to`.
    void walkTo(int to, const QString &name = QStringLiteral("P1"))
    {
        step1()->nameEdit()->setText(name);
        // At most five clicks, so a page that refuses Next ends the loop and the QCOMPARE below
        // reports the page it stopped on.
        for (int i = 0; i < 5 && page() < to; ++i)
            next();
        QCOMPARE(page(), to);
    }

    // The record's value of a box.
    static float recorded(int page, int id)
    {
        // The box table maps a box id to its slot in g_PasteWindow; -1 comes back when the page
        // has no box with that id.
        for (const catalogue::PasteBox &b : catalogue::pasteWizardBoxes(page))
            if (b.id == id)
                return g_PasteWindow[std::size_t(b.value)];
        return -1;
    }

    int pasteCount() const { return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM SolderPastes")).toInt(); }
    QVariant column(const QString &name, const QString &paste) const
    {
        // Both names are pasted into the SQL as given, the column in double quotes and the paste
        // in single quotes, so neither may contain its own quote character.
        return m_db->scalar(QStringLiteral("SELECT \"%1\" FROM SolderPastes WHERE PasteName = '%2'").arg(name, paste));
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
        // The record, the type and the new name are globals the wizard writes; clearing them keeps
        // one test's values out of the next.
        g_PasteWindow = {};
        g_strPasteTypeID.clear();
        g_strNewPasteName.clear();
    }

    void cleanup()
    {
        // Torn down in the reverse order of creation, starting with the wizard.
        m_wizard.reset();
        m_rec.reset();
        m_db.reset();
    }

    // Nothing touched: the new paste gets type 4 and every page's default,
    // written as singles that read back in their short form.
    void newPasteDefaults()
    {
        open(catalogue::newPasteMode());
        QVERIFY(!m_wizard->button(QWizard::BackButton)->isVisible());
        QCOMPARE(step1()->supplierCombo()->currentText(), kSupplier);
        // The supplier comes from the globals set in open(), and page 1 does not let it be
        // changed.
        QVERIFY(!step1()->supplierCombo()->isEnabled());
        QVERIFY(step1()->nameEdit()->text().isEmpty());
        walkTo(5);
        QVERIFY(m_wizard->button(QWizard::FinishButton)->isVisible());
        QVERIFY(!m_wizard->button(QWizard::NextButton)->isVisible());
        click(QWizard::FinishButton);
        // No message on the whole way through, so every default passed its page's range check.
        QVERIFY(m_rec->texts().isEmpty());
        QCOMPARE(m_wizard->result(), int(QDialog::Accepted));

        const QString p1 = QStringLiteral("P1");
        QCOMPARE(column("SolderSupplierID", p1).toInt(), 1);
        // With no type picked on page 1, the new paste is stored with type 4.
        QCOMPARE(column("PasteTypeID", p1).toInt(), 4);
        const QList<QPair<const char *, const char *>> expected = {
            {"Soak StartT", "50"},      {"Soak EndT", "120"},          {"Max Reflow Rate", "150"},
            {"Min Reflow Rate", "100"}, {"Target Reflow Rate", "120"}, {"Max Soak  Rate", "600"},
            {"Min Soak Rate", "60"},    {"Target Soak Rate", "300"},   {"Max Ramp Rate", "3"},
            {"Min Ramp Rate", "0.1"},   {"Target Ramp Rate", "0.8"},   {"Max Soak Time", "3"},
            {"Min Soak Time", "1"},     {"Target Soak Time", "2"},     {"Max TAL", "5"},
            {"Min TAL", "3"},           {"Target TAL", "4"},           {"Max Peak Temp", "255"},
            {"Min Peak Temp", "230"},   {"Target Peak Temp", "240"},   {"Max Cool Rate", "3"},
            {"Min Cool Rate", "-3"},    {"Target Cool Rate", "0"},     {"Liquidous Temp", "230"},
        };
        // The list must name each value of the record, so a value added to the record without a
        // row here fails this count.
        QCOMPARE(expected.size(), qsizetype(catalogue::kPasteValueCount));
        for (const auto &[name, text] : expected)
            QCOMPARE(column(QLatin1String(name), p1).toString(), QLatin1String(text));
    }

    // Page 1 refuses an empty name and a name the supplier already has, in
    // both modes; editing may keep the paste's own name.
    void pasteNames_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString empty = QStringLiteral("名称栏不可为空白!");
        const QString taken = QStringLiteral("料号已存在,请重新输入!");
        QTest::newRow("new, empty") << catalogue::newPasteMode() << QString() << empty;
        QTest::newRow("edit, empty") << catalogue::editPasteMode() << QString() << empty;
        // Second belongs to supplier 1 (inserted in pasteNames), so it is taken in both modes;
        // Elsewhere belongs to supplier 2 and is free for supplier 1.
        QTest::newRow("new, taken") << catalogue::newPasteMode() << QStringLiteral("Second") << taken;
        QTest::newRow("edit, another's") << catalogue::editPasteMode() << QStringLiteral("Second") << taken;
        QTest::newRow("edit, own") << catalogue::editPasteMode() << kPaste << QString();
        QTest::newRow("new, other supplier's") << catalogue::newPasteMode() << QStringLiteral("Elsewhere") << QString();
        // second differs from Second only in case and is accepted, so the check compares names
        // exactly.
        QTest::newRow("new, other case") << catalogue::newPasteMode() << QStringLiteral("second") << QString();
    }

    void pasteNames()
    {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Inserted before open(), so both the wizard's load and its name check see these rows.
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO SolderPastes (SolderSupplierID, PasteName) VALUES "
                                          "(1, 'Second'), (2, 'Elsewhere')")));
        open(mode);
        step1()->nameEdit()->setText(name);
        next();
        // An empty expected message means the name is accepted: no message, page 2, and the name
        // handed on in g_strNewPasteName.
        if (message.isEmpty()) {
            QVERIFY(m_rec->texts().isEmpty());
            QCOMPARE(page(), 2);
            QCOMPARE(g_strNewPasteName, name);
        } else {
            QCOMPARE(m_rec->texts(), QStringList{message});
            QCOMPARE(page(), 1);
        }
    }

    // Each box against its range, the first failure showing the bounds.
    void ranges_data()
    {
        QTest::addColumn<int>("onPage");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString ok;
        QTest::newRow("20 as Min Reflow") << 2 << 1049 << "20" << ok;
        // The same 20 fits box 1049 but not 1051, whose bounds 50 and 200 appear in the message:
        // each box has its own range.
        QTest::newRow("20 as Target Reflow") << 2 << 1051 << "20" << range("50", "200");
        QTest::newRow("0.1 as Min Ramp") << 2 << 1245 << "0.1" << ok;
        // 5.01 is just above the upper bound 5 and is refused with both bounds shown.
        QTest::newRow("5.01 as Max Ramp") << 2 << 1244 << "5.01" << range("0.1", "5");
        // Text that is not a number, or no text at all, gets the not-a-number sentence instead of
        // the range one.
        QTest::newRow("not a number") << 2 << 1036 << "12a" << QStringLiteral("请键入一个数。");
        QTest::newRow("empty") << 3 << 1042 << "" << QStringLiteral("请键入一个数。");
        // With 4 typed into box 1033 (see ranges()), 8 in 1032 is accepted, so no check compares
        // the two boxes.
        QTest::newRow("Min TAL above Max TAL") << 4 << 1032 << "8" << ok;
        QTest::newRow("Liquidous 400") << 5 << 1238 << "400" << ok;
        // 400 is accepted and 400.5 refused, so box 1238's upper bound is inclusive.
        QTest::newRow("Liquidous 400.5") << 5 << 1238 << "400.5" << range("50", "400");
        QTest::newRow("levelness -10") << 5 << 1029 << "-10" << ok;
        // No box of pages 2 to 4 takes 0.
        for (int p = 2; p <= 4; ++p)
            for (const catalogue::PasteBox &b : catalogue::pasteWizardBoxes(p))
                QTest::addRow("0 on page %d in %d", p, b.id)
                    << p << b.id << "0"
                    << QStringLiteral("“请填入一个在%1和%2之间的数字。”")
                           .arg(catalogue::pasteBoxText(b.min), catalogue::pasteBoxText(b.max));
    }

    void ranges()
    {
        QFETCH(int, onPage);
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QString, message);
        open(catalogue::newPasteMode());
        walkTo(onPage);
        type(onPage, id, text);
        if (onPage == 4 && id == 1032)
            type(4, 1033, QStringLiteral("4"));
        // Page 5 has Finish instead of Next, and Finish checks that page too.
        click(onPage == 5 ? QWizard::FinishButton : QWizard::NextButton);
        if (message.isEmpty()) {
            QVERIFY(m_rec->texts().isEmpty());
            // Accepted: no message, and the typed value copied into the record, compared as a
            // float so "0.1" matches the single 0.1.
            QCOMPARE(recorded(onPage, id), text.toFloat());
        } else {
            QCOMPARE(m_rec->texts(), QStringList{message});
            // Refused: one message, still on the same page, focus on the offending box, and no
            // paste added beyond the seeded one.
            QCOMPARE(page(), onPage);
            QCOMPARE(m_wizard->focusWidget(), m_steps[onPage]->box(id));
            QVERIFY(m_wizard->isVisible());
            QCOMPARE(pasteCount(), 1);
        }
    }

    // Editing keeps the row: found by its old name, renamed, its type and
    // keys kept; the boxes show the stored values in their short form.
    void editPaste()
    {
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SolderPastes SET PasteTypeID = 2, \"Max Peak Temp\" = 183.3")));
        // A second paste with no type, so the NULL check at the end shows that only the edited row
        // changed.
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO SolderPastes (SolderSupplierID, PasteName) VALUES (1, 'Z')")));
        open(catalogue::editPasteMode());
        QCOMPARE(step1()->nameEdit()->text(), kPaste);
        QCOMPARE(step1()->typeCombo()->currentText(), QStringLiteral("水溶性"));
        // The paste is renamed to Q on page 1 on the way to page 2.
        walkTo(2, QStringLiteral("Q"));
        QCOMPARE(m_steps[2]->box(1245)->text(), QStringLiteral("0.3"));
        next();
        next();
        QCOMPARE(m_steps[4]->box(1036)->text(), QStringLiteral("183.3"));
        type(4, 1037, QStringLiteral("245.5"));
        next();
        click(QWizard::FinishButton);
        QVERIFY(m_rec->texts().isEmpty());

        // Still two pastes: the edit updated row 1 in place rather than adding a row.
        QCOMPARE(pasteCount(), 2);
        QCOMPARE(column("PasteID", "Q").toInt(), 1);
        QCOMPARE(column("SolderSupplierID", "Q").toInt(), 1);
        QCOMPARE(column("PasteTypeID", "Q").toInt(), 2);
        QCOMPARE(column("Target Peak Temp", "Q").toString(), QStringLiteral("245.5"));
        // Untouched values keep their stored text; only Target Peak Temp took the typed 245.5.
        QCOMPARE(column("Max Peak Temp", "Q").toString(), QStringLiteral("183.3"));
        QCOMPARE(column("Min Ramp Rate", "Q").toString(), QStringLiteral("0.3"));
        QVERIFY(column("PasteTypeID", "Z").isNull());
    }

    void untouchedFinishKeepsStoredBytes_data()
    {
        QTest::addColumn<QString>("update");
        QTest::newRow("limits with many digits")
            << "UPDATE SolderPastes SET \"Max Peak Temp\" = 183.456789, \"Min Ramp Rate\" = 0.123456789";
        QTest::newRow("limit as text") << "UPDATE SolderPastes SET \"Min Peak Temp\" = '230'";
        QTest::newRow("limit NULL") << "UPDATE SolderPastes SET \"Max Ramp Rate\" = NULL";
        QTest::newRow("type as text") << "UPDATE SolderPastes SET PasteTypeID = '2'";
        // hex(zeroblob(50000)) is 100000 '0' characters, so the name becomes 100000 copies of one
        // CJK character.
        QTest::newRow("name huge") << "UPDATE SolderPastes SET PasteName = replace(hex(zeroblob(50000)), '0', '膏')";
    }

    // Stored values the wizard shows otherwise than they are: Finish with
    // nothing touched writes none of them; an edited value is then the only
    // one written.
    void untouchedFinishKeepsStoredBytes()
    {
        QFETCH(QString, update);
        QVERIFY(m_db->exec(update));
        // Read back because the update may have changed the only paste's name; the wizard is
        // opened and walked on that name.
        const QString name = m_db->scalar(QStringLiteral("SELECT PasteName FROM SolderPastes")).toString();
        const QString before = m_db->storedBytes(QStringLiteral("SolderPastes"));
        // typeof and hex keep the storage class and exact bytes of each column the data rows may
        // set, so a value rewritten with the same text but another type or precision shows up.
        const QString others = QStringLiteral("SELECT typeof(PasteTypeID) || hex(PasteTypeID) || hex(PasteName) || "
                                              "hex(\"Max Peak Temp\") || hex(\"Min Ramp Rate\") || "
                                              "hex(\"Min Peak Temp\") || typeof(\"Max Ramp Rate\") FROM SolderPastes");
        const QVariant othersBefore = m_db->scalar(others);
        // First pass: Finish with nothing touched leaves the table byte for byte as it was; second
        // pass: box 1037 is edited, after which only Target Peak Temp may differ.
        for (const bool edit : {false, true}) {
            open(catalogue::editPasteMode(), name);
            // The stored name is typed back unchanged, so the name check finds the paste's own
            // name and passes.
            walkTo(4, name);
            if (edit)
                type(4, 1037, QStringLiteral("245.5"));
            next();
            click(QWizard::FinishButton);
            QVERIFY(m_rec->texts().isEmpty());
            QVERIFY(!m_wizard->isVisible());
            if (!edit)
                QCOMPARE(m_db->storedBytes(QStringLiteral("SolderPastes")), before);
        }
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT \"Target Peak Temp\" FROM SolderPastes")).toString(),
                 QStringLiteral("245.5"));
        QCOMPARE(m_db->scalar(others), othersBefore);
    }

    // A stored type outside the list stays as it is.
    void unknownTypeKept()
    {
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SolderPastes SET PasteTypeID = 7")));
        open(catalogue::editPasteMode());
        // Type 7 matches no entry, so the combo has nothing selected.
        QCOMPARE(step1()->typeCombo()->currentIndex(), -1);
        walkTo(5, kPaste);
        click(QWizard::FinishButton);
        // Finish with no type picked keeps the stored 7.
        QCOMPARE(column("PasteTypeID", kPaste).toInt(), 7);
    }

    // Back checks the page it leaves and copies nothing; going forward
    // again copies the value typed before.
    void backAndForth()
    {
        open(catalogue::newPasteMode());
        walkTo(2);
        type(2, 1050, QStringLiteral("175.0"));
        next();
        QCOMPARE(g_PasteWindow[catalogue::MaxReflowRate], 175.0f);
        type(3, 1042, QStringLiteral("30"));
        // 30 is outside the 0.1 to 20 range of box 1042, so Back is refused with that message and
        // the wizard stays on page 3.
        back();
        QCOMPARE(m_rec->texts(), QStringList{range("0.1", "20")});
        QCOMPARE(page(), 3);
        type(3, 1042, QStringLiteral("4.5"));
        back();
        QCOMPARE(page(), 2);
        QCOMPARE(g_PasteWindow[catalogue::MaxSoakTime], 3.0f); // Back copies nothing
        // Page 2 shows the copied value as 175, not the 175.0 typed.
        QCOMPARE(m_steps[2]->box(1050)->text(), QStringLiteral("175"));
        // Zeroing the record shows that Next copies from the box again rather than keeping the
        // earlier value.
        g_PasteWindow[catalogue::MaxReflowRate] = 0;
        next();
        QCOMPARE(g_PasteWindow[catalogue::MaxReflowRate], 175.0f);
        // Page 3 still shows the 4.5 typed before Back, although Back did not copy it.
        QCOMPARE(m_steps[3]->box(1042)->text(), QStringLiteral("4.5"));
        back();
        back();
        QCOMPARE(page(), 1);
        QVERIFY(!m_wizard->button(QWizard::BackButton)->isVisible());
    }

    // Cancel on the last page writes nothing; the record keeps what was copied.
    void cancel()
    {
        open(catalogue::newPasteMode());
        walkTo(3);
        // Next copies 7 from box 1043 into the record before the two further pages.
        type(3, 1043, QStringLiteral("7"));
        next();
        next();
        click(QWizard::CancelButton);
        QCOMPARE(m_wizard->result(), int(QDialog::Rejected));
        QCOMPARE(pasteCount(), 1);
        QCOMPARE(g_PasteWindow[catalogue::TargetSoakTime], 7.0f);
    }

    // Another program holds the database: Finish tells the operator once,
    // with the sentence of the held lock and the database's text, writes
    // nothing, and the wizard stays on its last page with what was typed; a
    // second Finish, once the lock is gone, stores it.
    void refusedFinishKeepsTheWizard_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new paste") << false;
        QTest::newRow("edited paste") << true;
    }

    void refusedFinishKeepsTheWizard()
    {
        QFETCH(bool, edit);
        open(edit ? catalogue::editPasteMode() : catalogue::newPasteMode());
        walkTo(3);
        type(3, 1043, QStringLiteral("7"));
        next();
        next();
        // A 200 ms busy timeout on the fixture's connection, so waits on the held lock end
        // quickly.
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        // Each name with its Target Soak Time, to show the refused Finish changed no row.
        const QString pastes =
            QStringLiteral("SELECT group_concat(PasteName || ':' || ifnull(\"Target Soak Time\", ''))"
                           " FROM SolderPastes");
        const QString before = m_db->scalar(pastes).toString();
        // A second connection on the same file; its exclusive transaction holds the database until
        // COMMIT.
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        testsupport::LetGoRecorder boxes;
        // The peer's COMMIT is placed in onFirst, so by the second Finish below the lock is gone.
        boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
        click(QWizard::FinishButton);
        QCOMPARE(boxes.texts(),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
        QVERIFY(m_wizard->isVisible());
        QCOMPARE(page(), 5);
        // The typed name and the text of box 1043 survive the refusal.
        QCOMPARE(step1()->nameEdit()->text(), QStringLiteral("P1"));
        QCOMPARE(m_steps[3]->box(1043)->text(), QStringLiteral("7"));
        QCOMPARE(m_db->scalar(pastes).toString(), before);
        // No override cursor is left behind by the refused save.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        boxes.clear();
        click(QWizard::FinishButton);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_wizard->result(), int(QDialog::Accepted));
        // A new paste adds a row; an edited one updates the seed row in place, now named P1.
        QCOMPARE(pasteCount(), edit ? 1 : 2);
        QCOMPARE(column("Target Soak Time", QStringLiteral("P1")).toString(), QStringLiteral("7"));
    }

    // Another program holds the file: the wizard's opening reads are told
    // once, and Next on page 1 says once that the name could not be checked
    // and the wizard did not go on; once the file is free Next goes on.
    void heldFileNameCheck()
    {
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        // The lock is taken before the wizard opens, so its opening reads fail.
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        open(catalogue::newPasteMode());
        const QString locked = QStringLiteral("(可能被其他程序占用),");
        QCOMPARE(m_rec->texts(),
                 QStringList{"数据库读取出错" + locked + QStringLiteral("数据无法读取。\ndatabase is locked")});
        m_rec->clear();
        step1()->nameEdit()->setText(QStringLiteral("P1"));
        next();
        // Next gets its own sentence about the name check, and the wizard stays on page 1.
        QCOMPARE(m_rec->texts(), QStringList{"数据库读取出错" + locked
                                             + QStringLiteral("无法检查料号是否已存在,不能进入下一步。\n"
                                                              "database is locked")});
        QCOMPARE(page(), 1);
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        m_rec->clear();
        // Once the peer has committed, the same Next reaches page 2 with no message.
        next();
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(page(), 2);
    }

    // An empty paste table: the load says so, and so does the name check,
    // so the wizard goes no further than page 1.
    void emptyPasteTable()
    {
        // The seed row goes too, leaving the table empty.
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM SolderPastes")));
        open(catalogue::newPasteMode());
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("表内数据为空")});
        step1()->nameEdit()->setText(QStringLiteral("P1"));
        next();
        QCOMPARE(page(), 1);
        // m_rec was not cleared after the load, so the count of 2 includes the load's message.
        QCOMPARE(m_rec->texts().size(), 2);
    }
};

// QTEST_MAIN builds the application object the widgets need and runs each private slot, with init
// and cleanup around each one.
QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"

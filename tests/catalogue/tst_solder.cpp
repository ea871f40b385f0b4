// The solder paste page offscreen: its lists, the chart values it loads,
// and each flow on a seeded database.

#include "catalogue/Solder.h"
#include "catalogue/SolderMaker.h"
#include "catalogue/Wizard.h"
#include "catalogue/core/PasteChart.h"
#include "catalogue/core/PasteRecord.h"
#include "shell/ToolTipDelay.h"
#include "shell/core/MessageBox.h"
#include "support/AlikeNames.h"
#include "support/Database.h"
#include "support/Pages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

using testsupport::items;

const QString kLastRow = QStringLiteral("不能删除最后一组数据!");
const QString kEmpty = QStringLiteral("表内数据为空");
const QString kQuestion = QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!");

// A delete refused, at its first read or at its write.
const QString kNotDeleted = QStringLiteral("(可能被其他程序占用),没有删除。\ndatabase is locked");
const QString kReadNotDeleted = QStringLiteral("数据库读取出错") + kNotDeleted;
const QString kWriteNotDeleted = QStringLiteral("数据库写入出错") + kNotDeleted;

// Locks the file at the question as LockAtQuestion does; with `letGo` the
// other program lets it go as the operator reads the refusal.
struct LetGoAtRefusal : testsupport::LockAtQuestion {
    testsupport::DatabasePeer *holder = nullptr;
    msg::Answer show(QObject *parent, const msg::Box &box) override
    {
        const msg::Answer answer = LockAtQuestion::show(parent, box);
        if (holder && box.buttons != msg::Buttons::YesNo)
            std::exchange(holder, nullptr)->run(QStringLiteral("COMMIT"));
        return answer;
    }
};

} // namespace

class TestSolder : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    std::unique_ptr<msg::Recorder> m_rec;
    std::unique_ptr<CSolder> m_page;

    CSolder *open()
    {
        m_page = std::make_unique<CSolder>();
        m_page->show();
        return m_page.get();
    }

    // Suppliers D, B, C (keys 2, 3, 4) in that order; C has two pastes.
    void threeSuppliers()
    {
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM SolderSuppliers")));
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM SolderPastes")));
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO SolderSuppliers (SupplierName) VALUES ('D'), ('B'), ('C')")));
        QVERIFY(m_db->exec(QStringLiteral(
            "INSERT INTO SolderPastes (SolderSupplierID, PasteName, \"Liquidous Temp\", \"Soak StartT\", "
            "\"Soak EndT\", \"Target Peak Temp\") VALUES "
            "(2, 'd1', 225, 40, 120, 250), (3, 'b1', 225, 40, 120, 250), "
            "(4, 'c2', 210, 45, 110, 200.7), (4, 'c1', 230, 50, 120, 240)")));
    }

    void choose(QComboBox *combo, const QString &text)
    {
        const int i = combo->findText(text);
        QVERIFY(i >= 0);
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }

    // What the page shows and acts on: both lists, the chosen supplier and
    // paste, the chart's values and the buttons.
    static QStringList shown(const CSolder *page)
    {
        QStringList l = items(page->supplierCombo()) + items(page->pasteCombo());
        l << page->supplierCombo()->currentData().toString() << page->pasteCombo()->currentText()
          << page->m_strSupplierName << page->m_strSupplierID << page->m_strPasteName
          << QString::number(page->m_nPeakTemp) << QString::number(page->m_bHaveProfile) << page->m_chart.dip
          << page->m_chart.soakStart << page->m_chart.soakEnd << page->m_chart.peak;
        for (int id = 1000; id <= 1005; ++id)
            l << QString::number(page->button(id)->isEnabled());
        return l;
    }

    int count(const QString &where) const
    {
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + where).toInt();
    }

    // Runs `act` on the next modal dialog of type T once `trigger` opens it.
    template <typename T> bool onModal(const std::function<void(T *)> &act, const std::function<void()> &trigger)
    {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            if (auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget())) {
                seen = true;
                act(dlg);
            }
        });
        trigger();
        return seen;
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
    }

    void cleanup()
    {
        m_page.reset();
        m_rec.reset();
        m_db.reset();
    }

    void opening()
    {
        CSolder *page = open();
        QVERIFY(m_rec->texts().isEmpty());
        QCOMPARE(page->pageTitle(), QStringLiteral(" 波峰焊温控方案"));
        QCOMPARE(items(page->supplierCombo()), QStringList{"Supplier"});
        QCOMPARE(page->m_strSupplierID, QStringLiteral("1"));
        QCOMPARE(page->m_strPasteName, QStringLiteral("Supplier-New"));
        QCOMPARE(page->m_nPeakTemp, 250);
        QVERIFY(page->m_bHaveProfile && page->m_chart.found);
        QCOMPARE((QStringList{page->m_chart.dip, page->m_chart.soakStart, page->m_chart.soakEnd, page->m_chart.peak}),
                 (QStringList{"225", "40", "120", "250"}));
        const QStringList tips = {"新增", "修改", "删除", "新增", "编辑", "删除"};
        for (int id = 1000; id <= 1005; ++id) {
            QVERIFY(page->button(id)->isEnabled());
            QCOMPARE(page->tips()->textFor(page->button(id)), tips[id - 1000]);
        }
    }

    // Lists sort; a supplier change refills the pastes and reloads the chart
    // values, the peak truncated.
    void selection()
    {
        threeSuppliers();
        CSolder *page = open();
        QCOMPARE(items(page->supplierCombo()), (QStringList{"B", "C", "D"}));
        QCOMPARE(page->m_strSupplierName, QStringLiteral("B"));
        choose(page->supplierCombo(), QStringLiteral("C"));
        QCOMPARE(page->m_strSupplierID, QStringLiteral("4"));
        QCOMPARE(items(page->pasteCombo()), (QStringList{"c1", "c2"}));
        QCOMPARE(page->m_nPeakTemp, 240);
        choose(page->pasteCombo(), QStringLiteral("c2"));
        QCOMPARE(page->m_nPeakTemp, 200);
        QCOMPARE(page->m_chart.peak, QStringLiteral("200.7"));
        QVERIFY(m_rec->texts().isEmpty());
    }

    // Painting reads nothing: with an empty paste table the messages come
    // once, at opening, however often the page is painted; a row changed
    // behind the page's back shows only after the next selection.
    void paintingReadsNothing()
    {
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM SolderPastes")));
        CSolder *page = open();
        const int shown = m_rec->boxes.size();
        QVERIFY(m_rec->texts().contains(kEmpty));
        QVERIFY(!page->m_bHaveProfile);
        for (int i = 0; i < 5; ++i)
            page->repaint();
        QCOMPARE(m_rec->boxes.size(), shown);
        // Without a paste it cannot be edited or deleted; one can be added.
        QVERIFY(page->button(1003)->isEnabled());
        QVERIFY(!page->button(1004)->isEnabled());
        QVERIFY(!page->button(1005)->isEnabled());
    }

    // Stored values far off the scale, or none at all: the profile,
    // markers, values and reference lines stay inside the chart's data area,
    // and the page outside it looks as it does without a profile.
    void oddValuesStayInTheChart_data()
    {
        QTest::addColumn<QString>("values"); // dip, soak start, soak end, peak
        QTest::newRow("huge") << "1e308, -1e308, 1e308, 250";
        QTest::newRow("huge peak") << "225, 40, 120, 1e308";
        QTest::newRow("huge negative peak") << "225, 40, 120, -1e308";
        QTest::newRow("no values") << "NULL, NULL, NULL, NULL";
    }
    void oddValuesStayInTheChart()
    {
        QFETCH(QString, values);
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SolderPastes SET (\"Liquidous Temp\", \"Soak StartT\", "
                                          "\"Soak EndT\", \"Target Peak Temp\") = (")
                           + values + QLatin1Char(')')));
        CSolder *page = open();
        QVERIFY(page->m_bHaveProfile);
        const QImage with = page->grab().toImage();
        page->m_bHaveProfile = false;
        const QImage without = page->grab().toImage();
        QCOMPARE(with.size(), without.size());
        const QRect area = catalogue::PasteChart::kDataArea;
        int inside = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    QVERIFY2(area.contains(x, y), qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
                    ++inside;
                }
        QVERIFY(inside > 0);
    }

    void deletePaste()
    {
        threeSuppliers();
        CSolder *page = open();
        // B has one paste: refused before any question.
        page->button(1005)->click();
        QCOMPARE(m_rec->texts(), QStringList{kLastRow});

        choose(page->supplierCombo(), QStringLiteral("C"));
        choose(page->pasteCombo(), QStringLiteral("c2"));
        m_rec->clear();
        m_rec->answers = {msg::Answer::No};
        page->button(1005)->click();
        QCOMPARE(m_rec->boxes.size(), 1);
        QCOMPARE(m_rec->boxes[0].caption, QStringLiteral("警告"));
        QCOMPARE(m_rec->boxes[0].buttons, msg::Buttons::YesNo);
        QCOMPARE(m_rec->boxes[0].text, QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!"));
        QCOMPARE(count(QStringLiteral("SolderPastes")), 4);

        m_rec->answers = {msg::Answer::Yes};
        page->button(1005)->click();
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE PasteName = 'c2'")), 0);
        QCOMPARE(count(QStringLiteral("SolderPastes")), 3);
        // The page then shows the first supplier of the list.
        QCOMPARE(page->supplierCombo()->currentText(), QStringLiteral("B"));
        QCOMPARE(page->m_strPasteName, QStringLiteral("b1"));
    }

    void deleteSupplier()
    {
        threeSuppliers();
        CSolder *page = open();
        choose(page->supplierCombo(), QStringLiteral("C"));
        m_rec->answers = {msg::Answer::Yes};
        page->button(1002)->click();
        QCOMPARE(count(QStringLiteral("SolderSuppliers WHERE SupplierName = 'C'")), 0);
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE SolderSupplierID = 4")), 2); // its pastes stay
        QCOMPARE(items(page->supplierCombo()), (QStringList{"B", "D"}));
        QCOMPARE(page->m_strSupplierName, QStringLiteral("B"));

        // The last supplier is kept: without one nothing could be added again.
        m_rec->answers = {msg::Answer::Yes, msg::Answer::Yes};
        page->button(1002)->click();
        m_rec->clear();
        page->button(1002)->click();
        QCOMPARE(m_rec->texts(), QStringList{kLastRow});
        QCOMPARE(count(QStringLiteral("SolderSuppliers")), 1);
    }

    // With no supplier or no paste chosen there is nothing to delete:
    // nothing is asked.
    void deleteWithNothingChosen_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("supplier") << 1002;
        QTest::newRow("paste") << 1005;
    }

    void deleteWithNothingChosen()
    {
        QFETCH(int, button);
        threeSuppliers();
        CSolder *page = open();
        choose(page->supplierCombo(), QStringLiteral("C"));
        (button == 1002 ? page->supplierCombo() : page->pasteCombo())->setCurrentIndex(-1);
        m_rec->answers = {msg::Answer::Yes};
        QTest::mouseClick(page->button(button), Qt::LeftButton);
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(count(QStringLiteral("SolderSuppliers")), 3);
        QCOMPARE(count(QStringLiteral("SolderPastes")), 4);
    }

    // A new supplier is selected by its exact name (here a prefix of an
    // existing one), with its default paste.
    void addAndRenameSupplier()
    {
        CSolder *page = open();
        QVERIFY(onModal<CSolderMaker>(
            [](CSolderMaker *dlg) {
                dlg->nameEdit()->setText(QStringLiteral("Supp"));
                dlg->saveButton()->click();
            },
            [&] { page->button(1000)->click(); }));
        QCOMPARE(items(page->supplierCombo()), (QStringList{"Supp", "Supplier"}));
        QCOMPARE(page->supplierCombo()->currentText(), QStringLiteral("Supp"));
        QCOMPARE(items(page->pasteCombo()), QStringList{"Supp-New"});
        QCOMPARE(page->m_nPeakTemp, 250);

        // Rename: the dialog starts with the name; cancelling changes nothing.
        QString shown;
        QVERIFY(onModal<CSolderMaker>(
            [&](CSolderMaker *dlg) {
                shown = dlg->nameEdit()->text();
                dlg->reject();
            },
            [&] { page->button(1001)->click(); }));
        QCOMPARE(shown, QStringLiteral("Supp"));
        QCOMPARE(page->supplierCombo()->currentText(), QStringLiteral("Supp"));
        QVERIFY(onModal<CSolderMaker>(
            [](CSolderMaker *dlg) {
                dlg->nameEdit()->setText(QStringLiteral("Zed"));
                dlg->saveButton()->click();
            },
            [&] { page->button(1001)->click(); }));
        QCOMPARE(items(page->supplierCombo()), (QStringList{"Supplier", "Zed"}));
        QCOMPARE(page->supplierCombo()->currentText(), QStringLiteral("Zed"));
        QCOMPARE(items(page->pasteCombo()), QStringList{"Supp-New"});
    }

    // The wizard gets the selection in the paste record; whatever it ends
    // with, the supplier's paste list is refilled with its first selected.
    void wizard()
    {
        threeSuppliers();
        CSolder *page = open();
        choose(page->supplierCombo(), QStringLiteral("C"));
        choose(page->pasteCombo(), QStringLiteral("c2"));
        QVERIFY(onModal<CWizard>([](CWizard *w) { w->reject(); }, [&] { page->button(1004)->click(); }));
        QCOMPARE(g_strPasteWizardMode, catalogue::editPasteMode());
        QCOMPARE(g_strWizardSupplierName, QStringLiteral("C"));
        QCOMPARE(g_strWizardSupplierID, QStringLiteral("4"));
        QCOMPARE(g_strWizardPasteName, QStringLiteral("c2"));
        QCOMPARE(page->supplierCombo()->currentText(), QStringLiteral("C"));
        QCOMPARE(page->pasteCombo()->currentText(), QStringLiteral("c1"));

        QVERIFY(onModal<CWizard>(
            [](CWizard *w) {
                w->currentPage()->findChild<QLineEdit *>(QStringLiteral("1034"))->setText(QStringLiteral("c0"));
                while (w->currentId() < 4)
                    w->next();
                w->button(QWizard::FinishButton)->click();
            },
            [&] { page->button(1003)->click(); }));
        QCOMPARE(g_strPasteWizardMode, catalogue::newPasteMode());
        QCOMPARE(items(page->pasteCombo()), (QStringList{"c0", "c1", "c2"}));
        QCOMPARE(page->m_nPeakTemp, 240);
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE SolderSupplierID = 4")), 3);
    }

    // A supplier whose stored name is not UTF-8, or reads as another
    // supplier's: choosing it shows its own pastes, whose wizard, deletion
    // and the supplier's rename work on its own rows.
    void alikeSupplierNames_data() { testsupport::addAlikeNameRows(); }

    void alikeSupplierNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(bool, otherFirst);
        bool planted = true;
        const QString supplier =
            testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
                planted = planted && m_db->exec("INSERT INTO SolderSuppliers (SupplierName) VALUES (" + nameSql + ")");
                const QString key = m_db->scalar("SELECT max(SolderSupplierID) FROM SolderSuppliers").toString();
                planted = planted
                          && m_db->exec(QString(chosen ? "INSERT INTO SolderPastes (SolderSupplierID, PasteName, "
                                                         "\"Target Peak Temp\") VALUES (%1, 'p1', 240), (%1, 'p2', 230)"
                                                       : "INSERT INTO SolderPastes (SolderSupplierID, PasteName, "
                                                         "\"Target Peak Temp\") VALUES (%1, 'q1', 210)")
                                            .arg(key));
                return key;
            });
        QVERIFY(planted);
        CSolder *page = open();
        QVERIFY(testsupport::chooseKey(page->supplierCombo(), supplier));
        QCOMPARE(page->m_strSupplierID, supplier);
        QCOMPARE(items(page->pasteCombo()), (QStringList{"p1", "p2"}));
        QCOMPARE(page->m_nPeakTemp, 240);

        QVERIFY(onModal<CWizard>([](CWizard *w) { w->reject(); }, [&] { page->button(1004)->click(); }));
        QCOMPARE(g_strWizardSupplierID, supplier);
        choose(page->pasteCombo(), QStringLiteral("p2"));
        m_rec->answers = {msg::Answer::Yes};
        page->button(1005)->click();
        QCOMPARE(count("SolderPastes WHERE SolderSupplierID = " + supplier), 1);
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE PasteName = 'q1'")), other.isEmpty() ? 0 : 1);

        choose(page->supplierCombo(), QStringLiteral("Supplier"));
        QVERIFY(testsupport::chooseKey(page->supplierCombo(), supplier));
        QVERIFY(onModal<CSolderMaker>(
            [](CSolderMaker *dlg) {
                dlg->nameEdit()->setText(QStringLiteral("Renamed"));
                dlg->saveButton()->click();
            },
            [&] { page->button(1001)->click(); }));
        QCOMPARE(page->supplierCombo()->currentData().toString(), supplier);
        QCOMPARE(items(page->pasteCombo()), QStringList{"p1"});
        QCOMPARE(count("SolderSuppliers WHERE SupplierName = 'Renamed' AND SolderSupplierID = " + supplier), 1);
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!")});
    }

    // Two pastes of one supplier whose names read alike: the one chosen
    // shows its own profile, the wizard loads its own values, and the
    // delete removes its own row, never the other one.
    void alikePasteNames_data() { testsupport::addAlikeNameRows(); }

    void alikePasteNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(bool, otherFirst);
        bool planted = true;
        const QString paste =
            testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
                planted = planted
                          && m_db->exec("INSERT INTO SolderPastes (SolderSupplierID, PasteName, \"Target Peak Temp\", "
                                        "\"Liquidous Temp\") VALUES (1, "
                                        + nameSql + (chosen ? ", 240, 220)" : ", 210, 190)"));
                return m_db->scalar("SELECT max(PasteID) FROM SolderPastes").toString();
            });
        QVERIFY(planted);
        const QString theirs = m_db->storedBytes("SolderPastes", "PasteID <> 1 AND PasteID <> " + paste);
        CSolder *page = open();
        QVERIFY(testsupport::chooseKey(page->pasteCombo(), paste));
        QCOMPARE(page->m_nPeakTemp, 240);
        QCOMPARE(page->m_chart.dip, QStringLiteral("220"));

        QVERIFY(onModal<CWizard>([](CWizard *w) { w->reject(); }, [&] { page->button(1004)->click(); }));
        QCOMPARE(g_strWizardPasteID, paste);
        QCOMPARE(g_PasteWindow[catalogue::TargetPeakTemp], 240.0f);
        QCOMPARE(g_PasteWindow[catalogue::LiquidousTemp], 220.0f);

        QVERIFY(testsupport::chooseKey(page->pasteCombo(), paste));
        m_rec->answers = {msg::Answer::Yes};
        page->button(1005)->click();
        QCOMPARE(m_rec->texts(), QStringList{kQuestion});
        QCOMPARE(count("SolderPastes WHERE PasteID = " + paste), 0);
        QCOMPARE(m_db->storedBytes("SolderPastes", "PasteID <> 1 AND PasteID <> " + paste), theirs);
    }

    // Another program holds the file; it lets go before the message is
    // answered. The supplier's key could not be read, so nothing is asked,
    // opened or written with a key of "": one message (the refusal's words),
    // the tables as they were.
    void heldFileWritesNothing_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("message");
        QTest::newRow("new paste") << 0
                                   << QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\n"
                                                     "database is locked");
        QTest::newRow("delete supplier") << 1 << kReadNotDeleted;
        QTest::newRow("delete paste") << 2 << kReadNotDeleted;
    }

    void heldFileWritesNothing()
    {
        QFETCH(int, op);
        QFETCH(QString, message);
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO SolderSuppliers (SupplierName) VALUES ('Supplier 2')")));
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO SolderPastes (SolderSupplierID, PasteName) VALUES (1, 'P 2')")));
        const QString rows = QStringLiteral("SELECT (SELECT count(*) FROM SolderSuppliers) || '|' || "
                                            "(SELECT count(*) FROM SolderPastes)");
        const QString before = m_db->scalar(rows).toString();
        CSolder *page = open();
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        testsupport::LetGoRecorder boxes;
        boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            if (QWidget *dlg = QApplication::activeModalWidget(); dlg && dlg != page) {
                opened = true;
                dlg->close();
            }
        });
        const std::function<void()> ops[] = {[&] { page->OnNewPaste(); }, [&] { page->OnDeleteSupplier(); },
                                             [&] { page->OnDeletePaste(); }};
        ops[op]();
        QCoreApplication::processEvents();
        QCOMPARE(boxes.texts(), QStringList{message});
        QVERIFY(!opened);
        QCOMPARE(m_db->scalar(rows).toString(), before);
    }

    // Another program holds the file when a delete is pressed, or takes it
    // while the operator is asked (and may let it go while the refusal is
    // read): one refusal that says nothing was deleted, nothing removed,
    // the page exactly as it was (no read after it); once the lock is gone
    // the same click deletes the supplier or paste that was chosen, not the
    // first of the list.
    void deleteAgainstAHeldFile_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<bool>("atQuestion");
        QTest::addColumn<bool>("letGo");
        for (const bool supplier : {true, false}) {
            const char *what = supplier ? "supplier" : "paste";
            QTest::addRow("%s, held before", what) << supplier << false << false;
            QTest::addRow("%s, taken at the question", what) << supplier << true << false;
            QTest::addRow("%s, taken at the question, let go at the refusal", what) << supplier << true << true;
        }
    }

    void deleteAgainstAHeldFile()
    {
        QFETCH(bool, supplier);
        QFETCH(bool, atQuestion);
        QFETCH(bool, letGo);
        threeSuppliers();
        CSolder *page = open();
        // C is neither the first supplier nor c2 its first paste.
        choose(page->supplierCombo(), QStringLiteral("C"));
        choose(page->pasteCombo(), QStringLiteral("c2"));
        const QStringList before = shown(page);
        const QImage look = page->grab().toImage();
        const QString stored =
            m_db->storedBytes(QStringLiteral("SolderSuppliers")) + m_db->storedBytes(QStringLiteral("SolderPastes"));
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        LetGoAtRefusal boxes;
        if (atQuestion)
            boxes.peer = &peer;
        else
            QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        if (letGo)
            boxes.holder = &peer;
        boxes.answers = {msg::Answer::Yes};
        QPushButton *remove = page->button(supplier ? 1002 : 1005);
        remove->click();
        QCOMPARE(boxes.texts(), atQuestion ? (QStringList{kQuestion, kWriteNotDeleted}) : QStringList{kReadNotDeleted});
        QCOMPARE(shown(page), before);
        QCOMPARE(page->grab().toImage(), look);
        if (!letGo)
            QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(m_db->storedBytes(QStringLiteral("SolderSuppliers"))
                     + m_db->storedBytes(QStringLiteral("SolderPastes")),
                 stored);

        boxes.clear();
        boxes.answers = {msg::Answer::Yes};
        remove->click();
        QCOMPARE(boxes.texts(), QStringList{kQuestion});
        const QString left = supplier
                                 ? m_db->scalar("SELECT group_concat(SupplierName) FROM SolderSuppliers").toString()
                                 : m_db->scalar("SELECT group_concat(PasteName) FROM SolderPastes").toString();
        QCOMPARE(left, supplier ? QStringLiteral("D,B") : QStringLiteral("d1,b1,c1"));
    }
};

QTEST_MAIN(TestSolder)
#include "tst_solder.moc"

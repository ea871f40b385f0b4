// The products page and the product details dialog on a seeded database,
// offscreen, with the message boxes and the picture file dialog scripted.

#include "controls/ListCellEdit.h"
#include "controls/ListCtrlEx.h"
#include "recipes/Products.h"
#include "recipes/ProductsDetails.h"
#include "recipes/core/ProductGlobals.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/AlikeNames.h"
#include "support/Database.h"
#include "support/Pages.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

using testsupport::items;
using testsupport::jpeg;

// Expected twice when Products is empty: once for filling the product list and once for loading
// the product.
const QString kEmpty = QStringLiteral("表内数据为空");

// Colours of a grabbed page, which may have fewer bits per part.
bool near(const QColor &a, const QColor &b)
{
    // Each of red, green and blue may differ by less than 8.
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
}

} // namespace

// Each slot gets a fresh database with the starter pictures copied beside it, runs with that
// folder as the working directory, records message boxes, and clears the 16 colour globals.
// cleanup destroys the page before the recorder, directory and database.
class TestProducts : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    // Holds the database folder as the working directory for one test; it is dropped in cleanup
    // after the page.
    std::unique_ptr<testsupport::ScopedWorkingDir> m_cwd;
    std::unique_ptr<msg::Recorder> m_rec;
    // The page under test. open() replaces it, and the new page is built before the old one is
    // destroyed.
    std::unique_ptr<CProducts> m_page;

    // First column of the first row of a query.
    QVariant sql(const QString &q) const { return m_db->scalar(q); }

    CProducts *open()
    {
        // Building the page loads the product list and the first product; showing it lets tests
        // click, repaint and grab it.
        m_page = std::make_unique<CProducts>();
        m_page->show();
        return m_page.get();
    }

    // Opens the details dialog over the page as its buttons do, without
    // its modal loop.
    std::unique_ptr<CProductsDetails> details(bool newProduct)
    {
        // The dialog's mode is taken from this global, so it must be set before construction.
        g_strNewProduct = newProduct ? QStringLiteral("Yes") : QStringLiteral("No");
        auto d = std::make_unique<CProductsDetails>(m_page.get());
        // Without this connection a save in the dialog would not refresh the page, which
        // editAfterAModelChange checks.
        connect(d.get(), &CProductsDetails::editSaved, m_page.get(), &CProducts::RefreshAfterDetails);
        d->show();
        return d;
    }

    static QString rowTexts(CListCtrlEx *list, int row)
    {
        // Name, X and Y cells plus the check box, as in "Channel 1 100 50 on".
        return QStringList{list->GetItemText(row, 0), list->GetItemText(row, 1), list->GetItemText(row, 2),
                           list->GetCheck(row) ? "on" : "off"}
            .join(u' ');
    }

    QString channels(int productId) const
    {
        // One space-separated entry per logger row of the product, in rowid order, as
        // Name:Enabled:R,G,B:Show:X,Y. %g prints 1.0 as "1" and 12.7 as "12.7", so a new product's
        // row reads "Channel 1:0:128,128,128:-1:1,2".
        return sql(QStringLiteral("SELECT group_concat(Name||':'||Enabled||':'||ColourR||','||ColourG||','||ColourB"
                                  "||':'||Show||':'||printf('%g,%g', XPos, YPos), ' ') FROM (SELECT * FROM "
                                  "ProductLoggerSettings WHERE ProductID = %1 ORDER BY rowid)")
                       .arg(productId))
            .toString();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        // The page falls back to a starter picture when none is stored.
        QVERIFY(testsupport::copyStarterPictures(m_db->dir()));
        m_cwd = std::make_unique<testsupport::ScopedWorkingDir>(m_db->dir());
        m_rec = std::make_unique<msg::Recorder>();
        // The dialog keeps channel colours in these globals, so values left by an earlier test
        // would otherwise carry into the next.
        for (int i = 0; i < 16; ++i)
            g_strColourR[i] = g_strColourG[i] = g_strColourB[i] = QString();
    }

    void cleanup()
    {
        // Later tests go back to the default file chooser.
        CProducts::SetFileChooser({});
        m_page.reset();
        m_rec.reset();
        m_cwd.reset();
        m_db.reset();
    }

    void opensOnTheFirstProduct()
    {
        // 'Board' becomes ProductID 2 and shows first in the list, before the seeded "Product".
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName, \"X Size\", \"Y Size\", ShowPic) "
                           "VALUES ('Board', 204, 149, -1)"));
        // Channel 1 is enabled and Channel 2 is not. The enabled 'Probe' row is neither listed nor
        // marked.
        QVERIFY(m_db->exec("INSERT INTO ProductLoggerSettings (ProductID, Name, Enabled, ColourR, ColourG, "
                           "ColourB, XPos, YPos) VALUES (2, 'Channel 1', -1, 1, 2, 3, 100, 50), "
                           "(2, 'Channel 2', 0, 4, 5, 6, 12.7, 5), (2, 'Probe', -1, 0, 0, 0, 1, 1)"));
        CProducts *page = open();
        QCOMPARE(page->productCombo()->currentText(), "Board");
        QCOMPARE(page->productCombo()->count(), 2);
        QCOMPARE(g_strProductID, "2");
        QCOMPARE(page->probeList()->GetClickMode(), CListCtrlEx::ClickMode::OpenDetails);
        QCOMPARE(page->widthEdit()->text(), "204");
        QVERIFY(page->showPicBox()->isChecked());
        QVERIFY(!page->probeList()->isEnabled());
        QCOMPARE(page->probeList()->GetItemCount(), 2);
        QCOMPARE(rowTexts(page->probeList(), 0), "Channel 1 100 50 on");
        QCOMPARE(rowTexts(page->probeList(), 1), "Channel 2 12.7 5 off");
        QCOMPARE(page->probeList()->RowColour(1), QColor(4, 5, 6));
        // One marker, for the used probe only; no picture stored: the blank one.
        QCOMPARE(page->m_markers.size(), 1);
        // Board coordinates map to x = 24 + X * 408 / width and y = 132 + Y * 298 / height.
        // Channel 1 at 100, 50 on 204 by 149 gives 224, 232, and the 14-pixel box centred there
        // starts at 217, 225.
        QCOMPARE(page->m_markers[0].box, QRect(217, 225, 14, 14));
        QCOMPARE(page->m_markers[0].colour, QColor(1, 2, 3));
        QVERIFY(!page->m_picture.IsEmpty());
        // No sample period is stored, and it is shown as 0.00.
        QCOMPARE(page->m_strSamplePeriodText, QStringLiteral("0.00  秒"));
        QVERIFY(m_rec->boxes.isEmpty());

        // Choosing the other product loads it.
        page->productCombo()->setCurrentIndex(1);
        page->OnSelchangeProduct();
        QCOMPARE(g_strProductName, "Product");
        QCOMPARE(page->probeList()->GetItemCount(), 6);
        QCOMPARE(page->m_markers.size(), 6);
        QCOMPARE(page->m_strSamplePeriodText, QStringLiteral("1.00  秒"));
    }

    // Painting draws what was loaded: with the tables emptied behind the
    // page's back, repaints show no message and keep the markers.
    void paintNeverReadsTheDatabase()
    {
        // The tables are emptied after loading, so any read during painting would find nothing and
        // raise a message.
        CProducts *page = open();
        QVERIFY(m_db->exec("DELETE FROM Products"));
        QVERIFY(m_db->exec("DELETE FROM ProductLoggerSettings"));
        for (int i = 0; i < 3; ++i) {
            page->repaint();
            QCoreApplication::processEvents();
        }
        const QImage shot = page->grab().toImage();
        QVERIFY(m_rec->boxes.isEmpty());
        // The first probe (10, 10 on 200 x 150) in its colour, the origin dot.
        QVERIFY(near(shot.pixelColor(24 + 10 * 408 / 200, 132 + 10 * 298 / 150), QColor(255, 0, 0)));
        QVERIFY(near(shot.pixelColor(24, 132), QColor(255, 0, 128)));
    }

    void emptyProductsShowsOneMessagePerStep()
    {
        QVERIFY(m_db->exec("DELETE FROM Products"));
        CProducts *page = open();
        // The fill and the load each say so once; repaints add nothing.
        QCOMPARE(m_rec->texts(), QStringList({kEmpty, kEmpty}));
        page->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(m_rec->boxes.size(), 2);
        QCOMPARE(page->probeList()->GetItemCount(), 0);
    }

    void deleteAnsweredNo()
    {
        QVERIFY(m_db->exec("UPDATE Products SET ProductName = 'B'"));
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName) VALUES ('A')"));
        CProducts *page = open();
        page->productCombo()->setCurrentIndex(1);
        page->OnSelchangeProduct();
        // The queued answer is returned to the delete question.
        m_rec->answers << msg::Answer::No;
        // Button 1005 is the delete.
        page->button(1005)->click();
        QCOMPARE(m_rec->boxes.size(), 1);
        QCOMPARE(m_rec->boxes[0].text, QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!"));
        QCOMPARE(m_rec->boxes[0].caption, QStringLiteral("警告"));
        QCOMPARE(m_rec->boxes[0].buttons, msg::Buttons::YesNo);
        // Answering No deletes nothing.
        QCOMPARE(sql("SELECT COUNT(*) FROM Products").toInt(), 2);
        QCOMPARE(page->productCombo()->currentText(), "A");
        QCOMPARE(g_strProductName, "A");
    }

    void deleteAnsweredYes()
    {
        // Two products named A, keys 2 and 3; the page opens on an A.
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName) VALUES ('A'), ('A')"));
        CProducts *page = open();
        QCOMPARE(page->productCombo()->currentText(), "A");
        m_rec->answers << msg::Answer::Yes;
        page->button(1005)->click();
        // The first "A" in table order goes, and the list shows the rest.
        QCOMPARE(sql("SELECT group_concat(ProductID) FROM Products").toString(), "1,3");
        QCOMPARE(page->productCombo()->count(), 2);
        // The page moves to the remaining A, key 3.
        QCOMPARE(g_strProductID, "3");
    }

    // Another program takes the file while the operator is asked: one box
    // (the sentence of the held lock and the database's text), nothing
    // removed, the page as it was; once the lock is gone the delete lands.
    void deleteAgainstAHeldFile()
    {
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName) VALUES ('A')"));
        CProducts *page = open();
        QCOMPARE(page->productCombo()->currentText(), "A");
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        // This recorder has the peer take the lock while the question is showing, so the delete
        // meets a held file after the operator answers Yes.
        testsupport::LockAtQuestion boxes;
        boxes.peer = &peer;
        boxes.answers = {msg::Answer::Yes};
        page->button(1005)->click();
        // The first box is the question; only the message after it is compared.
        QCOMPARE(boxes.texts().mid(1),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"),
                                                 db::notDeletedText())});
        QCOMPARE(page->productCombo()->count(), 2);
        QCOMPARE(page->productCombo()->currentText(), "A");
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        // The commit releases the lock, and both rows are still there.
        QCOMPARE(sql("SELECT COUNT(*) FROM Products").toInt(), 2);

        boxes.clear();
        boxes.answers = {msg::Answer::Yes};
        page->button(1005)->click();
        // Only the question is shown.
        QCOMPARE(boxes.boxes.size(), 1); // only the question
        // The A was deleted, so the list now holds only "Product".
        QCOMPARE(sql("SELECT group_concat(ProductName) FROM Products").toString(), "Product");
        QCOMPARE(page->productCombo()->count(), 1);
    }

    // Another program holds the file before the action. The page's opening
    // tells it once; a delete tells once that nothing was deleted and asks
    // nothing, and the page keeps its list, its choice and the product shown,
    // so that once the lock is gone the same press deletes the same product.
    void heldFileBeforeTheAction()
    {
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName) VALUES ('A'), ('C')"));
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        const QString locked = QStringLiteral("database is locked");
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        // The lock is taken before the page opens, so its first reads fail.
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        open();
        // Opening reports the held file once, not once per step.
        QCOMPARE(m_rec->texts(), QStringList{db::refusedReadText(db::Cause::Locked, locked)});
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));

        // The page is destroyed before the recorder is cleared, so only the new page's messages
        // are counted.
        m_page.reset();
        m_rec->clear();
        CProducts *page = open();
        const QStringList listed{"A", "C", "Product"};
        QCOMPARE(items(page->productCombo()), listed);
        page->productCombo()->setCurrentIndex(2);
        page->OnSelchangeProduct();
        QCOMPARE(page->probeList()->GetItemCount(), 6);
        // The lock is taken again after "Product" is chosen and loaded.
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        QTest::mouseClick(page->button(1005), Qt::LeftButton);
        // The delete asks nothing: no answer is queued, and the only text is the read refusal with
        // the not-deleted sentence.
        QCOMPARE(m_rec->texts(), QStringList{db::refusedReadText(db::Cause::Locked, locked, db::notDeletedText())});
        QCOMPARE(items(page->productCombo()), listed);
        QCOMPARE(page->productCombo()->currentText(), QStringLiteral("Product"));
        QCOMPARE(page->probeList()->GetItemCount(), 6);
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(sql("SELECT COUNT(*) FROM Products").toInt(), 3);

        m_rec->clear();
        m_rec->answers << msg::Answer::Yes;
        QTest::mouseClick(page->button(1005), Qt::LeftButton);
        // With the file free the same press asks once and deletes "Product".
        QCOMPARE(m_rec->boxes.size(), 1); // only the question
        QCOMPARE(sql("SELECT group_concat(ProductName) FROM Products").toString(), QStringLiteral("A,C"));
        QCOMPARE(items(page->productCombo()), (QStringList{"A", "C"}));
    }

    // With no product chosen there is nothing to delete: nothing is asked.
    void deleteWithNothingChosen()
    {
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName) VALUES ('A')"));
        CProducts *page = open();
        // Index -1 leaves no product chosen.
        page->productCombo()->setCurrentIndex(-1);
        // This answer is never asked for.
        m_rec->answers << msg::Answer::Yes;
        QTest::mouseClick(page->button(1005), Qt::LeftButton);
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(sql("SELECT COUNT(*) FROM Products").toInt(), 2);
    }

    // Without any product no new one could be added: the last is kept.
    void deleteRefusesTheLastProduct()
    {
        CProducts *page = open();
        // The seeded "Product" is the only row.
        page->button(1005)->click();
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("不能删除最后一组数据!")});
        QCOMPARE(sql("SELECT COUNT(*) FROM Products").toInt(), 1);
        QCOMPARE(page->productCombo()->currentText(), "Product");
    }

    void changeAndRemovePicture()
    {
        const QString file = m_db->dir() + QStringLiteral("/board.jpg");
        const QByteArray bytes = jpeg(QColor(0, 0, 200));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        CProducts *page = open();
        QString chosen;
        // The chooser returns whatever chosen holds; an empty string acts as a cancelled dialog.
        CProducts::SetFileChooser([&](QWidget *) { return chosen; });

        // A cancelled dialog keeps the stored picture.
        page->button(1001)->click();
        // The seeded picture is still text.
        QCOMPARE(sql("SELECT typeof(Picture) FROM Products").toString(), "text");

        chosen = file;
        page->button(1001)->click();
        // The file's bytes are stored exactly, and the markers survive the reload.
        QCOMPARE(sql("SELECT Picture FROM Products").toByteArray(), bytes);
        QCOMPARE(page->m_markers.size(), 6);

        // A fresh page shows the stored picture under the markers.
        m_page.reset();
        page = open();
        const QImage shot = page->grab().toImage();
        // 300, 300 lies inside the picture area, which runs from 24, 132 for 408 by 298 pixels.
        const QColor inside = shot.pixelColor(300, 300);
        QVERIFY2(inside.blue() > 150 && inside.red() < 60, qPrintable(inside.name()));

        page->button(1002)->click();
        // Removal stores an empty text, not NULL.
        QCOMPARE(sql("SELECT typeof(Picture) || length(Picture) FROM Products").toString(), "text0");
        // With nothing stored the page shows the blank picture, not nothing.
        QVERIFY(!page->m_picture.IsEmpty()); // Blank.jpg
        QCOMPARE(page->m_markers.size(), 6);
        QVERIFY(m_rec->boxes.isEmpty());
    }

    void showPicSwitch()
    {
        CProducts *page = open();
        QTest::mouseClick(page->showPicBox(), Qt::LeftButton);
        // The seeded ShowPic is 0, so the first click stores -1 and the second stores 0 again.
        QCOMPARE(sql("SELECT ShowPic FROM Products").toString(), "-1");
        QTest::mouseClick(page->showPicBox(), Qt::LeftButton);
        QCOMPARE(sql("SELECT ShowPic FROM Products").toString(), "0");
    }

    // Button 1003 runs the dialog in new mode; a saved product is selected.
    void newProductThroughThePage()
    {
        CProducts *page = open();
        bool ran = false;
        // Button 1003 blocks in the dialog's modal loop. This zero-time timer runs inside that
        // loop, fills the dialog and saves it.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<CProductsDetails *>(QApplication::activeModalWidget());
            QVERIFY(d);
            ran = true;
            QCOMPARE(d->probeList()->GetClickMode(), CListCtrlEx::ClickMode::EditCells);
            QCOMPARE(d->modelCombo()->currentText(), "Quelmar K14");
            QCOMPARE(d->probeList()->GetItemCount(), 14);
            // New-mode defaults for the last K14 channel: unchecked, at 1, 2, in grey 128,128,128.
            QCOMPARE(rowTexts(d->probeList(), 13), "Channel 14 1 2 off");
            QCOMPARE(d->probeList()->RowColour(13), QColor(128, 128, 128));
            QCOMPARE(d->widthEdit()->text(), "0");
            d->nameEdit()->setText("New board");
            d->widthEdit()->setText("300");
            d->heightEdit()->setText("200");
            // A selected row whose box is clear is not a used channel.
            d->probeList()->selectRow(4);
            d->saveButton()->click();
        });
        page->button(1003)->click();
        QVERIFY(ran);
        QVERIFY(m_rec->boxes.isEmpty());
        // Sample Period is 0, LoggerTypeID is 6 for the K14, and the typed sizes are stored.
        QCOMPARE(sql("SELECT \"Sample Period\"||','||LoggerTypeID||','||\"X Size\"||','||\"Y Size\" FROM Products "
                     "WHERE ProductName = 'New board'")
                     .toString(),
                 "0,6,300,200");
        QStringList expected;
        for (int i = 1; i <= 14; ++i)
            expected << QStringLiteral("Channel %1:0:128,128,128:-1:1,2").arg(i);
        // The new product takes key 2, after the seeded product.
        QCOMPARE(channels(2), expected.join(u' '));
        QCOMPARE(page->productCombo()->currentText(), "New board");
        // Closing the new-mode dialog sets the global back to edit mode.
        QCOMPARE(g_strNewProduct, "No");
        QCOMPARE(page->probeList()->GetClickMode(), CListCtrlEx::ClickMode::OpenDetails);
        QCOMPARE(page->probeList()->GetItemCount(), 14);
    }

    // A product whose stored name is not UTF-8, or reads as another's:
    // chosen, the page and its details show it, and its switch, picture and
    // deletion are its own.
    void alikeProductNames_data() { testsupport::addAlikeNameRows(); }

    void alikeProductNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(bool, otherFirst);
        bool planted = true;
        const QString product =
            testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
                planted = planted
                          && m_db->exec(
                              "INSERT INTO Products (ProductName, \"X Size\", \"Y Size\", ShowPic, Picture) VALUES ("
                              + nameSql + (chosen ? ", 204, 149, 0, X'FFD8')" : ", 999, 999, 0, X'FFD8')"));
                return sql("SELECT max(ProductID) FROM Products").toString();
            });
        QVERIFY(planted);
        // Snapshot of the rows planted as others, so their ShowPic and picture type can be
        // compared after the actions.
        const QString others = QStringLiteral("SELECT group_concat(\"X Size\" || ShowPic || typeof(Picture)) FROM "
                                              "Products WHERE \"X Size\" = 999");
        const QString before = sql(others).toString();
        CProducts *page = open();
        // The product is chosen by key, not by its shown text, which may equal another's.
        QVERIFY(testsupport::chooseKey(page->productCombo(), product));
        QCOMPARE(g_strProductID, product);
        QCOMPARE(page->widthEdit()->text(), "204");
        QString shownWidth;
        // The timer reads the width inside the details dialog that button 1004 opens, then cancels
        // it.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<CProductsDetails *>(QApplication::activeModalWidget());
            QVERIFY(d);
            shownWidth = d->widthEdit()->text();
            d->cancelButton()->click();
        });
        page->button(1004)->click();
        QCOMPARE(shownWidth, "204");
        QCOMPARE(page->productCombo()->currentData().toString(), product);

        page->showPicBox()->click();
        // The switch changes only the chosen row, from 0 to -1.
        QCOMPARE(sql("SELECT ShowPic FROM Products WHERE ProductID = " + product).toInt(), -1);
        page->OnRemovePicture();
        // The X'FFD8' blob of the chosen row becomes text; the others keep theirs.
        QCOMPARE(sql("SELECT typeof(Picture) FROM Products WHERE ProductID = " + product).toString(), "text");
        m_rec->answers = {msg::Answer::Yes};
        page->button(1005)->click();
        QCOMPARE(sql("SELECT count(*) FROM Products WHERE ProductID = " + product).toInt(), 0);
        QCOMPARE(sql(others).toString(), before);
        // Only the delete question was shown across all these steps.
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!")});
    }

    void cancelWritesNothing()
    {
        CProducts *page = open();
        const QString before = channels(1);
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<CProductsDetails *>(QApplication::activeModalWidget());
            QVERIFY(d);
            // The typed name must not reach the database after cancel.
            d->nameEdit()->setText("Other");
            d->cancelButton()->click();
        });
        page->button(1003)->click();
        QCOMPARE(sql("SELECT group_concat(ProductName) FROM Products").toString(), "Product");
        QCOMPARE(channels(1), before);
        QCOMPARE(g_strNewProduct, "No");
        QCOMPARE(page->probeList()->GetClickMode(), CListCtrlEx::ClickMode::OpenDetails);
        QCOMPARE(page->productCombo()->currentText(), "Product");
    }

    // Edit mode: a model change rebuilds the table; the save writes exactly
    // the model's channels and refreshes the page.
    void editAfterAModelChange()
    {
        CProducts *page = open();
        auto d = details(false);
        QCOMPARE(d->nameEdit()->text(), "Product");
        QCOMPARE(d->modelCombo()->currentText(), "Quelmar K6");
        QCOMPARE(d->widthEdit()->text(), "200");
        QCOMPARE(rowTexts(d->probeList(), 0), "Channel 1 10 10 on");
        // Opening the dialog loads the product's colours into the globals; Channel 2's green is
        // 160.
        QCOMPARE(g_strColourG[1], "160");

        // Globals past the fourth channel are set to 77. The saved K4 rows carry none of it, and
        // the model change gave each of them grey 128,128,128.
        for (int i = 4; i < 16; ++i)
            g_strColourR[i] = QStringLiteral("77");
        d->modelCombo()->setCurrentIndex(d->modelCombo()->findText("Quelmar K4"));
        d->OnSelchangeLoggerType();
        QCOMPARE(d->probeList()->GetItemCount(), 4);
        d->probeList()->SetCheck(1, true);
        d->probeList()->SetItemText(1, 1, "150");
        d->OnOK();
        QVERIFY(m_rec->boxes.isEmpty());
        // LoggerTypeID 1 is stored for the K4.
        QCOMPARE(sql("SELECT LoggerTypeID FROM Products").toInt(), 1);
        QCOMPARE(channels(1), "Channel 1:0:128,128,128:-1:1,2 Channel 2:-1:128,128,128:-1:150,2 "
                              "Channel 3:0:128,128,128:-1:1,2 Channel 4:0:128,128,128:-1:1,2");
        // The page was refreshed before the dialog closed.
        QVERIFY(!d->isVisible());
        QCOMPARE(page->probeList()->GetItemCount(), 4);
        QCOMPARE(page->m_markers.size(), 1);
    }

    // A colour picked in the table is the one saved; a cancelled pick keeps the old one.
    void pickedColourIsSaved()
    {
        open();
        const auto colourOf = [this](const QString &channel) {
            return sql(QStringLiteral("SELECT ColourR||','||ColourG||','||ColourB FROM ProductLoggerSettings "
                                      "WHERE Name = '%1'")
                           .arg(channel))
                .toString();
        };
        const QString second = colourOf("Channel 2");
        auto d = details(false);
        // The picker returns this value; an empty optional acts as a cancelled pick.
        std::optional<QColor> answer = QColor(1, 2, 3);
        CListCtrlEx::SetColourPicker([&](QWidget *) { return answer; });
        CListCtrlEx *list = d->probeList();
        // Clicks the centre of the row's colour swatch cell.
        const auto clickColour = [list](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(row, CListCtrlEx::kSwatchColumn)).center());
        };
        clickColour(0);
        answer.reset();
        clickColour(1);
        CListCtrlEx::SetColourPicker({});
        // The globals hold "1", "2" and "3" for row 0, concatenated here.
        QCOMPARE(g_strColourR[0] + g_strColourG[0] + g_strColourB[0], "123");
        d->OnOK();
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(colourOf("Channel 1"), "1,2,3");
        QCOMPARE(colourOf("Channel 2"), second);
    }

    // The page's table asks for the details: they open on the product shown, in edit mode.
    void pageTableOpensTheDetails()
    {
        CProducts *page = open();
        // Set to new mode beforehand, so the test shows the page's request switches to edit mode.
        g_strNewProduct = QStringLiteral("Yes");
        QString shown;
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<CProductsDetails *>(QApplication::activeModalWidget());
            QVERIFY(d);
            shown = d->nameEdit()->text();
            d->cancelButton()->click();
        });
        emit page->probeList()->DetailsRequested();
        QCOMPARE(shown, "Product");
        QCOMPARE(g_strNewProduct, "No");
    }

    void restoreDefaultColours()
    {
        open();
        // Stores the K14's type, so choosing K14 below keeps a matching channel count.
        QVERIFY(m_db->exec("UPDATE Products SET LoggerTypeID = 6"));
        auto d = details(false);
        d->modelCombo()->setCurrentIndex(d->modelCombo()->findText("Quelmar K14"));
        d->OnSelchangeLoggerType();
        d->probeList()->SetCheck(2, true);
        d->probeList()->SetItemText(2, 1, "33");
        d->restoreButton()->click();
        // Restoring gives each row its default colour while keeping the tick and the typed X, as
        // row 2 shows.
        QCOMPARE(d->probeList()->RowColour(2), QColor(55, 55, 255));
        QCOMPARE(d->probeList()->RowColour(13), QColor(50, 155, 50));
        QCOMPARE(rowTexts(d->probeList(), 2), "Channel 3 33 2 on");
        // The colour globals are reset too, up to index 15.
        QCOMPARE(g_strColourB[15], "128");
        d->OnOK();
        QVERIFY(channels(1).contains("Channel 3:-1:55,55,255:-1:33,2"));
    }

    // Each case types one name and one width into an otherwise valid edit-mode dialog and expects
    // the single message for it.
    void refusedSavesKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "Product"
                                      << "20x" << QStringLiteral("请键入一个整数。");
        QTest::newRow("too narrow") << "Product"
                                    << "19" << QStringLiteral("请重新输入X的尺寸(20->10000)");
        QTest::newRow("probe off the board") << "Product"
                                             << "59" << QStringLiteral("Channel 6 数据越界,请重新输入");
        QTest::newRow("empty name") << ""
                                    << "200" << QStringLiteral("产品名称不能为空!");
        QTest::newRow("another product's name") << "Zed"
                                                << "200" << QStringLiteral("产品名称已存在，请重新输入");
    }

    void refusedSavesKeepTheDialogOpen()
    {
        QFETCH(QString, name);
        QFETCH(QString, width);
        QFETCH(QString, message);
        // Gives the name check another product's name to hit.
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName) VALUES ('Zed')"));
        open();
        const QString before = channels(1);
        auto d = details(false);
        d->nameEdit()->setText(name);
        d->widthEdit()->setText(width);
        d->OnOK();
        QCOMPARE(m_rec->texts(), QStringList{message});
        // A refused save leaves the dialog open in cell-editing mode and writes neither table.
        QVERIFY(d->isVisible());
        QCOMPARE(d->probeList()->GetClickMode(), CListCtrlEx::ClickMode::EditCells);
        QCOMPARE(sql("SELECT group_concat(ProductName) FROM Products").toString(), "Product,Zed");
        QCOMPARE(channels(1), before);
        // Cell editing still works.
        QVERIFY(d->probeList()->EditSubItem(0, 1));
    }

    // A save that fails half-way keeps the old rows and the dialog open.
    void failedSaveRollsBack()
    {
        open();
        // Channels 1 to 3 are written before the trigger aborts on Channel 4.
        QVERIFY(m_db->exec("CREATE TRIGGER refuse BEFORE INSERT ON ProductLoggerSettings "
                           "WHEN NEW.Name = 'Channel 4' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QString before = channels(1);
        auto d = details(false);
        d->nameEdit()->setText("Renamed");
        // A changed cell makes the save rewrite the channel rows, so it reaches the trigger.
        d->probeList()->SetItemText(0, 1, "11"); // the channel rows are written again
        d->OnOK();
        QCOMPARE(m_rec->boxes.size(), 1);
        QVERIFY(d->isVisible());
        // The rename is undone with the channel rows, and the global name keeps the old value.
        QCOMPARE(sql("SELECT ProductName FROM Products").toString(), "Product");
        QCOMPARE(channels(1), before);
        QCOMPARE(g_strProductName, "Product");
    }

    void pictureAgainstAHeldFile_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("change") << 1001;
        QTest::newRow("remove") << 1002;
    }

    // Another program holds the file when the picture is changed or
    // removed: one box, and the page (its picture, probe table and markers)
    // stays as it was; once the file is free the same click stores it.
    void pictureAgainstAHeldFile()
    {
        QFETCH(int, button);
        const QString file = m_db->dir() + QStringLiteral("/board.jpg");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(jpeg(QColor(0, 0, 200)));
        }
        // The chooser always returns the blue file, so the click needs no dialog.
        CProducts::SetFileChooser([&](QWidget *) { return file; });
        const QString red = QString::fromLatin1(jpeg(QColor(200, 0, 0)).toHex());
        // A red picture is stored first, so a change to the blue file or a removal both alter the
        // stored bytes.
        QVERIFY(m_db->exec(QStringLiteral("UPDATE Products SET Picture = X'%1'").arg(red)));
        CProducts *page = open();
        QVERIFY(m_db->exec("PRAGMA busy_timeout = 200"));
        const QString stored = QStringLiteral("SELECT hex(Picture) FROM Products");
        const QString before = sql(stored).toString();
        QCOMPARE(page->m_markers.size(), 6);
        // The page's look before the click, compared pixel for pixel afterwards.
        const QImage shown = page->grab().toImage();
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        m_rec->clear();
        QTest::mouseClick(page->button(button), Qt::LeftButton);
        QCOMPARE(m_rec->texts(),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
        QCOMPARE(page->m_markers.size(), 6);
        // The picture, table and markers are drawn as before the click.
        QVERIFY(page->grab().toImage() == shown);

        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        m_rec->clear();
        QTest::mouseClick(page->button(button), Qt::LeftButton);
        QCOMPARE(m_rec->texts(), QStringList());
        // The same click with the file free stores a different picture or removes it.
        QVERIFY(sql(stored).toString() != before);
        QCOMPARE(page->m_markers.size(), 6);
    }

    // Another program holds the file: the save (its name check and its
    // write) says so once, with the sentence of the held lock and the
    // database's text, writes nothing and keeps the dialog with what was
    // typed; once the file is free the next save writes it.
    void saveAgainstAHeldFile_data()
    {
        QTest::addColumn<bool>("newProduct");
        QTest::newRow("edited product") << false;
        QTest::newRow("new product") << true;
    }

    void saveAgainstAHeldFile()
    {
        QFETCH(bool, newProduct);
        open();
        QVERIFY(m_db->exec("PRAGMA busy_timeout = 200"));
        const QString names = QStringLiteral("SELECT group_concat(ProductName || ':' || \"X Size\") FROM Products");
        const QString before = sql(names).toString();
        auto d = details(newProduct);
        d->nameEdit()->setText("Typed");
        d->widthEdit()->setText("321");
        // A new product also needs a height to pass the rules.
        if (newProduct)
            d->heightEdit()->setText("120");
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        testsupport::LetGoRecorder boxes;
        // The lock is released when the first message is raised, so the held file only affects the
        // first attempt.
        boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
        d->OnOK();
        QCOMPARE(boxes.texts(),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
        QVERIFY(d->isVisible());
        QCOMPARE(d->nameEdit()->text(), "Typed");
        QCOMPARE(d->widthEdit()->text(), "321");
        QCOMPARE(sql(names).toString(), before);
        // No override cursor is left behind.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        boxes.clear();
        d->OnOK();
        QCOMPARE(boxes.texts(), QStringList());
        // A new product is added after the existing rows; an edit replaces the one row.
        QCOMPARE(sql(names).toString(), newProduct ? before + ",Typed:321" : QStringLiteral("Typed:321"));
    }

    // Every stored byte of the product's row and of its channel rows.
    QString storedBytes() const
    {
        QStringList parts;
        // Five product columns, each as its SQL type followed by hex, so index 3 is X Size and 4
        // is Y Size; the channel rows follow as the sixth part.
        for (const char *c : {"ProductName", "Sample Period", "LoggerTypeID", "X Size", "Y Size"})
            parts << sql(QStringLiteral("SELECT typeof(\"%1\") || hex(\"%1\") FROM Products WHERE ProductID = 1")
                             .arg(QLatin1String(c)))
                         .toString();
        parts << sql("SELECT group_concat(rowid || Name || typeof(Enabled) || hex(Enabled) || typeof(ColourR) || "
                     "hex(ColourR) || hex(ColourG) || hex(ColourB) || typeof(XPos) || hex(XPos) || hex(YPos), ' ') "
                     "FROM (SELECT rowid, * FROM ProductLoggerSettings WHERE ProductID = 1 ORDER BY rowid)")
                     .toString();
        return parts.join(u'|');
    }

    void rulesCheckWhatWasTyped_data()
    {
        // An empty message means the save must close the dialog without a message.
        QTest::addColumn<QString>("update"); // SQL
        QTest::addColumn<QString>("field");  // the edit typed in ("" none)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: saved
        const QString x = QStringLiteral("请重新输入X的尺寸(20->10000)");
        const QString y = QStringLiteral("请重新输入Y的尺寸(20->10000)");
        const QString sizeX = QStringLiteral("UPDATE Products SET \"X Size\" = ");
        // 9e999 overflows to infinity when SQLite stores it.
        QTest::newRow("X infinite") << sizeX + "9e999" << QString() << QString() << QString();
        QTest::newRow("X 5") << sizeX + "5" << QString() << QString() << QString();
        QTest::newRow("X not a number") << sizeX + "'abc'" << QString() << QString() << QString();
        QTest::newRow("Y minus infinite")
            << "UPDATE Products SET \"Y Size\" = -9e999" << QString() << QString() << QString();
        QTest::newRow("Y 0") << "UPDATE Products SET \"Y Size\" = 0" << QString() << QString() << QString();
        QTest::newRow("probe off the board")
            << "UPDATE ProductLoggerSettings SET XPos = 99999, YPos = 99999 WHERE Name = 'Channel 2'" << QString()
            << QString() << QString();
        QTest::newRow("empty name") << "UPDATE Products SET ProductName = ''" << QString() << QString() << QString();
        QTest::newRow("name another product has")
            << "INSERT INTO Products (ProductName) VALUES ('Product')" << QString() << QString() << QString();
        QTest::newRow("X infinite, name typed") << sizeX + "9e999"
                                                << "name"
                                                << "Renamed" << QString();
        QTest::newRow("probe off the board, Y typed")
            << "UPDATE ProductLoggerSettings SET XPos = 99999 WHERE Name = 'Channel 2'"
            << "height"
            << "160" << QString();
        QTest::newRow("X 200 typed as 19") << sizeX + "200"
                                           << "width"
                                           << "19" << x;
        QTest::newRow("X infinite, Y typed as 5") << sizeX + "9e999"
                                                  << "height"
                                                  << "5" << y;
        // Only the probes' Y are checked against the typed height.
        QTest::newRow("X 5, Y typed") << sizeX + "5"
                                      << "height"
                                      << "20" << QString();
        QTest::newRow("Y typed below a probe") << "UPDATE ProductLoggerSettings SET YPos = 30 WHERE Name = 'Channel 3'"
                                               << "height"
                                               << "25" << QStringLiteral("Channel 3 数据越界,请重新输入");
    }

    // Stored values the details' rules would refuse: 保存 with them left as
    // shown closes as saved and writes nothing for them, and what the
    // operator types beside them lands; a value the operator types is checked
    // as ever.
    void rulesCheckWhatWasTyped()
    {
        QFETCH(QString, update);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Drops the table's type checks, so values such as 'abc' or 0 can be stored.
        QVERIFY(m_db->dropTypeChecks("Products"));
        QVERIFY(m_db->exec(update));
        open();
        const QString before = storedBytes();
        auto d = details(false);
        // The edits are found by object name: "name", "width" or "height".
        if (!field.isEmpty())
            d->findChild<QLineEdit *>(field)->setText(typed);
        d->saveButton()->click();
        QCOMPARE(m_rec->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(d->isVisible(), !message.isEmpty());
        QStringList after = storedBytes().split(u'|');
        QStringList expected = before.split(u'|');
        // A refused save, or one with nothing typed, leaves every byte as it was.
        if (!message.isEmpty() || field.isEmpty()) {
            QCOMPARE(after, expected);
            return;
        }
        // The typed column is written; every other byte stays.
        const int column = field == QLatin1String("name") ? 0 : field == QLatin1String("width") ? 3 : 4;
        QCOMPARE(sql(QStringLiteral("SELECT \"%1\" FROM Products WHERE ProductID = 1")
                         .arg(QStringList{"ProductName", "", "", "X Size", "Y Size"}.at(column)))
                     .toString(),
                 typed);
        after.removeAt(column);
        expected.removeAt(column);
        QCOMPARE(after, expected);
    }

    // Every value of the product's "Channel n" rows the dialog shows, cell by
    // cell ("Channel 2.XPos" = "real:4034..."), rows in table order.
    QMap<QString, QString> channelValueBytes() const
    {
        QMap<QString, QString> out;
        // Only rows named like "Channel %" are read; each becomes "Name=type:hex,..." for the six
        // columns.
        const QStringList rows =
            sql("SELECT group_concat(Name || '=' || typeof(Enabled) || ':' || hex(Enabled) || ',' || typeof(ColourR) "
                "|| ':' || hex(ColourR) || ',' || typeof(ColourG) || ':' || hex(ColourG) || ',' || typeof(ColourB) || "
                "':' || hex(ColourB) || ',' || typeof(XPos) || ':' || hex(XPos) || ',' || typeof(YPos) || ':' || "
                "hex(YPos), ';') FROM (SELECT * FROM ProductLoggerSettings WHERE ProductID = 1 AND Name LIKE "
                "'Channel %' ORDER BY rowid)")
                .toString()
                .split(u';');
        const QStringList columns{"Enabled", "ColourR", "ColourG", "ColourB", "XPos", "YPos"};
        for (const QString &row : rows) {
            // The part after '=' holds the six values, in the order of columns.
            const QStringList values = row.section(u'=', 1).split(u',');
            for (int i = 0; i < values.size(); ++i)
                out.insert(row.section(u'=', 0, 0) + u'.' + columns.value(i), values[i]);
        }
        return out;
    }

    void everyEditLaysDownTheChannelRows_data()
    {
        QTest::addColumn<QString>("edit");    // what the operator changes ("" nothing)
        QTest::addColumn<QString>("written"); // the one channel value that edit writes anew ("" none)
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("name") << "name"
                              << "";
        QTest::newRow("height") << "height"
                                << "";
        QTest::newRow("probe cell") << "probe"
                                    << "Channel 2.XPos";
        QTest::newRow("tick") << "tick"
                              << "Channel 1.Enabled";
    }

    // What the viewer set on the channel rows (Show, labels) and rows the
    // dialog does not list do not outlive an edit, whatever field it
    // changed: the product's rows are laid down again, "Channel 1" to
    // "Channel 6" in order, each value the dialog left as it showed it with
    // its stored bytes. A save with nothing changed writes nothing.
    void everyEditLaysDownTheChannelRows()
    {
        QFETCH(QString, edit);
        QFETCH(QString, written);
        // Lets '30.5 mm' be stored in a position column.
        QVERIFY(m_db->dropTypeChecks("ProductLoggerSettings"));
        // Show 0 and a label on every row; an edit must not carry them into the rewritten rows.
        QVERIFY(m_db->exec("UPDATE ProductLoggerSettings SET Show = 0, ChannelLabel = 'label ' || rowid"));
        QVERIFY(m_db->exec("UPDATE ProductLoggerSettings SET YPos = 10.123456789012, Enabled = 1, ColourB = NULL, "
                           "XPos = '30.5 mm' WHERE Name = 'Channel 3'"));
        // A stray probe and a "Channel 9" row on product 1, and a row of product 2 that must
        // survive.
        QVERIFY(m_db->exec("INSERT INTO ProductLoggerSettings (ProductID, Name, Show, ChannelLabel) VALUES "
                           "(1, 'Probe A', 0, 'stray'), (2, 'Channel 1', 0, 'other product'), "
                           "(1, 'Channel 9', 0, 'past the model')"));
        open();
        const QString before = m_db->storedBytes("ProductLoggerSettings");
        QMap<QString, QString> values = channelValueBytes();
        auto d = details(false);
        if (edit == QLatin1String("name"))
            d->nameEdit()->setText("Renamed");
        else if (edit == QLatin1String("height"))
            d->heightEdit()->setText("160");
        else if (edit == QLatin1String("probe"))
            d->probeList()->SetItemText(1, 1, "25");
        else if (edit == QLatin1String("tick"))
            d->probeList()->SetCheck(0, false);
        d->saveButton()->click();
        QCOMPARE(m_rec->texts(), QStringList());
        QVERIFY(!d->isVisible());
        if (edit.isEmpty()) {
            QCOMPARE(m_db->storedBytes("ProductLoggerSettings"), before);
            return;
        }
        // Only Channel 1 to 6 remain for product 1, in order, with Show -1 and no label.
        QCOMPARE(sql("SELECT group_concat(Name || ':' || Show || ':' || ifnull(ChannelLabel, 'none'), ' ') FROM "
                     "(SELECT * FROM ProductLoggerSettings WHERE ProductID = 1 ORDER BY rowid)")
                     .toString(),
                 "Channel 1:-1:none Channel 2:-1:none Channel 3:-1:none Channel 4:-1:none Channel 5:-1:none "
                 "Channel 6:-1:none");
        QCOMPARE(sql("SELECT ChannelLabel FROM ProductLoggerSettings WHERE ProductID = 2").toString(), "other product");
        QMap<QString, QString> after = channelValueBytes();
        if (!written.isEmpty()) {
            // The changed cell is written again: the typed X as a real, the cleared tick as an
            // integer.
            QCOMPARE(after.take(written), written.endsWith("XPos") ? "real:32352E30" : "integer:30");
            values.remove(written);
        }
        // Channel 9 is past the model's channels and is not written back.
        values.removeIf([](const auto &cell) { return cell.key().startsWith("Channel 9."); });
        QCOMPARE(after, values);
    }

    void untouchedSaveKeepsStoredBytes_data()
    {
        QTest::addColumn<QString>("update"); // SQL
        QTest::newRow("sample period") << "UPDATE Products SET \"Sample Period\" = 500";
        // hex(zeroblob(50000)) gives 100000 zeros, each replaced by one character, so the name is
        // that long.
        QTest::newRow("huge name") << "UPDATE Products SET ProductName = replace(hex(zeroblob(50000)), '0', '板')";
        QTest::newRow("logger type as text") << "UPDATE Products SET LoggerTypeID = '2'";
        QTest::newRow("colour out of range")
            << "UPDATE ProductLoggerSettings SET ColourR = 300, ColourG = -5, ColourB = NULL WHERE Name = 'Channel 2'";
        QTest::newRow("enabled neither -1 nor 0") << "UPDATE ProductLoggerSettings SET Enabled = 1";
        QTest::newRow("position as text") << "UPDATE ProductLoggerSettings SET XPos = '10.250'";
        QTest::newRow("position with many digits") << "UPDATE ProductLoggerSettings SET YPos = 10.123456789012";
    }

    // Stored values the dialog shows otherwise than they are: 保存 with
    // nothing touched writes none of them; an edited size is saved while the
    // rest keep their bytes.
    void untouchedSaveKeepsStoredBytes()
    {
        QFETCH(QString, update);
        QVERIFY(m_db->exec(update));
        open();
        const QString before = storedBytes();
        {
            auto d = details(false);
            d->saveButton()->click();
            QVERIFY(m_rec->boxes.isEmpty());
            QVERIFY(!d->isVisible());
            QCOMPARE(storedBytes(), before);
        }
        auto d = details(false);
        d->heightEdit()->setText("160");
        d->saveButton()->click();
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(sql("SELECT \"Y Size\" FROM Products WHERE ProductID = 1").toInt(), 160);
        QStringList after = storedBytes().split(u'|');
        QStringList expected = before.split(u'|');
        // Part 4 is Y Size, the only column the second save changes.
        after.removeAt(4);
        expected.removeAt(4);
        QCOMPARE(after, expected);
    }
};

// Widgets are built and grabbed here, so a full application is needed.
QTEST_MAIN(TestProducts)
#include "tst_products.moc"

// Every data page opened while another program holds the file holds none of
// its data. Each button it offers, pressed while the file is held and again
// once the lock has gone, reads and stores nothing and tells nothing beyond
// the opening's one box; a data page shows what it showed. Once the file can
// be read, the operator's press on one of its lists loads the page as an
// opening does.

#include "catalogue/Machine.h"
#include "catalogue/Solder.h"
#include "logger/DataImport.h"
#include "recipes/Products.h"
#include "recipes/Recipe.h"
#include "report/ReportSettings.h"
#include "shell/core/MessageBox.h"
#include "support/Database.h"
#include "viewer/ProfileViewer.h"
#include "viewer/core/RunState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kRefused = QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked");
// The import page's port check tells its own box, whatever the file.
const QString kNoPort = QStringLiteral("Invalid port number");

// Opens a page, shown; it lives until the test deletes it (or it closes
// itself, as the viewer does).
using Open = std::function<QWidget *()>;

template <typename Page> Open page()
{
    return Open([] {
        QWidget *w = new Page;
        w->show();
        return w;
    });
}

// The boxes told, but the port check's.
QStringList told(const msg::Recorder &boxes)
{
    QStringList texts = boxes.texts();
    texts.removeAll(kNoPort);
    return texts;
}

// What the screen shows of `w`, as last painted, and what `w` paints now.
QImage onScreen(QWidget *w)
{
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}
QImage painted(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Every table's stored bytes.
QString everyTable(const testsupport::DatabaseFixture &db)
{
    QString all;
    const QStringList tables =
        db.scalar(QStringLiteral("SELECT group_concat(name, '|') FROM sqlite_master WHERE type = 'table'"))
            .toString()
            .split(QLatin1Char('|'));
    for (const QString &t : tables)
        all += t + QLatin1Char('\n') + db.storedBytes(t) + QLatin1Char('\n');
    return all;
}

// Cancels every dialog a press runs over `page` (a new or rename dialog, a
// wizard) as soon as it is the modal window, so that no press waits.
class DialogCanceller {
public:
    explicit DialogCanceller(const QPointer<QWidget> &page) : m_page(page)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == m_page.data())
                return;
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        });
        m_timer.start(10);
    }

private:
    QPointer<QWidget> m_page;
    QTimer m_timer;
};

// Presses every button of `page` the operator can press (shown and
// enabled), each once, also those a press shows or enables, until no new one
// is offered; with `closing` its default buttons ("主画面", which closes it)
// alone. The texts (or names) of those pressed.
QStringList pressEveryButton(const QPointer<QWidget> &page, bool closing = false)
{
    QStringList pressed;
    QList<QAbstractButton *> done;
    const auto offered = [&](bool defaults) {
        QList<QPointer<QAbstractButton>> out;
        if (!page)
            return out;
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
            auto *push = qobject_cast<QPushButton *>(b);
            const bool isDefault = push && push->isDefault();
            if (isDefault == defaults && b->isVisibleTo(page) && b->isEnabled() && !done.contains(b))
                out << b;
        }
        return out;
    };
    const auto press = [&](const QList<QPointer<QAbstractButton>> &buttons) {
        for (const QPointer<QAbstractButton> &b : buttons) {
            if (!b || !page)
                continue;
            done << b;
            pressed << (b->text().isEmpty() ? b->objectName() : b->text());
            b->click();
        }
    };
    if (closing)
        press(offered(true));
    else
        for (QList<QPointer<QAbstractButton>> next = offered(false); !next.isEmpty() && page; next = offered(false))
            press(next);
    return pressed;
}

} // namespace

class TestHeldPages : public QObject {
    Q_OBJECT
    // The run state the viewer is opened on.
    const std::unique_ptr<viewer::RunState> m_state = std::make_unique<viewer::RunState>();

private slots:
    void initTestCase()
    {
        // The picture page's file dialog: cancelled.
        CProducts::SetFileChooser([](QWidget *) { return QString(); });
    }
    void cleanupTestCase() { CProducts::SetFileChooser({}); }

    void buttonsOfAPageOpenedAgainstAHeldFile_data()
    {
        QTest::addColumn<Open>("open");
        // Whether pressing changes nothing the page shows (the viewer's own
        // buttons change the view: the chart's size, the options).
        QTest::addColumn<bool>("still");
        QTest::newRow("recipes") << page<CRecipe>() << true;
        QTest::newRow("ovens") << page<CMachine>() << true;
        QTest::newRow("data import") << page<CDataImport>() << true;
        QTest::newRow("products") << page<CProducts>() << true;
        QTest::newRow("solder pastes") << page<CSolder>() << true;
        QTest::newRow("company name") << page<CReportSettings>() << true;
        QTest::newRow("viewer") << Open([this] { return CProfileViewer::open(nullptr, *m_state); }) << false;
    }

    void buttonsOfAPageOpenedAgainstAHeldFile()
    {
        QFETCH(Open, open);
        QFETCH(bool, still);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        testsupport::copyStarterPictures(db.dir());
        QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        const QString stored = everyTable(db);
        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));

        msg::Recorder boxes;
        boxes.hasFallback = true; // every question answered "OK", which is no "Yes"
        const QPointer<QWidget> page = open();
        const auto closed = qScopeGuard([&] { delete page.data(); });
        QCOMPARE(told(boxes), QStringList{kRefused});
        const QImage shown = page->grab().toImage();
        const DialogCanceller canceller(page);

        const auto pressAll = [&](bool closing) {
            const QStringList pressed = pressEveryButton(page, closing);
            QVERIFY2(told(boxes) == QStringList{kRefused},
                     qPrintable(pressed.join(u' ') + u'\n' + told(boxes).join(u'\n')));
            QVERIFY(closing || page);
            if (!closing && still)
                QVERIFY2(page->grab().toImage() == shown, qPrintable(pressed.join(u' ')));
        };
        pressAll(false);
        if (QTest::currentTestFailed())
            return;
        // The lock gone, the page still holds nothing it could act on; its
        // main-page button closes it.
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        pressAll(false);
        if (QTest::currentTestFailed())
            return;
        pressAll(true);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!page || !page->isVisible());
        QCOMPARE(everyTable(db), stored);
    }

    void listPressedOnceTheLockHasGone_data()
    {
        QTest::addColumn<Open>("open");
        QTest::newRow("recipes") << page<CRecipe>();
        QTest::newRow("ovens") << page<CMachine>();
        QTest::newRow("data import") << page<CDataImport>();
        QTest::newRow("products") << page<CProducts>();
        QTest::newRow("solder pastes") << page<CSolder>();
    }

    // The operator presses an enabled list of the empty page: while the file
    // is held nothing more is told and the page stays empty; once it can be
    // read, the page lists, shows and offers what a page opened then does,
    // and the screen shows it (what the page paints itself, its chart, too).
    void listPressedOnceTheLockHasGone()
    {
        QFETCH(Open, open);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        testsupport::copyStarterPictures(db.dir());
        QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        msg::Recorder boxes;
        // What a page opened with the file free lists and offers.
        const auto shows = [](QWidget *w) {
            QStringList out;
            for (const QComboBox *c : w->findChildren<QComboBox *>()) {
                QStringList items;
                for (int i = 0; i < c->count(); ++i)
                    items << c->itemText(i);
                out << items.join(u',') + u'>' + c->currentText();
            }
            for (const QAbstractButton *b : w->findChildren<QAbstractButton *>())
                out << b->text() + b->objectName() + u':' + QString::number(b->isEnabled());
            return out;
        };
        const std::unique_ptr<QWidget> free(open());
        const QStringList loaded = shows(free.get());
        free->hide();
        boxes.clear();

        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        const std::unique_ptr<QWidget> page(open());
        QCOMPARE(told(boxes), QStringList{kRefused});
        const QStringList empty = shows(page.get());
        QVERIFY(empty != loaded);
        QTRY_VERIFY(onScreen(page.get()) == painted(page.get())); // the empty page on the screen
        QComboBox *list = nullptr;
        for (QComboBox *c : page->findChildren<QComboBox *>())
            if (!list && c->isEnabled())
                list = c;
        QVERIFY(list);
        const auto pressList = [&] {
            QTest::mousePress(list, Qt::LeftButton);
            list->hidePopup();
            QTest::mouseRelease(list, Qt::LeftButton);
        };
        pressList();
        QCOMPARE(told(boxes), QStringList{kRefused});
        QCOMPARE(shows(page.get()), empty);

        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        pressList();
        QCOMPARE(told(boxes), QStringList{kRefused});
        QCOMPARE(shows(page.get()), loaded);
        QTRY_VERIFY(onScreen(page.get()) == painted(page.get()));
    }
};

QTEST_MAIN(TestHeldPages)
#include "tst_heldpages.moc"

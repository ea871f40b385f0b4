// Pages inside another window: the run viewer's chart page, the paste
// wizard's steps, and any dialog a window holds as a child, found by walking
// the windows. Esc and Enter with the focus on each kind of control of a
// page, and the page's own accept, reject and close, go to the window that
// holds it, which does with them what it does with its own; the page never
// hides itself from a window that is shown.

#include "catalogue/Machine.h"
#include "catalogue/Solder.h"
#include "catalogue/Step1.h"
#include "catalogue/Step2.h"
#include "catalogue/Step3.h"
#include "catalogue/Step4.h"
#include "catalogue/Step5.h"
#include "catalogue/Wizard.h"
#include "catalogue/core/PasteRecord.h"
#include "logger/DataImport.h"
#include "recipes/Products.h"
#include "recipes/Recipe.h"
#include "report/ReportSettings.h"
#include "shell/BaseDialog.h"
#include "shell/PyrotraceView.h"
#include "shell/core/MessageBox.h"
#include "support/Database.h"
#include "support/OpenViewers.h"
#include "viewer/ProfileViewer.h"
#include "viewer/core/RunState.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWizardPage>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

enum class Kind { Box, List, Combo, Edit, Button };
constexpr Kind kKinds[] = {Kind::Box, Kind::List, Kind::Combo, Kind::Edit, Kind::Button};

const char *kindName(Kind k)
{
    switch (k) {
    case Kind::Box:
        return "box";
    case Kind::List:
        return "list";
    case Kind::Combo:
        return "combo";
    case Kind::Edit:
        return "edit";
    case Kind::Button:
        return "button";
    }
    return "";
}

bool ofKind(const QWidget *w, Kind kind)
{
    const QWidget *parent = w->parentWidget();
    switch (kind) {
    case Kind::Box:
        return qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w);
    case Kind::List:
        return qobject_cast<const QAbstractItemView *>(w) && !qobject_cast<const QHeaderView *>(w);
    case Kind::Combo:
        return qobject_cast<const QComboBox *>(w);
    case Kind::Edit:
        // A combo's or a spin box's own line edit is part of that control.
        return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w)
               || qobject_cast<const QPlainTextEdit *>(w)
               || (qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QComboBox *>(parent)
                   && !qobject_cast<const QAbstractSpinBox *>(parent));
    case Kind::Button:
        return qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w);
    }
    return false;
}

// The first control of `kind` on `page` that the operator can put the focus
// on, or null.
QWidget *controlOf(QWidget *page, Kind kind)
{
    const auto children = page->findChildren<QWidget *>();
    for (QWidget *w : children)
        if (ofKind(w, kind) && w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
            return w;
    return nullptr;
}

// The pages inside `holder`: the dialogs placed in it as children, the pages
// of a wizard and those of a tab or stack.
QList<QWidget *> embeddedPages(QWidget *holder)
{
    QList<QWidget *> pages;
    const auto children = holder->findChildren<QWidget *>();
    for (QWidget *w : children)
        if ((qobject_cast<QDialog *>(w) && !w->isWindow()) || qobject_cast<QWizardPage *>(w)
            || qobject_cast<QStackedWidget *>(w->parentWidget()))
            pages << w;
    return pages;
}

// Brings `page` to the front of `holder` as the operator does: a wizard's
// page by Next from the first, a tab's by choosing it.
bool bringToFront(QWidget *holder, QWidget *page)
{
    if (auto *wizard = qobject_cast<QWizard *>(holder)) {
        for (int i = 0; i < 10 && wizard->currentPage() != page; ++i)
            wizard->button(QWizard::NextButton)->click();
        return wizard->currentPage() == page;
    }
    if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
        stack->setCurrentWidget(page);
    return page->isVisible();
}

// Whether the window shows `page` drawn where it lies: its area of the window
// holds more than one colour (a page that hid itself leaves the window's
// bare background there).
bool drawnIn(QWidget *page)
{
    QWidget *window = page->window();
    const QRect area = QRect(page->mapTo(window, QPoint()), page->size()) & window->rect();
    const QImage img = window->grab(area).toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != img.pixel(0, 0))
                return true;
    return false;
}

// Records a dialog page (one with an ending of its own) hiding while its window is shown: the page vanishing from a
// window on the screen (a wizard hides its pages itself as it turns or ends). Also whether a key reached the window
// itself.
class Watch : public QObject {
public:
    Watch(QWidget *holder, QWidget *page) : m_holder(holder), m_page(page)
    {
        holder->installEventFilter(this);
        page->installEventFilter(this);
    }
    bool vanished = false;
    bool keyReachedHolder = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_page && qobject_cast<QDialog *>(m_page) && event->type() == QEvent::Hide && m_holder
            && m_holder->isVisible())
            vanished = true;
        if (watched == m_holder && event->type() == QEvent::KeyPress)
            keyReachedHolder = true;
        return false;
    }

private:
    QPointer<QWidget> m_holder;
    QWidget *m_page;
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestEmbeddedPages : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    std::unique_ptr<msg::Recorder> m_boxes;
    const std::unique_ptr<viewer::RunState> m_state = std::make_unique<viewer::RunState>();
    std::unique_ptr<CPyrotraceView> m_hub;
    // A window the test made and owns (the viewer deletes itself).
    std::unique_ptr<QWidget> m_owned;

    // The windows that may hold pages, by name, each opened as the program
    // opens it and shown.
    using Open = std::function<QWidget *()>;
    QList<std::pair<QString, Open>> holders()
    {
        QList<std::pair<QString, Open>> list;
        list.append({QStringLiteral("viewer"), [this] { return CProfileViewer::open(m_hub.get(), *m_state); }});
        list.append({QStringLiteral("wizard"), [this] { return own(openWizard()); }});
        list.append({QStringLiteral("data import"), [this] { return own(new CDataImport); }});
        list.append({QStringLiteral("recipes"), [this] { return own(new CRecipe); }});
        list.append({QStringLiteral("ovens"), [this] { return own(new CMachine); }});
        list.append({QStringLiteral("products"), [this] { return own(new CProducts); }});
        list.append({QStringLiteral("solder pastes"), [this] { return own(new CSolder); }});
        list.append({QStringLiteral("company name"), [this] { return own(new CReportSettings); }});
        return list;
    }

    QWidget *own(QWidget *w)
    {
        m_owned.reset(w);
        w->show();
        return w;
    }

    // The paste wizard for a new paste of the seeded supplier, as the paste
    // page runs it, with a name on its first page.
    static QWidget *openWizard()
    {
        g_strPasteWizardMode = catalogue::newPasteMode();
        g_strWizardSupplierName = QStringLiteral("Supplier");
        g_strWizardSupplierID = QStringLiteral("1");
        g_strWizardPasteName = QStringLiteral("Supplier-New");
        g_strWizardPasteID = QStringLiteral("1");
        auto *wizard = new CWizard(QStringLiteral("My Wizard"));
        auto *first = new CStep1;
        wizard->addPage(first);
        wizard->addPage(new CStep2);
        wizard->addPage(new CStep3);
        wizard->addPage(new CStep4);
        wizard->addPage(new CStep5);
        wizard->show();
        first->nameEdit()->setText(QStringLiteral("P1"));
        return wizard;
    }

    Open opener(const QString &name)
    {
        for (const auto &[n, open] : holders())
            if (n == name)
                return open;
        return {};
    }

    int pastes() const { return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM SolderPastes")).toInt(); }

    // Opens the holder and gives its `index`th page, in front and active.
    bool openAt(const QString &holderName, int index, QPointer<QWidget> &holder, QPointer<QWidget> &page)
    {
        holder = opener(holderName)();
        const QList<QWidget *> pages = embeddedPages(holder);
        if (index >= pages.size())
            return false;
        page = pages[index];
        holder->activateWindow();
        return QTest::qWaitForWindowActive(holder) && bringToFront(holder, page);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        QVERIFY(testsupport::copyStarterPictures(m_db->dir()));
        m_boxes = std::make_unique<msg::Recorder>();
        m_hub = std::make_unique<CPyrotraceView>();
    }

    void cleanup()
    {
        testsupport::closeOpenViewers();
        m_owned.reset();
    }

    void cleanupTestCase()
    {
        m_hub.reset();
        m_boxes.reset();
        m_db.reset();
    }

    // The walk finds the pages the windows are known to hold, so that the
    // tables below cover them, and every dialog held as a page is a
    // BaseDialog, which leaves its keys and its ending to its window.
    void pagesFound()
    {
        QMap<QString, QStringList> found;
        for (const auto &[name, open] : holders()) {
            const QList<QWidget *> pages = embeddedPages(open());
            for (QWidget *page : pages) {
                found[name] << QString::fromLatin1(page->metaObject()->className());
                if (qobject_cast<QDialog *>(page))
                    QVERIFY2(qobject_cast<BaseDialog *>(page), page->metaObject()->className());
            }
            cleanup();
        }
        QCOMPARE(found.value(QStringLiteral("viewer")), QStringList{"CProfilerViewerPage1"});
        QCOMPARE(found.value(QStringLiteral("wizard")),
                 (QStringList{"CStep1", "CStep2", "CStep3", "CStep4", "CStep5"}));
    }

    void keysGoToTheHolder_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("index");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("key");
        // Every page of every window, with each kind of control it has.
        for (const auto &[name, open] : holders()) {
            QPointer<QWidget> holder = open();
            const QList<QWidget *> pages = embeddedPages(holder);
            for (int i = 0; i < pages.size(); ++i) {
                if (!bringToFront(holder, pages[i]))
                    continue;
                for (Kind kind : kKinds) {
                    if (!controlOf(pages[i], kind))
                        continue;
                    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return)})
                        QTest::addRow("%s/%s/%s/%s", qPrintable(name), pages[i]->metaObject()->className(),
                                      kindName(kind), key == Qt::Key_Escape ? "Esc" : "Enter")
                            << name << i << kind << key;
                }
            }
            cleanup();
        }
    }

    // Esc and Enter on a control of a page: the page does not hide itself,
    // the key reaches its window, and the window does what it does with it:
    // the viewer closes (its cancel, and "主画面" its default button); the
    // wizard ends on Esc with nothing written, and Enter is its default
    // button, Next to the following page, Finish on the last, which stores
    // the paste.
    void keysGoToTheHolder()
    {
        QFETCH(QString, holder);
        QFETCH(int, index);
        QFETCH(Kind, kind);
        QFETCH(int, key);
        QPointer<QWidget> window;
        QPointer<QWidget> page;
        QVERIFY(openAt(holder, index, window, page));
        QWidget *control = controlOf(page, kind);
        QVERIFY(control);
        control->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(control->hasFocus());
        QVERIFY(drawnIn(page));
        const int pastesBefore = pastes();
        auto *wizard = qobject_cast<QWizard *>(window.data());
        const int step = wizard ? wizard->currentId() : -1;
        const bool lastStep = wizard && wizard->nextId() == -1;
        Watch watch(window, page);

        QTest::keyClick(control, Qt::Key(key));

        QVERIFY(!watch.vanished);
        QVERIFY(watch.keyReachedHolder);
        if (holder == QLatin1String("viewer")) {
            QTRY_VERIFY(window.isNull());
        } else if (wizard && key == Qt::Key_Escape) {
            QTRY_VERIFY(!wizard->isVisible());
            QCOMPARE(wizard->result(), int(QDialog::Rejected));
            QCOMPARE(pastes(), pastesBefore);
        } else if (wizard && lastStep) {
            QTRY_VERIFY(!wizard->isVisible());
            QCOMPARE(wizard->result(), int(QDialog::Accepted));
            QCOMPARE(pastes(), pastesBefore + 1);
        } else if (wizard) {
            QCOMPARE(wizard->currentId(), step + 1);
        }
        // A window still shown shows a page, drawn.
        if (window && window->isVisible()) {
            QWidget *shown = wizard ? wizard->currentPage() : page.data();
            QVERIFY(shown && shown->isVisible());
            QVERIFY(drawnIn(shown));
        }
    }

    void ownEndGoesToTheHolder_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("call");
        for (const auto &[name, open] : holders()) {
            QWidget *holder = open();
            const QList<QWidget *> pages = embeddedPages(holder);
            for (int i = 0; i < pages.size(); ++i)
                if (qobject_cast<QDialog *>(pages[i]))
                    for (const char *call : {"accept", "reject", "close"})
                        QTest::addRow("%s/%s/%s", qPrintable(name), pages[i]->metaObject()->className(), call)
                            << name << i << QString::fromLatin1(call);
            cleanup();
        }
    }

    // A page's own accept, reject or close ends its window, as the window's
    // own would (the viewer closes and deletes itself); the page stays in it
    // until then.
    void ownEndGoesToTheHolder()
    {
        QFETCH(QString, holder);
        QFETCH(int, index);
        QFETCH(QString, call);
        QPointer<QWidget> window;
        QPointer<QWidget> page;
        QVERIFY(openAt(holder, index, window, page));
        auto *dialog = qobject_cast<QDialog *>(page.data());
        QVERIFY(dialog);
        Watch watch(window, page);
        if (call == QLatin1String("accept"))
            dialog->accept();
        else if (call == QLatin1String("reject"))
            dialog->reject();
        else
            dialog->close();
        QVERIFY(!watch.vanished);
        if (holder == QLatin1String("viewer"))
            QTRY_VERIFY(window.isNull());
        else if (qobject_cast<QDialog *>(window.data()))
            QTRY_VERIFY(window.isNull() || !window->isVisible());
        else
            QVERIFY(page->isVisible()); // a window that is no dialog has no ending to give it
    }
};

QTEST_MAIN(TestEmbeddedPages)
#include "tst_embeddedpages.moc"
